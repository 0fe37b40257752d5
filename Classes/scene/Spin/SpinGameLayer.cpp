// The spin game.
#include "scene/Spin/SpinGameLayer.h"

#include <cmath>
#include <numbers>

#include "GlobalData.h"
#include "engine/EventDispatcher.h"
#include "scene/OwnTouchListener.h"
#include "scene/Spin/SPCircleGroup.h"
#include "scene/Spin/SPCircleSprite.h"
#include "scene/Spin/SPRunner.h"

namespace {

// The runner's rim speed is this many times the circle's.
constexpr float kRunSpeedFactor = 1.5f;
constexpr float kFlightSpeed = 500;
// The runner starts on top of the lowest circle.
constexpr float kStartAngle = std::numbers::pi_v<float> / 2;
constexpr float kGameOverDelay = 0;

}  // namespace

SpinGameLayer* SpinGameLayer::instance = nullptr;

SpinGameLayer::~SpinGameLayer() {
    // A newer layer may already have taken the pointer, so only the layer still registered clears
    // it.
    if (instance == this) instance = nullptr;
}

SpinGameLayer* SpinGameLayer::shareSpinGameLayer() { return instance; }

bool SpinGameLayer::init() {
    if (!GameLayerBase::init()) return false;
    // Set before the runner is tied below: that moves the runner, whose setPosition reaches the
    // layer through this pointer to scroll m_gameBase.
    instance = this;
    m_curCircle = nullptr;
    m_over = false;
    addGameBackground();
    m_gameBase = engine::Node::create();
    m_gameBase->setPosition(engine::Vec2::ZERO);
    addChild(m_gameBase);
    m_circleGroup = SPCircleGroup::create();
    if (!m_circleGroup) return false;
    m_gameBase->addChild(m_circleGroup);
    m_runner = SPRunner::create();
    if (!m_runner) return false;
    m_gameBase->addChild(m_runner);
    tieRunnerToCircle(m_circleGroup->getFirstCircle(), kStartAngle);
    return true;
}

void SpinGameLayer::onEnter() {
    GameLayerBase::onEnter();
    addOwnTouchListener(this, &SpinGameLayer::touchBegan);
}

void SpinGameLayer::onExit() {
    GameLayerBase::onExit();
    m_eventDispatcher->removeEventListenersForTarget(this);
}

bool SpinGameLayer::touchBegan(engine::Touch*, engine::Event*) {
    if (m_over) return false;
    runnerLeaveCircle();
    return true;
}

void SpinGameLayer::moveGameBase(float dy) { m_gameBase->setPositionY(m_gameBase->getPositionY() + dy); }

// The runner orbits 60 outside the rim and gets round 1.5 times as fast as the circle turns. For a
// radius of 300 the circle turns at 300 / 300 = 1 radian a second, the orbit's radius is 360 and
// the runner's speed is 1 * 360 * 1.5 = 540.
void SpinGameLayer::tieRunnerToCircle(SPCircleSprite* circle, float angle) {
    if (!circle) return;
    m_curCircle = circle;
    const float radius = circle->getRadius() + SPCircleGroup::kRunnerOffset;
    const float speed = circle->getWVelocity() * radius * kRunSpeedFactor;
    // Taken in the space of the runner's parent, which scrolls with the circles, so the centre
    // stays right when the base moves.
    const engine::Vec2 centre = m_runner->getParent()->convertToNodeSpace(circle->getWorldPosition());
    m_runner->setPosition(centre + engine::Vec2(radius * std::cos(angle), radius * std::sin(angle)));
    m_runner->runCircleAction(radius, speed, centre);
}

void SpinGameLayer::runnerLeaveCircle() {
    if (!m_curCircle) return;
    const engine::Vec2 away = m_runner->getWorldPosition() - m_curCircle->getWorldPosition();
    // A quarter turn clockwise from the radius gives the tangent: from the top of the circle, at
    // pi / 2, the runner flies at 0, straight right.
    const double direction = std::atan2(static_cast<double>(away.y), static_cast<double>(away.x)) -
                             std::numbers::pi / 2;
    // Moves the circle, so the direction must be taken first. Left in place, the circle would
    // still have the runner within reach and the next collision check would tie it again.
    m_circleGroup->resetCircleSprite(m_curCircle);
    m_runner->runLineAction(static_cast<float>(direction), kFlightSpeed);
}

void SpinGameLayer::runnerLeftScreen() {
    // The runner reports each move it makes off the screen; only the first report may end the
    // game.
    if (m_over) return;
    m_over = true;
    // The game keeps no score: the screen after it shows none rather than the last game's.
    GlobalData::getInstance()->m_lastScore = 0;
    gotoGameoverLayer(kGameOverDelay);
}
