// The fight game's figure base.
#include "scene/Kungfu/KFRoleSprite.h"

#include <cmath>
#include <numbers>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Random.h"

namespace {

constexpr float kFlightFirstControl = 0.33f;
constexpr float kFlightSecondControl = 0.67f;
constexpr float kFlightBow = 300;
constexpr float kFlightSpinDegrees = 720;
constexpr float kFlightSpinSeconds = 1;

}  // namespace

bool KFRoleSprite::init() {
    // Sets the status alone and does not call GLRoleSprite::init; the derived figures do that
    // themselves first.
    setGLStatus(GL_STATUS_1);
    return true;
}

void KFRoleSprite::flyBezierToTarget(const engine::Vec2& target, const FlightEnd& onEnd) {
    setGLStatus(GL_STATUS_0);
    const engine::Vec2 from = getPosition();
    const engine::Vec2 way = target - from;
    const float angle = way.getAngle();
    const bool bowLeft = engine::random::lrand48() % 2 == 1;
    // A quarter turn to either side of the flight. Flying straight right, the bow is (0, 300) or
    // (0, -300).
    const auto side = static_cast<float>(bowLeft ? angle + std::numbers::pi / 2 : angle - std::numbers::pi / 2);
    const engine::Vec2 bow(std::cos(side) * kFlightBow, std::sin(side) * kFlightBow);

    engine::BezierConfig arc;
    arc.endPosition = target;
    // Both control points get the same offset, so the arc strays at most three quarters of it, 225
    // units, from the straight line.
    arc.controlPoint_1 = from + way * kFlightFirstControl + bow;
    arc.controlPoint_2 = from + way * kFlightSecondControl + bow;
    // Timed by the straight distance, not the longer arc: 1400 units in a window 700 wide take 2
    // s.
    const float seconds = way.length() / engine::Director::getInstance()->getVisibleSize().width;

    // Ends an enemy's walk, and with it the pending walkEnd, before the flight takes over the
    // position.
    stopAllActions();
    // A zero delay fills the second place in the sequence when there is no callback.
    engine::FiniteTimeAction* after = onEnd ? static_cast<engine::FiniteTimeAction*>(engine::CallFunc::create(onEnd))
                                            : static_cast<engine::FiniteTimeAction*>(engine::DelayTime::create(0));
    runAction(engine::Sequence::create(engine::BezierTo::create(seconds, arc), after));
    // Spins independently of the arc and has no end of its own; it lasts until the figure is
    // removed or its actions are stopped.
    runAction(engine::RepeatForever::create(engine::RotateBy::create(kFlightSpinSeconds, kFlightSpinDegrees)));
}
