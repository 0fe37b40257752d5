// The runner of one half of the no crash game.
#include "scene/NoCrash/NCRunner.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "scene/NoCrash/NoCrashGameLayer.h"
#include "scene/ScoreNode.h"

namespace {

constexpr int kRunnerTag = 0;
constexpr int kFirstFrame = 1;
constexpr float kHitBoxFactor = 0.8f;
constexpr float kWidth = 80;
// The climbs end this far from the bottom and the top of the window.
constexpr float kEndMargin = 50;
// Distance of the runner's middle from the pole's middle.
constexpr float kSideOffset = 40;

engine::Size windowSize() { return engine::Director::getInstance()->getVisibleSize(); }

}  // namespace

float NCRunner::bottomEnd() { return kEndMargin; }

float NCRunner::topEnd() { return windowSize().height - kEndMargin; }

bool NCRunner::init() {
    // The current hero's frame; its height is replaced by the width below.
    GLRoleSprite::init(ANIM_RUN, kWidth, kFirstFrame);
    setTag(kRunnerTag);
    setScaleFactor(kHitBoxFactor);
    m_climbing = true;
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setPositionY(bottomEnd());
    m_climbEnd = bottomEnd();
    setUp(true);
    const float width = getContentSize().width;
    if (width > 0) setScale(kWidth / width);
    glRunAnimation(ANIM_RUN);
    return true;
}

void NCRunner::setUp(bool up) {
    m_up = up;
    setFlippedY(m_climbing);
    const float pole = windowSize().width / 4;
    setPositionX(up ? pole + kSideOffset : pole - kSideOffset);
    setFlippedX(!up);
}

void NCRunner::go(float t) {
    // The sweep that ends a turn and the climb that ends with it finish in the same frame. When the sweep is
    // stepped first, its next turn lands here before the climb's last step: the climb is finished now, so
    // that it scores once and the next one starts from its end.
    if (getActionByTag(kClimbTag)) {
        stopActionByTag(kClimbTag);
        arrive();
    }
    m_climbing = getPositionY() < windowSize().height / 2;
    m_climbEnd = m_climbing ? topEnd() : bottomEnd();
    setUp(m_up);
    engine::Sequence* climb =
        engine::Sequence::create({engine::MoveBy::create(t, engine::Vec2(0, m_climbEnd - getPositionY())),
                                  engine::CallFunc::create([this] { arrive(); })});
    climb->setTag(kClimbTag);
    runAction(climb);
}

void NCRunner::arrive() {
    // A move's steps add up in floating point: the end is set exactly, so the ends never drift.
    setPositionY(m_climbEnd);
    if (getWorldPosition().x >= windowSize().width / 2) return;
    if (NoCrashGameLayer* game = NoCrashGameLayer::shareNoCrashGameLayer()) game->getScoreNode()->addScore(1);
}
