// The boxing game.
#include "scene/Boxing/BoxingGameLayer.h"

#include "GlobalData.h"
#include "MusicManager.h"
#include "Notifications.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "scene/Boxing/BOBoxGroup.h"
#include "scene/Boxing/BOBoxerSprite.h"
#include "scene/Boxing/BOTimeProgress.h"
#include "scene/GuideNode.h"
#include "scene/OwnTouchListener.h"
#include "scene/ScoreNode.h"

namespace {

constexpr float kGroundY = 300;
constexpr float kTimeBarX = 100;
constexpr engine::Color3B kScoreColour{65, 59, 71};
constexpr float kScoreFontSize = 60;
constexpr float kScoreTopOffset = 90;
constexpr float kGuideFontSize = 60;
// At a time scale of 1.5 a full time bar, 6.4 s of game time, lasts about 4.3 s of real time.
constexpr float kSpeedUpTargetScale = 1.5f;
constexpr float kSpeedUpSeconds = 120;
constexpr float kGameOverDelay = 0.5f;
constexpr int kScorePerTap = 1;

}  // namespace

BoxingGameLayer* BoxingGameLayer::instance = nullptr;

BoxingGameLayer::~BoxingGameLayer() {
    if (instance == this) instance = nullptr;
}

BoxingGameLayer* BoxingGameLayer::shareBoxingGameLayer() { return instance; }

bool BoxingGameLayer::init() {
    if (!GameLayerBase::init()) return false;
    // Set before the children are made, so they can look the layer up; if a later step fails, the
    // destructor clears it again.
    instance = this;
    addGameBackground();
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();

    if (engine::Sprite* ground = engine::Sprite::create("gl_ground_line.png")) {
        ground->setPosition(engine::Vec2(win.width / 2, kGroundY));
        addChild(ground);
        const float width = ground->getContentSize().width;
        if (width > 0) ground->setScale(win.width / width);
    }

    m_boxGroup = BOBoxGroup::create();
    // The game nodes are required: touchBegan and stop use them without null checks, so a missing
    // one fails init.
    if (!m_boxGroup) return false;
    addChild(m_boxGroup);

    m_boxerSprite = BOBoxerSprite::create();
    if (!m_boxerSprite) return false;
    addChild(m_boxerSprite);

    m_timeProgress = BOTimeProgress::create();
    if (!m_timeProgress) return false;
    m_timeProgress->setPosition(engine::Vec2(kTimeBarX, win.height / 2));
    addChild(m_timeProgress);

    // No sound id: scoring is silent, the punch has its own sound.
    m_scoreNodeOfGame = ScoreNode::create();
    if (!m_scoreNodeOfGame) return false;
    addChild(m_scoreNodeOfGame);
    m_scoreNodeOfGame->setColor(kScoreColour);
    m_scoreNodeOfGame->setFontSize(kScoreFontSize);
    m_scoreNodeOfGame->setPosition(engine::Vec2(win.width / 2, win.height - kScoreTopOffset));

    addGuide(engine::Vec2(win.width / 2, win.height * 3 / 4), kGuideFontSize);
    startSpeedUp(kSpeedUpTargetScale, kSpeedUpSeconds);
    return true;
}

void BoxingGameLayer::onEnter() {
    GameLayerBase::onEnter();
    m_touchListener = addOwnTouchListener(this, &BoxingGameLayer::touchBegan);
}

void BoxingGameLayer::onExit() {
    GameLayerBase::onExit();
    m_eventDispatcher->removeEventListenersForTarget(this);
    m_touchListener = nullptr;
}

bool BoxingGameLayer::touchBegan(engine::Touch* touch, engine::Event*) {
    if (GuideNode::s_showing) {
        engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
        // The bar stands still until the tap that removes the guide. Starting it must come before
        // rewardValue below, because startCount sets the bar back to half and would wipe out the
        // reward.
        start();
    }
    const float half = engine::Director::getInstance()->getVisibleSize().width / 2;
    // A touch exactly on the middle line counts as the right side.
    const bool fromLeft = touch->getLocation().x < half;
    m_boxerSprite->fight(fromLeft);
    m_boxGroup->hitBottomBox(fromLeft);
    // With 384 ticks in a full bar the reward is 9.6 ticks, and the sum is cut to a whole number:
    // the first tap takes the bar from 192 to 201.
    m_timeProgress->rewardValue();
    MusicManager::getInstance()->playEffect(EFFECT_HIT, false);
    m_scoreNodeOfGame->addScore(kScorePerTap);
    return true;
}

void BoxingGameLayer::start() { m_timeProgress->startCount(); }

void BoxingGameLayer::stop() {
    // Both an empty bar and a barrier hit lead here; the guard keeps the figure from dying twice
    // and so from ending the game twice.
    if (m_stopped) return;
    m_stopped = true;
    m_boxerSprite->dead();
    // A bar left running could empty during the dead animation and bring up the time-over text and
    // its sound.
    m_timeProgress->stopCount();
    // touchBegan does not test m_stopped; removing the listener is what ends the taps.
    if (m_touchListener) m_eventDispatcher->removeEventListener(m_touchListener.get());
    m_touchListener = nullptr;
}

// Not called by stop itself: it follows the figure's dead animation, and the score is read only
// then.
void BoxingGameLayer::gameover() {
    GlobalData::getInstance()->m_lastScore = m_scoreNodeOfGame ? m_scoreNodeOfGame->getCurrentScore() : 0;
    gotoGameoverLayer(kGameOverDelay);
}
