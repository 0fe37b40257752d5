// A landscape tile of five stars of random size, scattered anew over fixed places whenever it wraps.
#pragma once

#include <array>

#include "engine/Sprite.h"
#include "scene/Global/ScrollNode.h"

class GLStarView : public ScrollNode {
public:
    ENGINE_CREATE_FUNC(GLStarView)

    bool init() override;
    void resetStatus() override;

private:
    // Not owned: children of the tile.
    std::array<engine::Sprite*, 5> m_stars{};
};
