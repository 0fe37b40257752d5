// A landscape tile of five light strips along the bottom, scattered anew over fixed places when it wraps.
#pragma once

#include "scene/Global/LightStripPlaces.h"
#include "scene/Global/ScrollNode.h"

class GLBottom : public ScrollNode {
public:
    static GLBottom* create(float height);

    virtual bool init(float height);
    void resetStatus() override;

private:
    // Not owned: children of the tile.
    LightStrips m_lines{};
    // Kept as given; the strips stand on their fixed places whatever it is.
    float m_height = 0.0f;
};
