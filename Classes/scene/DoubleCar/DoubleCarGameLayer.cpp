// The double car game.
#include "scene/DoubleCar/DoubleCarGameLayer.h"

#include "GlobalData.h"
#include "MusicManager.h"
#include "Notifications.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/NotificationCenter.h"
#include "scene/DoubleCar/DCGameBase.h"
#include "scene/GuideNode.h"
#include "scene/ScoreNode.h"

namespace {

// Joins two ring boards into one game. The first touch removes the guide and starts both boards
// and the gradual speed-up; later touches go to the board on their side of the screen. A crash
// comes in through stop, which freezes both boards. The crashed board's fall then leads through
// dropComplete to gameover, which stores the score and opens the game-over screen after a short
// wait.
constexpr engine::Color3B kScoreColour{65, 59, 71};
constexpr float kScoreFontSize = 60;
constexpr float kScoreTopOffset = 90;
constexpr float kGuideFontSize = 60;
constexpr float kTopSpeedTimeScale = 2;
constexpr float kSpeedUpSeconds = 90;
constexpr float kGameOverWait = 0.5f;
constexpr float kGameOverDelay = 0;
constexpr const char* kGameOverKey = "doublecar_gameover";

}  // namespace

DoubleCarGameLayer* DoubleCarGameLayer::instance = nullptr;

DoubleCarGameLayer::~DoubleCarGameLayer() {
    // Clears the pointer only if no newer layer has taken it over.
    if (instance == this) instance = nullptr;
}

DoubleCarGameLayer* DoubleCarGameLayer::shareDoubleCarGameLayer() { return instance; }

bool DoubleCarGameLayer::init() {
    if (!GameLayerBase::init()) return false;
    instance = this;
    m_fallCount = 0;
    addGameBackground();

    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    m_board0 = DCGameBase::create(0);
    m_board1 = DCGameBase::create(1);
    if (!m_board0 || !m_board1) return false;
    // Each board centres its ring a quarter of the window from its own left edge, so at width 640
    // the rings sit at x 160 and 480.
    m_board0->setPosition(engine::Vec2(0, win.height / 2));
    m_board1->setPosition(engine::Vec2(win.width / 2, win.height / 2));
    addChild(m_board0);
    addChild(m_board1);

    m_gameScoreNode = ScoreNode::create();
    if (!m_gameScoreNode) return false;
    addChild(m_gameScoreNode);
    m_gameScoreNode->setColor(kScoreColour);
    m_gameScoreNode->setFontSize(kScoreFontSize);
    m_gameScoreNode->setPosition(engine::Vec2(win.width / 2, win.height - kScoreTopOffset));
    m_gameScoreNode->setSoundId(EFFECT_SCORE);

    addGuide(engine::Vec2(win.width / 2, win.height * 3 / 4), kGuideFontSize);
    return true;
}

void DoubleCarGameLayer::onEnter() {
    // The plain node's entering only: this game has no back-key pause, the pause button works as everywhere.
    engine::Layer::onEnter();
    // All touches of one event arrive together, so two thumbs can switch both rings at the same
    // moment.
    engine::EventListenerTouchAllAtOnce* listener = engine::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        touchesBegan(touches, event);
    };
    m_eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
}

void DoubleCarGameLayer::onExit() { GameLayerBase::onExit(); }

void DoubleCarGameLayer::touchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (GuideNode::s_showing) {
        engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
        startRun();
        // The starting touch switches no lane.
        return;
    }
    if (m_gameOver || !m_started) return;
    const float half = engine::Director::getInstance()->getVisibleSize().width / 2;
    for (engine::Touch* touch : touches) {
        (touch->getLocation().x < half ? m_board0 : m_board1)->touch();
    }
    MusicManager::getInstance()->playEffect(EFFECT_KICK, false);
}

void DoubleCarGameLayer::startRun() {
    // A second start would set the laps and the speed-up going again.
    if (m_started) return;
    m_started = true;
    m_board0->startRun();
    m_board1->startRun();
    startSpeedUp(kTopSpeedTimeScale, kSpeedUpSeconds);
}

void DoubleCarGameLayer::stop(DCGameBase* crashedBoard) {
    if (m_gameOver) return;
    // Set before the boards are stopped, so that the other board's check in the same frame gives
    // up and cannot report a second crash.
    m_gameOver = true;
    m_board0->stopRun(crashedBoard);
    m_board1->stopRun(crashedBoard);
}

void DoubleCarGameLayer::dropComplete() {
    ++m_fallCount;
    // Only the first completed fall ends the game; later ones just raise the count.
    if (m_fallCount == 1) gameover();
}

void DoubleCarGameLayer::gameover() {
    m_gameOver = true;
    // This must come before scheduleOnce, or it would cancel the wait for the game-over screen.
    unscheduleAllCallbacks();
    // Takes the boards out of the running state while they remain children of the layer.
    m_board0->onExit();
    m_board1->onExit();
    GlobalData::getInstance()->m_lastScore = m_gameScoreNode->getCurrentScore();
    scheduleOnce(
        [this](float) {
            unscheduleAllCallbacks();
            gotoGameoverLayer(kGameOverDelay);
        },
        kGameOverWait, kGameOverKey);
}

// The argument is not used: each call is worth one point.
void DoubleCarGameLayer::addScore(int) { m_gameScoreNode->addScore(1); }
