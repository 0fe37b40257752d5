// The colour ring game.
#include "scene/OwnTouchListener.h"
#include "scene/VadidEvedu2/VadidEvedu2GameLayer.h"

#include "MusicManager.h"
#include "Notifications.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/NotificationCenter.h"
#include "scene/GuideNode.h"
#include "scene/ScoreNode.h"
#include "scene/VadidEvedu2/CN2CircleNode.h"
#include "scene/VadidEvedu2/CN2RoleSprite.h"

namespace {

// Touches drive this game. While the guide shows, a touch removes it and sets the figure going
// through startGame; after that each touch asks the figure whether it is on the right colour, and
// either scores and changes its status or makes it die. The listener is added in onEnter and
// removed in onExit or stopGame. The static pointer set in init lets the game's other parts find
// the layer.
constexpr float kGuideFontSize = 60;
// The whole game runs 1.3 times as fast after its first minute.
constexpr float kSpeedUpTarget = 1.3f;
constexpr float kSpeedUpSeconds = 60;
constexpr int kScorePerTap = 1;

}  // namespace

VadidEvedu2GameLayer* VadidEvedu2GameLayer::instance = nullptr;

VadidEvedu2GameLayer* VadidEvedu2GameLayer::shareVadidEvedu2GameLayer() { return instance; }

VadidEvedu2GameLayer::~VadidEvedu2GameLayer() {
    // A newer layer may have taken the pointer in its own init already, so a layer clears it while
    // it still points to itself and not otherwise.
    if (instance == this) instance = nullptr;
}

bool VadidEvedu2GameLayer::init() {
    GameLayerBase::init();
    instance = this;
    addGameBackground();

    // Ring and figure share z-order 0, so the order of adding draws the figure over the ring.
    m_circleNode = CN2CircleNode::create();
    if (m_circleNode) addChild(m_circleNode, 0);
    m_roleSprite = CN2RoleSprite::create();
    if (m_roleSprite) addChild(m_roleSprite, 0);

    addScoreNode();
    addGuide(CN2CircleNode::getRingCentre(), kGuideFontSize);
    // From the moment the screen runs, while the guide shows and the figure stands still too.
    startSpeedUp(kSpeedUpTarget, kSpeedUpSeconds);
    return true;
}

void VadidEvedu2GameLayer::onEnter() {
    GameLayerBase::onEnter();
    addOwnTouchListener(this, &VadidEvedu2GameLayer::onTouchBegan);
}

void VadidEvedu2GameLayer::onExit() {
    GameLayerBase::onExit();
    m_eventDispatcher->removeEventListenersForTarget(this);
}

bool VadidEvedu2GameLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    if (!m_roleSprite) return false;
    // The touch that removes the guide is not judged: it returns before the colour test, so it can
    // neither score nor lose.
    if (GuideNode::s_showing) {
        engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
        startGame();
        return false;
    }
    // The colour is tested before changeStatus, which gives the figure its next colour.
    if (m_roleSprite->isOnRightColor()) {
        getNewScoreNode()->addScore(kScorePerTap);
        MusicManager::getInstance()->playEffect(EFFECT_KICK, false);
        m_roleSprite->changeStatus();
    } else {
        MusicManager::getInstance()->playEffect(EFFECT_TOUCH_FAIL, false);
        m_roleSprite->dead();
    }
    return true;
}

void VadidEvedu2GameLayer::startGame() {
    if (m_roleSprite) m_roleSprite->refreshStatus();
}

void VadidEvedu2GameLayer::stopGame() {
    // Nothing in the class sets this back to false, so a stopped layer cannot be restarted.
    m_stopped = true;
    m_eventDispatcher->removeEventListenersForTarget(this);
}
