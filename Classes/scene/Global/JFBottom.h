// A tile of five light strips like GLBottom's, their heights squeezed into a band of a given height.
#pragma once

#include "scene/Global/LightStripPlaces.h"
#include "scene/Global/ScrollNode.h"

class JFBottom : public ScrollNode {
public:
    // The band height at which the strips stand as GLBottom's.
    static constexpr float kNaturalHeight = 672.0f;

    static JFBottom* create(float height);

    virtual bool init(float height);
    void resetStatus() override;

private:
    // Not owned: children of the tile.
    LightStrips m_lines{};
    float m_height = 0.0f;
};
