// The runner of the colour ring game.
#include "scene/VadidEvedu2/CN2RoleSprite.h"

#include <numbers>
#include <string>

#include "AnimManager.h"
#include "MusicManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animate.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "scene/RZCircleBy.h"
#include "scene/VadidEvedu2/CN2CircleNode.h"
#include "scene/VadidEvedu2/VadidEvedu2GameLayer.h"

namespace {

constexpr float kFigureHeight = 120;
// The figure's centre lies this far outside the ring's outer edge.
constexpr float kFigureOffsetFromRing = 60;
// Units per second along the figure's circle, at both ends of every lap.
constexpr float kRunSpeed = 1250;
// One lap, 2 pi in single precision.
constexpr float kLapAngle = 6.2831855f;
// The figure's feet point to the centre: upright at the top.
constexpr int kFacingQuarterTurns = 1;
constexpr float kClockwiseSign = -1;
constexpr float kCounterClockwiseSign = 1;
// The still figure shows this frame of its colour's running animation.
constexpr int kStillFrame = 9;
// The first colour is one of 2 to 5: never the top sector's, where the figure stands.
constexpr int kFirstColourChoices = 4;
constexpr int kFirstColourFrom = 2;
// This colour runs and dies with hero 0's own frames.
constexpr int kHeroColour = 5;
constexpr int kHeroVariant = 0;
constexpr float kGameOverDelay = 0.3f;

struct Animation {
    AnimType kind;
    int variant;
};

Animation runAnimation(int colour) {
    return colour == kHeroColour ? Animation{ANIM_RUN, kHeroVariant} : Animation{ANIM_COLOR_RUN, colour};
}

Animation deathAnimation(int colour) {
    return colour == kHeroColour ? Animation{ANIM_DEAD, kHeroVariant} : Animation{ANIM_COLOR_DEAD, colour};
}

float figureRadius() { return CN2CircleNode::getOuterRadius() + kFigureOffsetFromRing; }

}  // namespace

bool CN2RoleSprite::init() {
    engine::Sprite::init();
    m_clockwise = true;
    m_running = false;
    m_curRoleId = engine::random::rand() % kFirstColourChoices + kFirstColourFrom;

    const Animation still = runAnimation(m_curRoleId);
    AnimManager* anims = AnimManager::getInstance();
    if (engine::SpriteFrame* frame = anims->getAnimationFrame(still.kind, kStillFrame, still.variant)) {
        setSpriteFrame(frame);
    } else {
        // The atlases may end before this frame; the frame's placeholder then stands in.
        const std::string name =
            engine::formatString("%s%d.png", anims->getAnimModel(still.kind, still.variant).m_prefix.c_str(), kStillFrame);
        engine::log("CN2RoleSprite: frame %s is not in the atlases, its placeholder stands in", name.c_str());
        setSpriteFrame(name);
    }
    const float frameHeight = getContentSize().height;
    if (frameHeight > 0) setScale(kFigureHeight / frameHeight);

    setPosition(CN2CircleNode::getRingCentre() + engine::Vec2(0, figureRadius()));
    m_preAngle = getCurAngle();
    return true;
}

void CN2RoleSprite::setPosition(const engine::Vec2& position) {
    GLRoleSprite::setPosition(position);
    if (!m_running) return;
    const float cur = getCurAngle();
    const ColorAngles span = getColorAngles(m_curRoleId);
    if (isAngleInColorAngles(m_preAngle, span) && !isAngleInColorAngles(cur, span)) dead();
    m_preAngle = cur;
}

float CN2RoleSprite::getCurAngle() const { return (getPosition() - CN2CircleNode::getRingCentre()).getAngle(); }

ColorAngles CN2RoleSprite::getColorAngles(int id) {
    // Sector 1 is centred on the top. The precision is mixed on purpose: the ring is drawn from these very
    // numbers, so a drawn arc and its tested span agree.
    const float offset = static_cast<float>(id - 1) * kSectorSpan;
    ColorAngles span;
    span.start = static_cast<float>(std::numbers::pi / 2 - kSectorSpan / 2.0 + offset);
    span.end = span.start + kSectorSpan;
    return span;
}

bool CN2RoleSprite::isAngleInColorAngles(float angle, const ColorAngles& span) {
    if (span.start <= angle && angle <= span.end) return true;
    const double turned = static_cast<double>(angle) + 2 * std::numbers::pi;
    return static_cast<double>(span.start) <= turned && turned <= static_cast<double>(span.end);
}

bool CN2RoleSprite::isOnRightColor() const { return isAngleInColorAngles(getCurAngle(), getColorAngles(m_curRoleId)); }

void CN2RoleSprite::changeStatus() {
    int next = m_curRoleId;
    while (next == m_curRoleId) next = engine::random::rand() % kColourCount + 1;
    m_curRoleId = next;
    m_clockwise = !m_clockwise;
    refreshStatus();
    // The figure stands in another colour's sector now: that is no leaving of its new sector.
    m_preAngle = getCurAngle();
}

void CN2RoleSprite::refreshStatus() {
    stopActionByTag(kAnimationTag);
    const Animation run = runAnimation(m_curRoleId);
    if (engine::RepeatForever* frames = AnimManager::getInstance()->getRepeatForever(run.kind, run.variant)) {
        frames->setTag(kAnimationTag);
        runAction(frames);
    } else {
        engine::log("CN2RoleSprite: no running animation for colour %d", m_curRoleId);
    }
    setFlippedX(!m_clockwise);
    startRun();
}

void CN2RoleSprite::startRun() {
    RZCircleBy* lap = RZCircleBy::create(CN2CircleNode::getRingCentre(), figureRadius(),
                                         m_clockwise ? kClockwiseSign : kCounterClockwiseSign, kLapAngle, kRunSpeed,
                                         kRunSpeed, kFacingQuarterTurns);
    engine::RepeatForever* laps = engine::RepeatForever::create(lap);
    stopActionByTag(kMovementTag);
    laps->setTag(kMovementTag);
    runAction(laps);
    m_running = true;
}

void CN2RoleSprite::dead() {
    if (VadidEvedu2GameLayer* layer = VadidEvedu2GameLayer::shareVadidEvedu2GameLayer()) layer->stopGame();
    // The circling and the running frames; the figure keeps the rotation it has.
    stopAllActions();
    MusicManager::getInstance()->playEffect(EFFECT_DIE, false);

    const Animation death = deathAnimation(m_curRoleId);
    engine::FiniteTimeAction* frames = AnimManager::getInstance()->getAnimate(death.kind, death.variant);
    if (!frames) {
        engine::log("CN2RoleSprite: no death animation for colour %d", m_curRoleId);
        frames = engine::DelayTime::create(0);
    }
    // Untagged: nothing that stops the figure's frame animation may cancel the end of the game.
    runAction(engine::Sequence::create(frames, engine::CallFunc::create([] {
        if (VadidEvedu2GameLayer* layer = VadidEvedu2GameLayer::shareVadidEvedu2GameLayer()) {
            layer->gotoGameOverLayerNew(kGameOverDelay);
        }
    })));
}
