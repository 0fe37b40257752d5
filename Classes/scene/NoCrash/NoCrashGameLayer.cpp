// The no crash game.
#include "scene/NoCrash/NoCrashGameLayer.h"

#include "GlobalData.h"
#include "MusicManager.h"
#include "Notifications.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/NotificationCenter.h"
#include "scene/NoCrash/NCGameBase.h"
#include "scene/ScoreNode.h"

namespace {

constexpr float kGuideFontSize = 60;
constexpr float kGameOverWait = 0.5f;
constexpr float kGameOverDelay = 0;
constexpr const char* kGameOverKey = "nocrash_gameover";

}  // namespace

NoCrashGameLayer* NoCrashGameLayer::instance = nullptr;

NoCrashGameLayer::~NoCrashGameLayer() {
    if (instance == this) instance = nullptr;
}

NoCrashGameLayer* NoCrashGameLayer::shareNoCrashGameLayer() { return instance; }

bool NoCrashGameLayer::init() {
    if (!GameLayerBase::init()) return false;
    instance = this;
    m_started = false;
    addGameBackground();

    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    m_leftHalf = NCGameBase::create(true);
    m_rightHalf = NCGameBase::create(true);
    if (!m_leftHalf || !m_rightHalf) return false;
    m_leftHalf->setPosition(engine::Vec2::ZERO);
    m_rightHalf->setPosition(engine::Vec2(win.width / 2, 0));
    addChild(m_leftHalf);
    addChild(m_rightHalf);

    // The kit's standard score node (dark grey, size 60, 90 below the top), with the score sound.
    addScoreNode();
    if (!m_scoreNode) return false;
    m_scoreNode->setSoundId(EFFECT_SCORE);

    addGuide(engine::Vec2(win.width / 2, win.height / 2), kGuideFontSize);
    return true;
}

void NoCrashGameLayer::onEnter() {
    GameLayerBase::onEnter();
    // A resume enters every node again: a game that has ended stays frozen and takes no touches.
    if (m_over) {
        freezeHalves();
        return;
    }
    if (m_touchListener) return;
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return touchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { touchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { touchEnded(touch, event); };
    m_eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    m_touchListener = listener;
}

void NoCrashGameLayer::onExit() {
    // The base's exit step removes this layer's listeners, the touch listener included. Only a touch's
    // beginning acts in this game, so a finger held through a pause holds nothing after the resume.
    GameLayerBase::onExit();
    m_touchListener = nullptr;
}

bool NoCrashGameLayer::touchBegan(engine::Touch* touch, engine::Event*) {
    if (m_over) return true;
    if (!m_started) {
        m_started = true;
        engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
        m_leftHalf->start();
        m_rightHalf->start();
        return true;
    }
    const float half = engine::Director::getInstance()->getVisibleSize().width / 2;
    (touch->getLocation().x < half ? m_leftHalf : m_rightHalf)->touchPoint();
    return true;
}

void NoCrashGameLayer::touchMoved(engine::Touch*, engine::Event*) {}

void NoCrashGameLayer::touchEnded(engine::Touch*, engine::Event*) {}

void NoCrashGameLayer::freezeHalves() {
    m_leftHalf->onExit();
    m_rightHalf->onExit();
}

void NoCrashGameLayer::gameover() {
    // Both halves check every frame, and several obstacles can meet a runner at once.
    if (m_over) return;
    m_over = true;
    freezeHalves();
    GlobalData::getInstance()->m_lastScore = m_scoreNode->getCurrentScore();
    scheduleOnce(
        [this](float) {
            unscheduleAllCallbacks();
            gotoGameoverLayer(kGameOverDelay);
        },
        kGameOverWait, kGameOverKey);
}
