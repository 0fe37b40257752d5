// The two-lane runner's figure.
#include "scene/VozovaDuz02/ND2Runner.h"

#include "MusicManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "scene/Global/UncheckedCreate.h"
#include "scene/VozovaDuz02/VozovaDuz02GameLayer.h"

namespace {

// Moves the figure between running, jumping, sliding and dropping. A jump or slide raises
// m_inAction, and the callback at the end of its action sequence clears it and restarts the run
// animation, so one move has to finish before the next is accepted. The obstacle line reads
// m_rotating to let a sliding figure pass under boxes. The standing point must be set before
// runDrop, which aims from it.
constexpr float kRunnerHeight = 120;
constexpr float kHitBoxAcross = 0.6f;
constexpr float kHitBoxUp = 0.8f;
// High enough to clear the tallest block with the hit box's lower part.
constexpr float kJumpHeight = 252;
constexpr float kJumpSeconds = 0.85f;
constexpr float kSlideSeconds = 0.85f;
constexpr float kSlideRotation = -50;
constexpr float kSlideLowering = 20;
constexpr float kDropTime = 1.0f;
// The x part of the drop's target has no effect: the drop keeps the figure's x.
const engine::Vec2 kDropOffset(-50, -10);

}  // namespace

ND2Runner* ND2Runner::createWithDirection(const bool& rightToLeft) {
    return createUncheckedWith<ND2Runner>(&ND2Runner::initWithDirection, rightToLeft);
}

bool ND2Runner::initWithDirection(const bool& rightToLeft) {
    m_rightToLeft = rightToLeft;
    GLRoleSprite::init(ANIM_RUN, kRunnerHeight, 1);
    m_inAction = false;
    m_rotating = false;
    setRoleScaleFactor(kHitBoxAcross, kHitBoxUp);
    glRunRunAnim(false);
    return true;
}

void ND2Runner::runJump() {
    if (m_inAction || m_rotating) return;
    MusicManager::getInstance()->playEffect(EFFECT_JUMP, false);
    m_inAction = true;
    glRunJumpAnimForever();
    stopActionByTag(kMovementTag);
    // The jump has no sideways part and ends at the height it began, peaking 252 up after half of
    // the 0.85 seconds, so landed has no position to correct.
    engine::Action* jump =
        engine::Sequence::create(engine::JumpBy::create(kJumpSeconds, engine::Vec2::ZERO, kJumpHeight, 1),
                                 engine::CallFunc::create([this] { landed(); }));
    jump->setTag(kMovementTag);
    runAction(jump);
}

void ND2Runner::landed() {
    m_inAction = false;
    setRotation(0);
    glRunRunAnim(false);
}

void ND2Runner::runRotate() {
    if (m_inAction || m_rotating) return;
    MusicManager::getInstance()->playEffect(EFFECT_JUMP2, false);
    // The run animation has to stop as well, or it would replace the single frame shown during the
    // slide.
    stopAllActions();
    m_inAction = true;
    m_rotating = true;
    glDisplayFrame(ANIM_JUMP_END, 1);
    setRotation(kSlideRotation);
    // The lowering is relative and gotUp adds the same 20 back: 330 becomes 310, then 330 again.
    setPositionY(getPositionY() - kSlideLowering);
    engine::Action* slide = engine::Sequence::create(engine::DelayTime::create(kSlideSeconds),
                                                     engine::CallFunc::create([this] { gotUp(); }));
    slide->setTag(kMovementTag);
    runAction(slide);
}

void ND2Runner::gotUp() {
    m_inAction = false;
    m_rotating = false;
    setRotation(0);
    setPositionY(getPositionY() + kSlideLowering);
    glRunRunAnim(false);
}

void ND2Runner::runDrop() {
    // A figure caught in mid-slide gets its 20 back first, so that the drop starts from the
    // unlowered height.
    if (m_rotating) setPositionY(getPositionY() + kSlideLowering);
    glRunDropAction(kDropTime, m_originPoint + kDropOffset,
                    [] {
                        // The layer is looked up when the drop ends, so nothing is called if it
                        // has gone by then.
                        if (VozovaDuz02GameLayer* layer = VozovaDuz02GameLayer::shareVozovaDuz02GameLayer()) {
                            layer->dropComplete();
                        }
                    },
                    true);
}
