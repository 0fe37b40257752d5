// A landscape tile of five light strips along the bottom, scattered anew over fixed places when it wraps.
#pragma once

#include <array>

#include "engine/Sprite.h"
#include "scene/Global/ScrollNode.h"

class GLBottom : public ScrollNode {
public:
    static GLBottom* create(float height);

    virtual bool init(float height);
    void resetStatus() override;

private:
    // Not owned: children of the tile.
    std::array<engine::Sprite*, 5> m_lines{};
    // Kept as given; the strips stand on their fixed places whatever it is.
    float m_height = 0.0f;
};
