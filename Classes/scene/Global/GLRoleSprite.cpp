// The figure sprite.
#include "scene/Global/GLRoleSprite.h"

#include <cmath>

#include "ZibbetManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "scene/RZMoveSpeedUp.h"

namespace {

// Shows a figure as single pictures, looping or counted animations, spins and drops, looking
// frames up by kind and current hero. Whatever changes the picture or the rotation runs under
// kAnimationTag, so starting one replaces the one before, while a drop runs under kMovementTag and
// can go on beside an animation. The hero is asked for at each lookup, so a change of hero shows
// at the next picture or animation requested, not on one already running.
constexpr float kNoDuration = 0.000001f;
constexpr float kShortestDrop = 0.000001f;
constexpr float kShortDropSeconds = 0.3f;
constexpr float kLongDropSeconds = 0.5f;
constexpr float kSpinDegreesPerSecond = 720;
constexpr float kTurnDegrees = 360;
constexpr float kJumpExtraDegrees = 285;

}  // namespace

int GLRoleSprite::heroId() { return ZibbetManager::getInstance()->getCurHeroId(); }

GLRoleSprite* GLRoleSprite::create(AnimType type, float height, int frame) {
    auto* sprite = new GLRoleSprite();
    sprite->init(type, height, frame);
    sprite->autorelease();
    return sprite;
}

// The figure is scaled to the wanted height: a frame 200 high with height 100 gets scale 0.5. The
// other methods don't rescale, so a later frame of another size appears larger or smaller. A frame
// without height leaves the scale alone, which avoids a division by zero.
void GLRoleSprite::init(AnimType type, float height, int frame) {
    engine::SpriteFrame* picture = AnimManager::getInstance()->getAnimationFrame(type, frame, heroId());
    if (picture) {
        initWithSpriteFrame(picture);
    } else {
        // The atlases were not loaded: the frame's placeholder stands in for it, with a size of its own.
        const AnimModel model = AnimManager::getInstance()->getAnimModel(type, heroId());
        const std::string name = engine::formatString("%s%d.png", model.m_prefix.c_str(), frame);
        engine::log("GLRoleSprite: frame %s is not in the cache", name.c_str());
        initWithFile(name);
    }
    m_height = height;
    const float frameHeight = getContentSize().height;
    if (frameHeight > 0) setScale(height / frameHeight);
}

void GLRoleSprite::glDisplayFrame(AnimType type, int frame) {
    // Clears any angle left by an interrupted spin, even when the frame is missing and the old
    // picture stays.
    setRotation(0);
    if (engine::SpriteFrame* picture = AnimManager::getInstance()->getAnimationFrame(type, frame, heroId())) {
        setSpriteFrame(picture);
    } else {
        engine::log("GLRoleSprite::glDisplayFrame: no frame %d of kind %d", frame, static_cast<int>(type));
    }
}

void GLRoleSprite::glRunAnimation(AnimType type) {
    // The old animation stops before the lookup, so if the new kind is missing the figure rests on
    // its current picture.
    stopActionByTag(kAnimationTag);
    setRotation(0);
    engine::RepeatForever* forever = AnimManager::getInstance()->getRepeatForever(type, heroId());
    if (!forever) {
        engine::log("GLRoleSprite::glRunAnimation: no animation of kind %d", static_cast<int>(type));
        return;
    }
    forever->setTag(kAnimationTag);
    runAction(forever);
}

// Plays a kind a number of times and then calls done. The callback is part of the tagged sequence,
// so if another animation, spin or glStayStand cuts in first, done is not called.
void GLRoleSprite::glRunAnimationWithTimes(AnimType type, int times, const Done& done, float duration) {
    stopActionByTag(kAnimationTag);
    setRotation(0);
    engine::Animation* animation = AnimManager::getInstance()->getAnimation(type, heroId());
    engine::FiniteTimeAction* frames = nullptr;
    if (animation) {
        const auto frameCount = static_cast<float>(animation->getFrames().size());
        // The duration is for one lap: 0.6 seconds over 6 frames gives 0.1 a frame, and two laps
        // take 1.2. A duration of kNoDuration or less keeps the animation's own pace.
        if (duration > kNoDuration && frameCount > 0) animation->setDelayPerUnit(duration / frameCount);
        // A negative count becomes 0 before the cast; -1 as unsigned would be a huge number of
        // laps.
        const auto laps = static_cast<unsigned>(times > 0 ? times : 0);
        frames = engine::Repeat::create(engine::Animate::create(animation), laps);
    } else {
        // The game still gets its callback, after the time the frames would have taken.
        engine::log("GLRoleSprite::glRunAnimationWithTimes: no animation of kind %d", static_cast<int>(type));
        frames = engine::DelayTime::create(duration > kNoDuration ? duration : 0);
    }
    engine::Action* action = frames;
    if (done) action = engine::Sequence::create(frames, engine::CallFunc::create(done));
    if (!action) return;
    action->setTag(kAnimationTag);
    runAction(action);
}

void GLRoleSprite::glStayStand(bool flip) {
    // A running animation would replace the standing picture at its next frame.
    stopActionByTag(kAnimationTag);
    setFlippedX(flip);
    glDisplayFrame(ANIM_STOP, 1);
}

void GLRoleSprite::glStayFight(bool flip) {
    setFlippedX(flip);
    glRunAnimation(ANIM_STAND);
}

