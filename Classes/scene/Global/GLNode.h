// A plain node whose opacity change reaches its direct children, with its world position.
#pragma once

#include "engine/Node.h"

class GLNode : public engine::Node {
public:
    ENGINE_CREATE_FUNC(GLNode)

    // Its own opacity, then each direct child's, in child order.
    void setOpacity(uint8_t opacity) override;
    // The position in world space (the local one when there is no parent).
    engine::Vec2 getWorldPosition() const;
};
