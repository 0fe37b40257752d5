// The light-strip tile along the bottom of the landscape.
#include "scene/Global/GLBottom.h"

#include <vector>

#include "engine/Director.h"
#include "engine/Random.h"
#include "scene/Global/DesignPoint.h"
#include "scene/Global/LightStripPlaces.h"
#include "scene/Global/UncheckedCreate.h"

namespace {

// Shared by every GLBottom tile and shuffled in place at each reset, so the order carries over.
std::vector<engine::Vec2>& bottomPoints() {
    static std::vector<engine::Vec2> points = lightStripPlaces();
    return points;
}

}  // namespace

GLBottom* GLBottom::create(float height) {
    return createUnchecked<GLBottom>(height);
}

bool GLBottom::init(float height) {
    m_height = height;
    setContentSize(engine::Director::getInstance()->getVisibleSize());
    for (auto& line : m_lines) {
        line = engine::Sprite::createWithSpriteFrameName("gl_lightline.png");
        addChild(line);
    }
    resetStatus();
    return true;
}

void GLBottom::resetStatus() {
    auto& points = bottomPoints();
    engine::random::shuffle(points.begin(), points.end());
    const engine::Size window = engine::Director::getInstance()->getVisibleSize();
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i]) m_lines[i]->setPosition(designPointInWindow(points[i], window));
    }
}
