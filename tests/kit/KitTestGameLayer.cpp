// The kit's test game.
#include "KitTestGameLayer.h"

#include "GlobalData.h"
#include "MusicManager.h"
#include "Notifications.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/NotificationCenter.h"
#include "scene/GuideNode.h"
#include "scene/ScoreNode.h"

// A small playable layer that takes the base game layer from its guide to the game-over switch.
// init builds the figure, clock, score node and guide, but nothing counts yet. The first touch
// removes the guide and starts everything; later touches score, until fail stops the counters and
// hands over the result. m_playing separates these phases, and instance points to the layer
// initialised last.
KitTestGameLayer* KitTestGameLayer::instance = nullptr;

KitTestGameLayer::~KitTestGameLayer() {
    // A newer layer may have registered itself before this one is destroyed, so only the layer's
    // own entry is cleared.
    if (instance == this) instance = nullptr;
}

bool KitTestGameLayer::init() {
    if (!GameLayerBase::init()) return false;
    instance = this;
    addGameBackground();
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();

    m_role = GLRoleSprite::create(ANIM_STAND, 300, 1);
    m_role->setPosition(engine::Vec2(win.width / 2, 400));
    addChild(m_role, 1);
    m_role->glRunStandAnim();

    m_clock = TimeLabel::create();
    m_clock->setPosition(engine::Vec2(win.width / 2, win.height - 200));
    addChild(m_clock, 1);

    addScoreNode();
    // The score node exists only after addScoreNode, so the sound has to be set after it.
    getNewScoreNode()->setSoundId(EFFECT_SCORE);
    addGuide(engine::Vec2(win.width / 2, win.height / 2), 60);
    startSpeedUp(1.5f, 120);
    return true;
}

void KitTestGameLayer::onEnter() {
    GameLayerBase::onEnter();
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { touchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { touchEnded(touch, event); };
    // A listener is registered on each entry, which pairs with the base's exit dropping it.
    m_eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
}

void KitTestGameLayer::onExit() {
    // The base's exit drops this layer's touch listener with its back key.
    GameLayerBase::onExit();
}

bool KitTestGameLayer::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    // The touch that removes the guide starts the game and scores nothing; only later ones reach
    // the branch that adds a point.
    if (GuideNode::s_showing) {
        engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
        m_playing = true;
        getNewScoreNode()->startUpdate(1, 0.5f);
        m_clock->startCount();
        m_role->glRunRunAnim(false);
    } else if (m_playing) {
        getNewScoreNode()->addScore(1);
    }
    return touchBegan(touch, event);
}

void KitTestGameLayer::fail() {
    // Failing before the start or a second time does nothing, so the game-over switch is requested
    // once per game.
    if (!m_playing) return;
    m_playing = false;
    getNewScoreNode()->stopUpdate();
    m_clock->stopCount();
    // The clock is stopped first, so the stored time is the final one.
    GlobalData::getInstance()->m_lastTime = m_clock->getTimeString();
    m_role->glRunDropAction(1.0f, engine::Vec2(m_role->getPositionX(), 100), nullptr, true);
    gotoGameOverLayerNew(0.5f);
}
