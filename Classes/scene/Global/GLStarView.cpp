// The star tile of the landscape.
#include "scene/Global/GLStarView.h"

#include <vector>

#include "FirstUse.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "scene/Global/DesignPoint.h"

namespace {

// Creates the tile's stars once and scatters them at every reset over a shared table of design
// points. init() calls resetStatus() for the first layout, and later resets reuse the same
// sprites. The table must hold at least as many points as there are stars, since star i takes
// point i.
constexpr float kMinStarScale = 0.4f;
constexpr float kStarScaleRange = 0.3f;

// Shared by every star tile and shuffled in place at each reset, so the order carries over.
std::vector<engine::Vec2>& starPoints() {
    // Made afresh when a run starts over (a test), like every process-wide table of the game.
    return *firstuse::instance<std::vector<engine::Vec2>>([] {
        return std::vector<engine::Vec2>{
            {92, 1399},  {103, 1573}, {410, 1742}, {635, 1804}, {744, 1714},  {858, 1806}, {1004, 1463}, {618, 1489},
            {274, 1366}, {304, 1227}, {663, 1293}, {845, 1272}, {987, 1311},  {723, 1207}, {470, 1193},  {199, 1102},
            {588, 1094}, {852, 1107}, {978, 1152}, {337, 1068}, {478, 1476},  {470, 1021}};
    });
}

}  // namespace

bool GLStarView::init() {
    setContentSize(engine::Director::getInstance()->getVisibleSize());
    for (auto& star : m_stars) {
        star = engine::Sprite::createWithSpriteFrameName("gl_star.png");
        addChild(star);
    }
    resetStatus();
    return true;
}

void GLStarView::resetStatus() {
    auto& points = starPoints();
    // Taking the first entries after a shuffle gives each star of the tile a different point, with
    // no search for duplicates.
    engine::random::shuffle(points.begin(), points.end());
    const engine::Size window = engine::Director::getInstance()->getVisibleSize();
    for (std::size_t i = 0; i < m_stars.size(); ++i) {
        if (!m_stars[i]) continue;
        m_stars[i]->setPosition(designPointInWindow(points[i], window));
        // A draw of 0.5 gives 0.4 + 0.3 * 0.5 = 0.55.
        m_stars[i]->setScale(kMinStarScale + kStarScaleRange * engine::random::uniform());
    }
}