void GLRoleSprite::glRunRunAnim(bool flip) {
    setFlippedX(flip);
    glRunAnimation(ANIM_RUN);
}

void GLRoleSprite::glRunWalkAnim(bool flip) {
    setFlippedX(flip);
    glRunAnimation(ANIM_WALK);
}

// The up and down variants take no flip and keep the one set last.
void GLRoleSprite::glRunWalkUpAnim() { glRunAnimation(ANIM_WALK_UP); }

void GLRoleSprite::glRunWalkDownAnim() { glRunAnimation(ANIM_WALK_DOWN); }

void GLRoleSprite::glRunWalkFastAnim(bool flip) {
    setFlippedX(flip);
    glRunAnimation(ANIM_WALK_FAST);
}

void GLRoleSprite::glRunWalkFastUpAnim() { glRunAnimation(ANIM_WALK_UP_FAST); }

void GLRoleSprite::glRunWalkFastDownAnim() { glRunAnimation(ANIM_WALK_DOWN_FAST); }

void GLRoleSprite::glRunStandAnim() { glRunAnimation(ANIM_STAND); }

void GLRoleSprite::glRunFightAnim(const Done& done, bool flip) {
    setFlippedX(flip);
    // kNoDuration is not greater than itself, so the fight plays at the animation's own pace.
    glRunAnimationWithTimes(ANIM_FIGHT, 1, done, kNoDuration);
}

void GLRoleSprite::glRunFightUpAnim(const Done& done) { glRunAnimationWithTimes(ANIM_FIGHT_UP, 1, done, kNoDuration); }

void GLRoleSprite::glRunFightDownAnim(const Done& done) {
    glRunAnimationWithTimes(ANIM_FIGHT_DOWN, 1, done, kNoDuration);
}

void GLRoleSprite::glRunDeadAnim(float duration, const Done& done) {
    glRunAnimationWithTimes(ANIM_DEAD, 1, done, duration);
}

void GLRoleSprite::glRunJumpAnimForever() {
    stopActionByTag(kAnimationTag);
    setRotation(0);
    glDisplayFrame(ANIM_JUMPING, 1);
    // Two full turns a second, in the opposite sense when the figure is mirrored.
    const float degrees = isFlippedX() ? -kSpinDegreesPerSecond : kSpinDegreesPerSecond;
    engine::Action* spin = engine::RepeatForever::create(engine::RotateBy::create(1, degrees));
    spin->setTag(kAnimationTag);
    runAction(spin);
}

void GLRoleSprite::glRunJumpAnim(float duration, int turns) {
    stopActionByTag(kAnimationTag);
    setRotation(0);
    glDisplayFrame(ANIM_JUMPING, 1);
    engine::log(":jumpDuration:%f   duration:%f", duration, duration);
    // One turn gives 360 + 285 = 645 degrees, or -645 when mirrored. The figure ends tilted, and
    // the glDisplayFrame call that closes the sequence sets the rotation back to 0 along with the
    // landing picture.
    float angle = static_cast<float>(turns) * kTurnDegrees + kJumpExtraDegrees;
    if (isFlippedX()) angle = -angle;
    engine::Action* jump =
        engine::Sequence::create(engine::RotateBy::create(duration, angle),
                                 engine::CallFunc::create([this] { glDisplayFrame(ANIM_JUMP_END, 1); }));
    jump->setTag(kAnimationTag);
    runAction(jump);
}

// Drops the figure straight to the target's height: only target.y is used, and x stays as it is
// when the call is made.
void GLRoleSprite::glRunDropAction(float time, engine::Vec2 target, const Done& done, bool dead) {
    const engine::Vec2 end(getPositionX(), target.y);
    const float distance = getPosition().distance(end);
    const float windowHeight = engine::Director::getInstance()->getVisibleSize().height;
    // As in free fall, the time grows with the square root of the distance: with time 1 and a
    // window 1920 high, 480 points take 1 / sqrt(4) = 0.5 seconds. The test for a tiny distance
    // keeps the division from meeting zero.
    float seconds = distance <= kShortestDrop ? kShortDropSeconds : time / std::sqrt(windowHeight / distance);
    // Anything under 0.5 snaps to 0.3, so a computed 0.4 becomes 0.3 and no drop lasts between the
    // two.
    if (seconds < kLongDropSeconds) seconds = kShortDropSeconds;
    // The dying animation is spread over the fall and gets no callback; done belongs to the drop
    // alone.
    if (dead) glRunDeadAnim(seconds, nullptr);

    RZMoveSpeedUp* move =
        RZMoveSpeedUp::create(seconds, end, RZMoveSpeedUp::MOVE_SPEED_UP, nullptr, nullptr, -1, RZMoveSpeedUp::POS_Y);
    // Without a callback, a delay of zero fills the second place in the sequence.
    engine::FiniteTimeAction* after =
        done ? static_cast<engine::FiniteTimeAction*>(engine::CallFunc::create(done))
             : static_cast<engine::FiniteTimeAction*>(engine::DelayTime::create(0));
    // A new drop replaces one still under way, whose done is then not called.
    stopActionByTag(kMovementTag);
    engine::Action* drop = engine::Sequence::create(move, after);
    drop->setTag(kMovementTag);
    runAction(drop);
}
