// The dodge ball's ball.
#include "scene/DodgeBall/DBBall.h"

#include "MusicManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "scene/DodgeBall/DBRunner.h"
#include "scene/DodgeBall/DodgeBallGameLayer.h"

namespace {

// Sends a ball hopping across a square field as wide as the window and centred in its height, and
// ends the game when it meets the runner. startRun picks the hop size and side, and queues the
// hops. Two timed checks then follow one another: the first waits until the ball is well inside
// the field, the second looks for the runner and for the ball leaving. The runner and the
// game-over state come from the live layer.
constexpr const char* kPictureFormat = "db_ball0%d.png";
constexpr float kBallHeight = 76;
constexpr float kHalfBall = kBallHeight / 2;
constexpr engine::Vec2 kBottomAnchor{0.5f, 0};
// Beyond the side wall where a ball starts.
constexpr float kStartOutside = 138;
// The hop size k runs from this minimum over this range.
constexpr float kMinHopFactor = 0.5f;
constexpr float kHopFactorRange = 0.5f;
constexpr float kHopSecondsPerFactor = 1.25f;
constexpr float kSplineTension = 0;
constexpr float kSquashSeconds = 0.2f;
constexpr float kSquashWidth = 1.3f;
constexpr float kSquashHeight = 0.7f;
// Collisions count only once the ball's centre is this far inside both side walls.
constexpr float kEnterMargin = kHalfBall;

engine::Size windowSize() { return engine::Director::getInstance()->getVisibleSize(); }

float frameInterval() { return static_cast<float>(engine::Director::getInstance()->getAnimationInterval()); }

}  // namespace

DBBall* DBBall::create(int number) { return engine::createRef<DBBall>(number); }

bool DBBall::init(int number) {
    if (!initWithFile(engine::formatString(kPictureFormat, number))) return false;
    const float height = getContentSize().height;
    if (height > 0) setScale(kBallHeight / height);
    // The position is the point that touches the floor, so the squash flattens the ball downwards
    // and not into the air.
    setAnchorPoint(kBottomAnchor);
    m_collisionEnabled = false;
    return true;
}

engine::PointArray* DBBall::getParaTrack(float k, bool toRight) const {
    const engine::Size win = windowSize();
    const float span = win.width / 2 * k;
    const float height = (win.width - kBallHeight) * k;
    const float half = span / 2;
    // The path starts at the ball (the point of i = 0 is (0, 0)), so a hop does not begin with a jump up.
    engine::PointArray* points = engine::PointArray::create(kPointsPerHop + 1);
    for (int i = 0; i <= kPointsPerHop; ++i) {
        const float x = static_cast<float>(i) * span / kPointsPerHop;
        const float y = height - height / (half * half) * (x - half) * (x - half);
        points->addControlPoint(engine::Vec2(toRight ? x : -x, y));
    }
    return points;
}

void DBBall::startRun(bool) {
    const engine::Size win = windowSize();
    // The hop size is drawn before the side.
    m_hopFactor = kMinHopFactor + kHopFactorRange * engine::random::uniform();
    m_toRight = engine::random::lrand48() % 2 != 0;
    // In a window of 640 by 1136 the floor lies at (1136 - 640) / 2 = 248.
    const float floor = (win.height - win.width) / 2;
    setPosition(engine::Vec2(m_toRight ? -kStartOutside : win.width + kStartOutside, floor));

    // ScaleTo takes absolute values, so the squash is built on the scale set in init: 0.5 becomes
    // 0.65 by 0.35, then 0.5 again.
    const float scaleX = getScaleX();
    const float scaleY = getScaleY();
    engine::FiniteTimeAction* hop = engine::Sequence::create(
        engine::CardinalSplineBy::create(kHopSecondsPerFactor * m_hopFactor, getParaTrack(m_hopFactor, m_toRight),
                                         kSplineTension),
        // The kick sounds as the ball lands, with its squash.
        engine::CallFunc::create([] { MusicManager::getInstance()->playEffect(EFFECT_KICK, false); }),
        engine::ScaleTo::create(kSquashSeconds, kSquashWidth * scaleX, kSquashHeight * scaleY),
        engine::ScaleTo::create(kSquashSeconds, scaleX, scaleY));
    runAction(engine::Repeat::create(hop, kHopCount));
    schedule(&DBBall::checkEnterGameArea, frameInterval());
}

void DBBall::enableCollision(float) { m_collisionEnabled = true; }

void DBBall::checkEnterGameArea(float) {
    const float x = getPositionX();
    // In a window 640 wide the centre must lie between 38 and 602. Starting checkCollision earlier
    // would remove the ball at once, since at x = -138 it is still wholly outside.
    if (x <= kEnterMargin || x >= windowSize().width - kEnterMargin) return;
    enableCollision(0);
    schedule(&DBBall::checkCollision, frameInterval());
    unschedule(&DBBall::checkEnterGameArea);
}

void DBBall::checkCollision(float) {
    DodgeBallGameLayer* layer = DodgeBallGameLayer::shareDodgeBallGameLayer();
    if (!layer || layer->isGameover()) {
        // Ends the checks but not the hops, which are actions.
        unscheduleAllCallbacks();
        return;
    }
    const engine::Size win = windowSize();
    const float margin = (win.height - win.width) / 2;
    const engine::Vec2 p = getPosition();
    if (p.x + kHalfBall < 0 || p.x - kHalfBall > win.width || p.y + kHalfBall < margin ||
        p.y - kHalfBall > win.height - margin) {
        // Its place in the container is free for a new ball.
        removeFromParent();
        // The removal may have destroyed the ball, so nothing of it is used afterwards.
        return;
    }
    DBRunner* runner = layer->getRunner();
    if (!m_collisionEnabled || !runner) return;
    if (runner->getWorldBoundBox().intersectsRect(getWorldBoundBox())) {
        // Must come before runDown, or it would also stop the actions that runDown starts.
        runner->stopAllActions();
        runner->runDown();
        layer->gameover();
    }
}
