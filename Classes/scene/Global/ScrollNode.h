// A tile of a scrolling strip that can re-dress itself when the strip wraps it to the other end.
#pragma once

#include "engine/Node.h"

class ScrollNode : public engine::Node {
public:
    ENGINE_CREATE_FUNC(ScrollNode)

    // Called by the strip after it moved the tile to the other end of the row; the base keeps its looks.
    virtual void resetStatus() {}
};
