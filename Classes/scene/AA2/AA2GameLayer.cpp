// The rotating-circle game layer.
#include "scene/AA2/AA2GameLayer.h"

#include "MusicManager.h"
#include "Notifications.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "scene/AA2/AA2CircleNode.h"
#include "scene/AA2/AA2Manager.h"
#include "scene/AA2/AA2RoleGroup.h"
#include "scene/GuideNode.h"
#include "scene/OwnTouchListener.h"
#include "scene/ScoreNode.h"

namespace {

// The rule shows at (W/2, 3H/4).
constexpr float kGuideHeightFraction = 0.75f;
constexpr float kGuideFontSize = 60;

}  // namespace

AA2GameLayer* AA2GameLayer::instance = nullptr;

AA2GameLayer::~AA2GameLayer() {
    // A following layer may already have registered itself in init while this one is still alive;
    // clearing without the check would wipe out the new layer's entry.
    if (instance == this) instance = nullptr;
}

AA2GameLayer* AA2GameLayer::shareAA2GameLayer() { return instance; }

bool AA2GameLayer::init() {
    GameLayerBase::init();
    // Set before the children are built, since they reach the layer through this pointer.
    instance = this;
    m_touchEnabled = false;
    AA2Manager::getInstance()->refresh();
    addGameBackground();

    // The queue is added after the circle so that it draws over it.
    m_circleNode = AA2CircleNode::create();
    m_roleGroup = AA2RoleGroup::create();
    // Later code such as startNewTurn uses both pointers unchecked, so a layer missing either one
    // must not come into use.
    if (!m_circleNode || !m_roleGroup) {
        engine::log("AA2GameLayer::init: the circle or the queue failed to build");
        return false;
    }
    addChild(m_circleNode);
    addChild(m_roleGroup);

    addScoreNode();
    // Starts from the points of the levels already passed, not from 0, because a game can begin at
    // a later level.
    if (m_scoreNode) m_scoreNode->setScore(AA2Manager::getInstance()->getScoreBeforeCurGK());

    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    addGuide(engine::Vec2(win.width / 2, win.height * kGuideHeightFraction), kGuideFontSize);
    startNewTurn();
    return true;
}

void AA2GameLayer::onEnter() {
    GameLayerBase::onEnter();
    m_touchListener = addOwnTouchListener(this, &AA2GameLayer::onTouchBegan);
}

void AA2GameLayer::onExit() {
    GameLayerBase::onExit();
    // Removes every listener of this layer, so entering again registers a single one and a tap is
    // not handled twice.
    m_eventDispatcher->removeEventListenersForTarget(this);
    m_touchListener.reset();
}

bool AA2GameLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    if (!m_touchEnabled) return false;
    if (GuideNode::s_showing) engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
    MusicManager::getInstance()->playEffect(EFFECT_KICK, false);
    // One throw at a time: further taps are ignored until enableTouch is called.
    m_touchEnabled = false;
    if (m_roleGroup) m_roleGroup->flyFirstRole();
    return true;
}

void AA2GameLayer::startNewTurn() {
    m_circleNode->startNewTurn();
    m_roleGroup->startNewTurn();
}

void AA2GameLayer::endCurTurn() {
    // The level must advance before the circle shrinks, because the end of the shrinking starts
    // the next turn, which has to find the new level in place.
    AA2Manager::getInstance()->gotoNextGK();
    m_circleNode->endCurTurn();
}

void AA2GameLayer::stopGame() { m_touchEnabled = false; }

void AA2GameLayer::enableTouch() { m_touchEnabled = true; }
