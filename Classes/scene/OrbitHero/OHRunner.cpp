// The orbit hero's figure.
#include "scene/OrbitHero/OHRunner.h"

#include <numbers>

#include "MusicManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "scene/OrbitHero/OHCircleBy.h"
#include "scene/OrbitHero/OrbitHeroGameLayer.h"

namespace {

constexpr float kFigureHeight = 80;
constexpr int kStandFrame = 1;
constexpr float kStartOrbitRadius = 220;
constexpr float kHitBoxFactor = 0.75f;
// A lap of the start orbit in 2 s.
constexpr float kLapSeconds = 2;
constexpr float kClockwise = -1;
constexpr float kRadiusLossPerLap = 100;
// A lap that would start within 5 units of this radius swallows the figure.
constexpr float kSwallowRadius = 20;
constexpr float kTapPush = 100;
// Taps are refused once the current lap started this far out.
constexpr float kTapLimitRadius = 520;
constexpr float kSwallowSeconds = 0.3f;
constexpr float kDeadAnimSeconds = 0.5f;
constexpr float kFallSeconds = 0.5f;

void endGame() {
    if (OrbitHeroGameLayer* layer = OrbitHeroGameLayer::shareOrbitHeroGameLayer()) layer->gameover();
}

}  // namespace

bool OHRunner::init() {
    GLRoleSprite::init(ANIM_STAND, kFigureHeight, kStandFrame);
    // The feet stand on the orbit.
    setAnchorPoint(engine::Vec2(0.5f, 0));
    m_radius = kStartOrbitRadius;
    setPosition(OrbitHeroGameLayer::getOrbitCentre() + engine::Vec2(0, m_radius));
    glRunStandAnim();
    setScaleFactor(kHitBoxFactor);
    return true;
}

void OHRunner::startRun() {
    const float speed = m_radius * 2 * std::numbers::pi_v<float> / kLapSeconds;
    OHCircleBy* spiral = OHCircleBy::create(OrbitHeroGameLayer::getOrbitCentre(), m_radius, kClockwise,
                                            2 * std::numbers::pi_v<float>, speed, speed, kRadiusLossPerLap);
    spiral->setEndFuncAndRadius([this] { goend(); }, kSwallowRadius);
    engine::RepeatForever* forever = engine::RepeatForever::create(spiral);
    forever->setTag(kMovementTag);
    runAction(forever);
    glRunRunAnim(false);
    m_spiral = spiral;
}

bool OHRunner::canAddRadius() const { return m_spiral && m_spiral->getStartRadius() < kTapLimitRadius; }

void OHRunner::addRadius() {
    // Before the start there is no orbit to leave.
    if (!m_spiral) return;
    if (canAddRadius()) {
        m_spiral->addRadius(kTapPush);
        MusicManager::getInstance()->playEffect(EFFECT_KICK, false);
    } else {
        MusicManager::getInstance()->playEffect(EFFECT_TOUCH_FAIL, false);
    }
}

void OHRunner::goend() {
    MusicManager::getInstance()->playEffect(EFFECT_GATHER, false);
    stopAllActions();
    if (OrbitHeroGameLayer* layer = OrbitHeroGameLayer::shareOrbitHeroGameLayer()) layer->stop();
    runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::MoveTo::create(kSwallowSeconds, OrbitHeroGameLayer::getOrbitCentre()),
                                engine::ScaleTo::create(kSwallowSeconds, 0)}),
         engine::CallFunc::create(endGame)}));
}

void OHRunner::dropDown() {
    stopAllActions();
    // The dead animation stands the figure upright; it falls along the orbit instead.
    const float rotation = getRotation();
    glRunDeadAnim(kDeadAnimSeconds, nullptr);
    setRotation(rotation);
    runAction(engine::Sequence::create({engine::DelayTime::create(kFallSeconds), engine::CallFunc::create(endGame)}));
}
