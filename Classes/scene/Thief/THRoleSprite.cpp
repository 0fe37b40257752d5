// The thief runner's figure.
#include "scene/Thief/THRoleSprite.h"

#include "MusicManager.h"
#include "scene/Global/ActionUtil.h"
#include "scene/Thief/ThiefGameLayer.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"

namespace {

constexpr int kFirstRunFrame = 1;
// The hit box is this fraction of the drawn width and height.
constexpr float kHitBoxFactor = 0.65f;

// A tap: three widths of a 720-wide, 300-high arc at 0.6 s a width, so the figure is back at its height
// after 0.6 s and keeps falling for 1.2 s more.
constexpr float kTapJumpWidth = 720;
constexpr int kTapJumpCount = 3;
// A fall: one 3600-wide half parabola, 1200 units down in 0.6 s.
constexpr float kFallWidth = 3600;
constexpr int kFallCount = 1;
constexpr float kJumpWidthSeconds = 0.6f;
constexpr float kJumpHeight = 300;

// The crash drop, timed for a fall over the window's height, ends out of sight below it.
constexpr float kCrashDropSeconds = 1.0f;
constexpr float kCrashDropY = -60;

}  // namespace

bool THRoleSprite::init() {
    GLRoleSprite::init(ANIM_RUN, kFigureHeight, kFirstRunFrame);
    m_jumpCount = 0;
    m_jumping = false;
    glRunRunAnim(false);
    setScaleFactor(kHitBoxFactor);
    return true;
}

void THRoleSprite::setPositionWithBottomY(float y) { setPosition(engine::Vec2(kRunX, y + kFigureHeight / 2)); }

void THRoleSprite::jump(bool byUser) {
    if (m_jumpCount >= kMaxJumps) return;
    if (byUser) {
        ++m_jumpCount;
        MusicManager::getInstance()->playEffect(EFFECT_JUMP, false);
    }
    if (!m_jumping) {
        m_jumping = true;
        glRunJumpAnimForever();
    }
    const float width = byUser ? kTapJumpWidth : kFallWidth;
    const int count = byUser ? kTapJumpCount : kFallCount;
    engine::FiniteTimeAction* path =
        ActionUtil::getInstance()->getJumpAction(width, kJumpWidthSeconds, kJumpHeight, byUser, getPosition(), count);
    stopActionByTag(kMovementTag);
    engine::Action* flight = engine::Sequence::create(path, engine::CallFunc::create([this] { jumpOver(); }));
    flight->setTag(kMovementTag);
    runAction(flight);
}

void THRoleSprite::stopJumpAndRun() {
    stopActionByTag(kMovementTag);
    m_jumpCount = 0;
    m_jumping = false;
    glRunRunAnim(false);
}

void THRoleSprite::jumpOver() {
    if (ThiefGameLayer* layer = ThiefGameLayer::shareThiefGameLayer()) layer->gameover();
}

void THRoleSprite::crash() {
    ThiefGameLayer* layer = ThiefGameLayer::shareThiefGameLayer();
    // The game stops at the first crash; it cannot end a second time.
    if (!layer || !layer->isAcceptingTouches()) return;
    MusicManager::getInstance()->playEffect(EFFECT_CRASH, false);
    stopActionByTag(kMovementTag);
    layer->stop();
    glRunDropAction(kCrashDropSeconds, engine::Vec2(kRunX, kCrashDropY), [] {
        if (ThiefGameLayer* live = ThiefGameLayer::shareThiefGameLayer()) live->gameover();
    }, true);
}
