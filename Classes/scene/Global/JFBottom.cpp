// The light-strip tile of a given band height.
#include "scene/Global/JFBottom.h"

#include "FirstUse.h"
#include "scene/Global/UncheckedCreate.h"

namespace {

// A table of JFBottom's own, apart from GLBottom's (shuffled in place at each reset).
std::vector<engine::Vec2>& bandPoints() {
    return *firstuse::instance<std::vector<engine::Vec2>>([] { return lightStripPlaces(); });
}

}  // namespace

JFBottom* JFBottom::create(float height) { return createUnchecked<JFBottom>(height); }

bool JFBottom::init(float height) {
    m_height = height;
    addLightStrips(this, m_lines);
    resetStatus();
    return true;
}

void JFBottom::resetStatus() { scatterLightStrips(m_lines, bandPoints(), m_height / kNaturalHeight); }
