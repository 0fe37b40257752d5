// The cloud tile of the landscape.
#include "scene/Global/GLCloudView.h"

#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "scene/Global/DesignPoint.h"
#include "FirstUse.h"
#include "scene/Global/UncheckedCreate.h"

namespace {

// Builds a tile of two grey clouds with randomly drawn pictures and scatters them by shuffling one
// shared list of places and taking its first two entries. The entries are different places, so
// clouds of one tile don't land on the same spot, while two tiles may pick the same ones.
constexpr int kCloudPictures = 3;
const engine::Color3B kCloudGrey(166, 166, 166);

// Shared by every cloud tile and shuffled in place at each reset, so the order carries over.
std::vector<engine::Vec2>& cloudPoints() {
    // Made afresh when a run starts over (a test), like every process-wide table of the game.
    return *firstuse::instance<std::vector<engine::Vec2>>([] {
        return std::vector<engine::Vec2>{{193, 1718}, {285, 1510}, {573, 1609}, {918, 1637},
                                         {468, 1315}, {807, 1413}, {109, 1237}};
    });
}

}  // namespace

GLCloudView* GLCloudView::create(bool flag) {
    return createUnchecked<GLCloudView>(flag);
}

bool GLCloudView::init(bool flag) {
    m_flag = flag;
    // The landscape reads this size as the tile length of its cloud strip.
    setContentSize(engine::Director::getInstance()->getVisibleSize());
    for (auto& cloud : m_clouds) {
        // Pictures count from 1: a draw of 7 gives 7 % 3 + 1 = 2.
        const long picture = engine::random::lrand48() % kCloudPictures + 1;
        cloud = engine::Sprite::createWithSpriteFrameName(engine::formatString("gl_cloud0%ld.png", picture));
        addChild(cloud);
        cloud->setColor(kCloudGrey);
    }
    resetStatus();
    return true;
}

void GLCloudView::resetStatus() {
    auto& points = cloudPoints();
    engine::random::shuffle(points.begin(), points.end());
    const engine::Size window = engine::Director::getInstance()->getVisibleSize();
    for (std::size_t i = 0; i < m_clouds.size(); ++i) {
        // In a 540 by 960 window, (193, 1718) lands at (96.5, 859).
        if (m_clouds[i]) m_clouds[i]->setPosition(designPointInWindow(points[i], window));
    }
}
