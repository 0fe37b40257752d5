// The five recycled barriers of the fly up climb.
#include "scene/FlyUp/FUBarrierGroup.h"

#include <vector>

#include "scene/FlyUp/FUBarrierNode.h"
#include "engine/Director.h"

namespace {

// Barriers lie 0.6 window heights apart; the first at 0.8 of that above the ground line's 300.
constexpr double kSpacingFraction = 0.6;
// In a window 1000 high the spacing is 600, so the first barrier lies at 600 * 0.8 + 300 = 780 and
// the next ones at 1380, 1980 and so on.
constexpr double kFirstSpacingFraction = 0.8;
constexpr double kFirstBaseY = 300;

engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }

}  // namespace

bool FUBarrierGroup::init() {
    if (!engine::Node::init()) return false;
    m_lastBarrier = nullptr;
    for (int i = 0; i < kBarrierCount; ++i) generateNewBarrier();
    return true;
}

void FUBarrierGroup::generateNewBarrier() {
    FUBarrierNode* barrier = FUBarrierNode::create();
    if (!barrier) return;
    // The barrier must have its parent before the reset, because resetStatus() works out its world
    // position through the parent.
    addChild(barrier);
    resetBarrierNode(barrier);
}

// The last barrier placed is also the highest, so stacking on it keeps the spacing even however
// often barriers are recycled. The position must be set before resetStatus(), which records it.
void FUBarrierGroup::resetBarrierNode(FUBarrierNode* barrier) {
    const engine::Size win = window();
    const double spacing = kSpacingFraction * win.height;
    const double y = m_lastBarrier ? static_cast<double>(m_lastBarrier->getPositionY()) + spacing
                                   : spacing * kFirstSpacingFraction + kFirstBaseY;
    barrier->setPosition(engine::Vec2(win.width / 2, static_cast<float>(y)));
    barrier->resetStatus();
    m_lastBarrier = barrier;
}

void FUBarrierGroup::start() {
    schedule(&FUBarrierGroup::checkCollision,
             static_cast<float>(engine::Director::getInstance()->getAnimationInterval()));
}

void FUBarrierGroup::stop() { unschedule(&FUBarrierGroup::checkCollision); }

void FUBarrierGroup::checkCollision(float) {
    // A barrier is recycled once its centre is half a window below the bottom edge, at -500 for a
    // height of 1000.
    const float limit = -window().height / 2;
    // The loop walks a copy of the child list, so a change to the list while a hit is handled
    // cannot upset it.
    std::vector<engine::Node*> barriers(getChildren().begin(), getChildren().end());
    for (engine::Node* node : barriers) {
        auto* barrier = static_cast<FUBarrierNode*>(node);
        // The barrier is tested where it stands before it may be moved to the top. After a hit the
        // remaining barriers are left for the next call.
        const bool hit = barrier->checkCollision();
        if (barrier->convertToWorldSpace(engine::Vec2::ZERO).y < limit) resetBarrierNode(barrier);
        if (hit) return;
    }
}
