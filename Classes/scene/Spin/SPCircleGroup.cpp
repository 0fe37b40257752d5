// The ten circles of the spin game.
#include "scene/Spin/SPCircleGroup.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/Director.h"
#include "engine/Random.h"
#include "scene/Spin/SPCircleSprite.h"
#include "scene/Spin/SPRunner.h"
#include "scene/Spin/SpinGameLayer.h"

namespace {

// The first circle's lowest point, as a share of the window height.
constexpr float kFirstBottomShare = 0.2f;
constexpr float kLeastGap = 100;
constexpr float kGapSpread = 500;

}  // namespace

bool SPCircleGroup::init() {
    // With no last circle, the first one made takes the fixed height; each later one is stacked on
    // the circle placed just before it.
    m_lastCircle = nullptr;
    for (int i = 0; i < kCircleCount; ++i) {
        SPCircleSprite* circle = SPCircleSprite::create();
        if (!circle) return false;
        addChild(circle);
        resetCircleSprite(circle);
    }
    schedule(&SPCircleGroup::checkCollisiion,
             static_cast<float>(engine::Director::getInstance()->getAnimationInterval()));
    return true;
}

// Stacks the circle above the last one placed and makes it the last in turn. With the last circle
// at height 500, its radius 300 and a random 0.5, the new lowest point is 500 + 350 + 300 = 1150,
// which is 350 above that circle's top at 800.
void SPCircleGroup::resetCircleSprite(SPCircleSprite* circle) {
    float bottom = kFirstBottomShare * engine::Director::getInstance()->getVisibleSize().height;
    if (m_lastCircle) {
        bottom = m_lastCircle->getPositionY() + (kLeastGap + kGapSpread * engine::random::uniform()) +
                 m_lastCircle->getRadius();
    }
    circle->resetStatus(bottom);
    m_lastCircle = circle;
}

// Indexes follow the order of creation and stay when a circle moves up, so 0 is the lowest circle
// only until it is first replaced.
SPCircleSprite* SPCircleGroup::getCircle(int index) const {
    const auto& circles = getChildren();
    if (index < 0 || static_cast<std::size_t>(index) >= circles.size()) return nullptr;
    return static_cast<SPCircleSprite*>(circles[static_cast<std::size_t>(index)]);
}

SPCircleSprite* SPCircleGroup::getFirstCircle() const { return getCircle(0); }

void SPCircleGroup::checkCollisiion(float) {
    SpinGameLayer* layer = SpinGameLayer::shareSpinGameLayer();
    SPRunner* runner = layer ? layer->getRunner() : nullptr;
    if (!runner || !runner->getJumping()) return;
    const std::vector<engine::Node*> circles(getChildren().begin(), getChildren().end());
    for (engine::Node* node : circles) {
        auto* circle = static_cast<SPCircleSprite*>(node);
        const engine::Vec2 centre = circle->getWorldPosition();
        const engine::Vec2 away = runner->getWorldPosition() - centre;
        // A radius of 250 gives a reach of 310. The tie keeps the runner's direction from the
        // centre and corrects only its distance.
        if (circle->getRadius() + kRunnerOffset >= away.length()) {
            layer->tieRunnerToCircle(circle, std::atan2(away.y, away.x));
        }
    }
}
