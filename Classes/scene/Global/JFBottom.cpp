// The light-strip tile of a given band height.
#include "scene/Global/JFBottom.h"

#include <vector>

#include "engine/Director.h"
#include "engine/Random.h"
#include "scene/Global/DesignPoint.h"
#include "scene/Global/LightStripPlaces.h"
#include "scene/Global/UncheckedCreate.h"

namespace {

// A table of JFBottom's own, apart from GLBottom's (shuffled in place at each reset).
std::vector<engine::Vec2>& bandPoints() {
    static std::vector<engine::Vec2> points = lightStripPlaces();
    return points;
}

}  // namespace

JFBottom* JFBottom::create(float height) {
    return createUnchecked<JFBottom>(height);
}

bool JFBottom::init(float height) {
    m_height = height;
    setContentSize(engine::Director::getInstance()->getVisibleSize());
    for (auto& line : m_lines) {
        line = engine::Sprite::createWithSpriteFrameName("gl_lightline.png");
        addChild(line);
    }
    resetStatus();
    return true;
}

void JFBottom::resetStatus() {
    auto& points = bandPoints();
    engine::random::shuffle(points.begin(), points.end());
    const engine::Size window = engine::Director::getInstance()->getVisibleSize();
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (!m_lines[i]) continue;
        const engine::Vec2 place = designPointInWindow(points[i], window);
        m_lines[i]->setPosition(place.x, m_height / kNaturalHeight * place.y);
    }
}
