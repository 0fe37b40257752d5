// The dodge ball game.
#include "scene/DodgeBall/DodgeBallGameLayer.h"

#include "GlobalData.h"
#include "MusicManager.h"
#include "Notifications.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/NotificationCenter.h"
#include "scene/DodgeBall/DBBall.h"
#include "scene/DodgeBall/DBRunner.h"
#include "scene/DodgeBall/DBWall.h"
#include "scene/GuideNode.h"
#include "scene/OwnTouchListener.h"
#include "scene/TimeLabel.h"

namespace {

// Runs a round in which balls bounce through a square arena while the figure dodges toward the
// side where a finger is held. The first touch removes the guide and starts both the balls and the
// clock. From then on the balls move and test for hits themselves, reaching this layer through the
// shared instance, and a hit calls gameover(). The m_gameover flag ties the parts together:
// touches are refused and balls stop checking once it is set.
constexpr int kRunnerZOrder = 10;
constexpr engine::Color3B kTimeColour{65, 59, 71};
constexpr float kTimeTopOffset = 90;
constexpr float kGuideFontSize = 60;
constexpr float kBallInterval = 0.6f;
constexpr int kBallNumber = 1;
constexpr float kRunnerSpeed = 1200;
constexpr float kGameOverDelay = 1.0f;

engine::Size windowSize() { return engine::Director::getInstance()->getVisibleSize(); }

}  // namespace

DodgeBallGameLayer* DodgeBallGameLayer::instance = nullptr;

DodgeBallGameLayer::~DodgeBallGameLayer() {
    // Cleared only while it still points here, so destroying an old layer leaves a newer one
    // registered.
    if (instance == this) instance = nullptr;
}

DodgeBallGameLayer* DodgeBallGameLayer::shareDodgeBallGameLayer() { return instance; }

bool DodgeBallGameLayer::init() {
    if (!GameLayerBase::init()) return false;
    instance = this;
    m_gameover = false;
    addGameBackground();

    const engine::Size win = windowSize();
    // The arena is the square of the window's width, centred vertically; balls show only inside it.
    const float margin = (win.height - win.width) / 2;
    // In a window of 1080 x 1920 the margin is 420 and the arena reaches from y = 420 to 1500. The
    // figure's own set-up uses the same formula for its floor, so the two must change together.
    addClipAreaWithRect(engine::Rect(0, margin, win.width, win.width), false, nullptr);
    m_ballContainer = engine::Node::create();
    m_clipNode->addChild(m_ballContainer);

    m_runner = DBRunner::create();
    if (!m_runner) return false;
    // Added to the layer and not to the clip node, so the arena's clipping does not cut the
    // figure.
    addChild(m_runner, kRunnerZOrder);
    m_wall = DBWall::create();
    if (!m_wall) return false;
    addChild(m_wall);
    addBottomLine(margin);
    addTopLine(margin);

    m_timeLabel = TimeLabel::create();
    if (!m_timeLabel) return false;
    m_timeLabel->setPosition(engine::Vec2(win.width / 2, win.height - kTimeTopOffset));
    addChild(m_timeLabel);
    m_timeLabel->setColor(kTimeColour);

    addGuide(engine::Vec2(win.width / 2, win.height / 2), kGuideFontSize);
    return true;
}

void DodgeBallGameLayer::onEnter() {
    // The base's entering step gives the game its back key.
    GameLayerBase::onEnter();
    addOwnTouchListener(this, &DodgeBallGameLayer::touchBegan, &DodgeBallGameLayer::touchMoved,
                        &DodgeBallGameLayer::touchEnded);
}

void DodgeBallGameLayer::onExit() { GameLayerBase::onExit(); }

bool DodgeBallGameLayer::touchBegan(engine::Touch* touch, engine::Event*) {
    if (GuideNode::s_showing) {
        engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
        newTurn();
        m_timeLabel->startCount();
    }
    // Refuses touches during the wait for the game-over screen, so the dead figure cannot be sent
    // running.
    if (m_gameover) return false;

    const float width = windowSize().width;
    const float x = m_runner->getPositionX();
    const float halfBox = m_runner->getFactSize(true).width / 2;
    // Toward the wall on the finger's side, until the hit box touches the arena's edge.
    float distance = 0;
    engine::Vec2 by;
    if (touch->getLocation().x < width / 2) {
        // The distance sets the duration too, which keeps the speed at 1200 from any place. With a
        // width of 1080, the figure at 540 and a half box of 20, it runs 520 in about 0.43
        // seconds.
        distance = x - halfBox;
        by = engine::Vec2(-distance, 0);
        m_runner->runLeft();
    } else {
        distance = width - halfBox - x;
        by = engine::Vec2(distance, 0);
        m_runner->runRight();
    }
    // A second finger may press while the first still holds; without this the two movements would
    // add up.
    m_runner->stopActionByTag(GLSPrite::kMovementTag);
    engine::Action* run = engine::MoveBy::create(distance / kRunnerSpeed, by);
    run->setTag(GLSPrite::kMovementTag);
    m_runner->runAction(run);
    return true;
}

void DodgeBallGameLayer::touchMoved(engine::Touch*, engine::Event*) {}

void DodgeBallGameLayer::touchEnded(engine::Touch*, engine::Event*) {
    // Any finger that lifts stops the figure where it is.
    m_runner->stopActionByTag(GLSPrite::kMovementTag);
    // Does nothing once the figure is dead, so a finger lifted after the hit does not stand it up
    // again.
    m_runner->runStand();
}

void DodgeBallGameLayer::generateBall(float) {
    // With the arena full, this ball is skipped, not postponed; a ball that leaves the arena
    // removes itself and makes room for a later call.
    if (static_cast<int>(m_ballContainer->getChildrenCount()) >= kMaxBalls) return;
    DBBall* ball = DBBall::create(kBallNumber);
    if (!ball) return;
    m_ballContainer->addChild(ball);
    // The argument has no effect: the ball draws its side itself.
    ball->startRun(true);
}

void DodgeBallGameLayer::newTurn() {
    // The first ball comes at once, since the schedule fires only after its first interval.
    generateBall(0);
    schedule(&DodgeBallGameLayer::generateBall, kBallInterval);
}

void DodgeBallGameLayer::gameover() {
    // Balls hitting in the same frame end the game once.
    if (m_gameover) return;
    m_gameover = true;
    m_timeLabel->stopCount();
    // Read after the clock has stopped, so the stored result is the final time.
    GlobalData::getInstance()->m_lastTime = m_timeLabel->getTimeString();
    MusicManager::getInstance()->playEffect(EFFECT_HIT, false);
    // The one-second wait leaves room for the figure's half-second dead animation before the
    // screen changes.
    runAction(engine::Sequence::create(engine::DelayTime::create(kGameOverDelay), engine::CallFunc::create([this] {
                                           // No more balls.
                                           unscheduleAllCallbacks();
                                           gotoGameoverLayer(0);
                                       })));
}
