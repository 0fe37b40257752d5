// The light-strip tile along the bottom of the landscape.
#include "scene/Global/GLBottom.h"

#include "FirstUse.h"
#include "scene/Global/UncheckedCreate.h"

namespace {

// Shared by every GLBottom tile and shuffled in place at each reset, so the order carries over.
std::vector<engine::Vec2>& bottomPoints() {
    return *firstuse::instance<std::vector<engine::Vec2>>([] { return lightStripPlaces(); });
}

}  // namespace

GLBottom* GLBottom::create(float height) { return createUnchecked<GLBottom>(height); }

bool GLBottom::init(float height) {
    m_height = height;
    addLightStrips(this, m_lines);
    resetStatus();
    return true;
}

void GLBottom::resetStatus() { scatterLightStrips(m_lines, bottomPoints(), 1.0f); }
