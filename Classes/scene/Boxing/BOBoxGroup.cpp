// The boxing game's stack of boxes.
#include "scene/Boxing/BOBoxGroup.h"

#include "MusicManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "scene/Boxing/BOBoxSprite.h"
#include "scene/Boxing/BOBoxerSprite.h"
#include "scene/Boxing/BoxingGameLayer.h"

namespace {

// The boxes form a ring. The container's child order never changes; m_hitCount only moves the
// point in that order which counts as the bottom, and a punched box is placed above the current
// top.
constexpr int kBoxCountInStack = 10;
constexpr float kGroundY = 300;
constexpr float kBoxPitch = 200;
// The first boxes of a game never carry a barrier.
constexpr int kFreeBoxesAtStart = 3;
// After this many free boxes in a row the next one carries a barrier.
constexpr int kMostFreeBoxesInARow = 3;
constexpr float kFlightSeconds = 0.5f;
// The flying box leaves the screen this far beyond its edge.
constexpr float kFlightBeyondEdge = 200;
constexpr float kFlightRise = 200;
constexpr float kFlightSpinDegrees = 360;
constexpr float kStackDropSeconds = 0.08f;

bool oddDraw() { return engine::random::lrand48() % 2 == 1; }

}  // namespace

bool BOBoxGroup::init() {
    m_hitCount = 0;
    m_boxCount = 0;
    m_boxesWithoutBarrier = 0;
    // No top box yet: this makes the first box land at the container's origin, and the others pile
    // up from it.
    m_topBox = nullptr;
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    m_boxContainer = engine::Node::create();
    m_boxContainer->setPosition(engine::Vec2(win.width / 2, kGroundY));
    addChild(m_boxContainer);
    for (int i = 0; i < kBoxCountInStack; ++i) {
        BOBoxSprite* box = BOBoxSprite::create();
        if (!box) return false;
        m_boxContainer->addChild(box);
        // Anchored at the middle of its foot, so a box's position is where it rests and the pitch
        // counts from foot to foot.
        box->setAnchorPoint(engine::Vec2(0.5f, 0));
        resetBoxStatus(box);
    }
    return true;
}

// After 13 hits, the box two places up has index (13 + 2) % 10 = 5. The argument must not be
// negative.
BOBoxSprite* BOBoxGroup::getStackBox(int above) const {
    const auto& boxes = m_boxContainer->getChildren();
    if (boxes.empty()) return nullptr;
    const auto index = static_cast<size_t>((m_hitCount + above) % static_cast<int>(boxes.size()));
    return static_cast<BOBoxSprite*>(boxes.at(index));
}

// Until its last line m_topBox is still the previous top, which supplies both the position and the
// barrier rule. A box after a barrier is free, so two neighbours never both carry one. At the
// start, three free boxes bring the run to 3, so the fourth box must carry a barrier and the fifth
// is free again.
void BOBoxGroup::resetBoxStatus(BOBoxSprite* box) {
    ++m_boxCount;
    box->setPosition(m_topBox ? m_topBox->getPosition() + engine::Vec2(0, kBoxPitch) : engine::Vec2::ZERO);
    if (m_boxCount <= kFreeBoxesAtStart || (m_topBox && m_topBox->isBarrierEnabled())) {
        box->setBarrierStatus(false, true);
    } else if (m_boxesWithoutBarrier >= kMostFreeBoxesInARow) {
        box->setBarrierStatus(true, oddDraw());
    } else {
        // Two named draws fix their order, which C++ would leave open if both were call arguments.
        const bool enabled = oddDraw();
        const bool left = oddDraw();
        box->setBarrierStatus(enabled, left);
    }
    m_boxesWithoutBarrier = box->isBarrierEnabled() ? 0 : m_boxesWithoutBarrier + 1;
    m_topBox = box;
}

// The figure must already stand on the punching side, since the first test compares the bottom
// box's barrier with it. A collision there ends the call and leaves the stack as it is.
void BOBoxGroup::hitBottomBox(bool fromLeft) {
    BOBoxSprite* bottom = getStackBox(0);
    if (!bottom || isCollision(bottom)) return;

    BoxingGameLayer* layer = BoxingGameLayer::shareBoxingGameLayer();
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    // A separate copy flies off because the real box goes straight back to the top. If the copy or
    // the layer is missing, only the flight is skipped.
    BOBoxSprite* flying = BOBoxSprite::create();
    if (flying && layer) {
        const engine::Vec2 start =
            bottom->getWorldPosition() + engine::Vec2(0, flying->getFactSize(false).height / 2);
        flying->setPosition(start);
        layer->addChild(flying);
        const engine::Vec2 target(fromLeft ? win.width + kFlightBeyondEdge : -kFlightBeyondEdge, start.y);
        const engine::Vec2 way = target - start;
        engine::BezierConfig arc;
        arc.endPosition = target;
        // Control points at one and two thirds of the way, both 200 up, give an arc that peaks at
        // 0.75 * 200 = 150 above the start.
        arc.controlPoint_1 = start + way / 3 + engine::Vec2(0, kFlightRise);
        arc.controlPoint_2 = start + way * (2.0f / 3) + engine::Vec2(0, kFlightRise);
        flying->runAction(engine::Sequence::create({
            engine::Spawn::create({engine::BezierTo::create(kFlightSeconds, arc),
                                   engine::RotateBy::create(kFlightSeconds,
                                                            fromLeft ? kFlightSpinDegrees : -kFlightSpinDegrees)}),
            engine::RemoveSelf::create(),
        }));
    }

    resetBoxStatus(bottom);
    // Must come before the final check, so that getStackBox(0) names the box that has just become
    // the bottom.
    ++m_hitCount;
    // The target comes from the hit count, not from the current position, so a tap that cuts a
    // drop short loses no distance. After three hits the container heads for 300 - 600 = -300.
    m_boxContainer->stopAllActions();
    m_boxContainer->runAction(engine::MoveTo::create(
        kStackDropSeconds,
        engine::Vec2(win.width / 2, kGroundY - kBoxPitch * static_cast<float>(m_hitCount))));
    checkCollision();
}

void BOBoxGroup::checkCollision() {
    if (BOBoxSprite* bottom = getStackBox(0)) isCollision(bottom);
}

// More than a test: a hit also ends the game, which is why checkCollision can ignore the answer.
// Without a layer or a figure nothing collides.
bool BOBoxGroup::isCollision(BOBoxSprite* box) {
    BoxingGameLayer* layer = BoxingGameLayer::shareBoxingGameLayer();
    if (!layer || !layer->getBoxerSprite()) return false;
    if (!box->isBarrierEnabled() || box->isBarrierLeft() != layer->getBoxerSprite()->getLeft()) return false;
    MusicManager::getInstance()->playEffect(EFFECT_CRASH, false);
    layer->stop();
    return true;
}
