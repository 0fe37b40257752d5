// One jump ball cloud.
#include "scene/JumpBall/JBBallSprite.h"

#include <algorithm>
#include <cmath>

#include "MusicManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "scene/JumpBall/JBBallGroup.h"
#include "scene/JumpBall/JumpBallGameLayer.h"

namespace {

// Runs one cloud through a repeating life: set live, sliding from side to side, bursting when hit,
// then handed back to the group, which places it on top of the column and sets it live again. The
// status tells the group whether the cloud can be hit. A counter shared by all clouds makes each
// new life a little narrower.
constexpr int kCloudPictureCount = 3;
constexpr float kHitBoxFactor = 0.5f;
constexpr uint8_t kCloudGrey = 166;
// Every cloud set live is 0.1 % narrower than the first, down to half the width.
constexpr float kShrinkPerCloud = 0.001f;
constexpr float kSmallestShrink = 0.5f;
constexpr float kSlideSpeed = 150;
// The burst: squashed to 1.5 x 0.5 of the base scale while dropping 100, back up 50, then a fade.
constexpr float kBurstStepSeconds = 0.2f;
constexpr float kBurstWidthFactor = 1.5f;
constexpr float kBurstHeightFactor = 0.5f;
constexpr float kBurstDrop = -100;
constexpr float kBurstRise = 50;

}  // namespace

// Counts lives rather than sprites: a recycled cloud raises it again.
int JBBallSprite::s_BallNumber = 0;

bool JBBallSprite::init() {
    const long picture = engine::random::lrand48() % kCloudPictureCount + 1;
    if (!initWithFile(engine::formatString("jb_cloud0%d.png", static_cast<int>(picture)))) return false;
    const float width = getContentSize().width;
    // Scales whichever picture was drawn to the common cloud width; a picture without width keeps
    // a scale of 1.
    m_baseScale = width > 0 ? kCloudWidth / width : 1.0f;
    setScale(m_baseScale);
    setAnchorPoint(engine::Vec2(0.5f, 0));
    setScaleFactor(kHitBoxFactor);
    setColor(engine::Color3B(kCloudGrey, kCloudGrey, kCloudGrey));
    return true;
}

void JBBallSprite::setLive() {
    ++s_BallNumber;
    // The 100th life gets 0.9 of the full width; from the 500th on it stays at 0.5.
    const float shrink = std::max(kSmallestShrink, 1.0f - kShrinkPerCloud * static_cast<float>(s_BallNumber));
    const float width = getContentSize().width;
    m_baseScale = (width > 0 ? kCloudWidth / width : 1.0f) * shrink;
    engine::log(":minitscale:%f curscla:%f", m_baseScale, shrink);
    runNomralStatus();
}

void JBBallSprite::runNomralStatus() {
    // Also ends a burst that is still running when the group recycles the cloud early, so the
    // burst's closing callback cannot move it a second time.
    stopAllActions();
    setScale(m_baseScale);
    // The burst ends with a fade-out, so a reused cloud would stay invisible without this.
    setOpacity(255);
    setGLStatus(GL_STATUS_1);

    const float windowWidth = engine::Director::getInstance()->getVisibleSize().width;
    // Needs the scale set above; it keeps the whole cloud inside the window at both ends of the
    // slide.
    const float halfWidth = getContentSize().width * getScaleX() / 2;
    const float y = getPositionY();
    const engine::Vec2 left(halfWidth, y);
    const engine::Vec2 right(windowWidth - halfWidth, y);
    const bool startLeft = engine::random::lrand48() % 2 == 1;
    const engine::Vec2 a = startLeft ? left : right;
    const engine::Vec2 b = startLeft ? right : left;

    // The cloud starts somewhere between the ends, so the first leg gets its own time to keep the
    // speed at 150: from 540 to 980 it takes 440 / 150 = 2.93 s.
    const float firstLeg = getPosition().distance(b) / kSlideSpeed;
    engine::Action* slide = engine::Sequence::create(engine::MoveTo::create(firstLeg, b),
                                                     engine::CallFunc::create([this, a, b] { runRepeatWithTargets(a, b); }));
    slide->setTag(kSlideTag);
    runAction(slide);
}

// Starts with the cloud standing at b, hence the first move to a. Both targets are absolute, so
// the endless slide does not drift.
void JBBallSprite::runRepeatWithTargets(const engine::Vec2& a, const engine::Vec2& b) {
    const float leg = a.distance(b) / kSlideSpeed;
    engine::Action* forever = engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveTo::create(leg, a), engine::MoveTo::create(leg, b)));
    forever->setTag(kSlideTag);
    runAction(forever);
}

void JBBallSprite::runDisappearStatus() {
    // Takes the cloud out of the hit test at once, while the burst is still visible for 0.6 s.
    setGLStatus(GL_STATUS_0);
    stopAllActions();
    MusicManager::getInstance()->playEffect(EFFECT_KICK, false);
    engine::Action* burst = engine::Sequence::create(
        engine::Spawn::create(
            engine::ScaleTo::create(kBurstStepSeconds, m_baseScale * kBurstWidthFactor, m_baseScale * kBurstHeightFactor),
            engine::MoveBy::create(kBurstStepSeconds, engine::Vec2(0, kBurstDrop))),
        engine::Spawn::create(engine::ScaleTo::create(kBurstStepSeconds, m_baseScale),
                              engine::MoveBy::create(kBurstStepSeconds, engine::Vec2(0, kBurstRise))),
        engine::FadeOut::create(kBurstStepSeconds), engine::CallFunc::create([this] {
            if (JumpBallGameLayer* layer = JumpBallGameLayer::shareJumpBallGameLayer()) {
                // Places and revives the cloud in one call, which also undoes the 50 units the
                // burst leaves it lower.
                layer->getBallGroup()->resetPosition(this);
            }
        }));
    burst->setTag(kBurstTag);
    runAction(burst);
}
