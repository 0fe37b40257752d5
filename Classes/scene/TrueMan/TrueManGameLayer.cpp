// The knife-dodging game.
#include "scene/OwnTouchListener.h"
#include "scene/TrueMan/TrueManGameLayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "GlobalData.h"
#include "MusicManager.h"
#include "Notifications.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/NotificationCenter.h"
#include "scene/GuideNode.h"
#include "scene/TimeLabel.h"
#include "scene/TrueMan/TMBmobSprite.h"
#include "scene/TrueMan/TMBmobSpriteManager.h"
#include "scene/TrueMan/TMRunner.h"

namespace {

// The band leaves this many units free at the top and the bottom of a window this many units wide.
constexpr float kBandMarginUnits = 50;
constexpr float kBandReferenceWidth = 320;
// Knives and the figure cross the band's diagonal in this many seconds.
constexpr float kDiagonalCrossingSeconds = 5;
constexpr const char* kKnifeAtlas = "1.pvr.ccz";
constexpr unsigned kKnifeBatchCapacity = 29;
constexpr float kClockTopOffset = 90;
constexpr engine::Color3B kClockColour{65, 59, 71};
constexpr float kGuideBelowTopLine = 200;
constexpr float kGuideFontSize = 60;
// One less than the first wave: every wave adds one knife.
constexpr int kWaveSizeBeforeFirst = 9;
constexpr int kLargestWave = 20;
constexpr float kWaveInterval = 3.0f;
// A move of the finger this far from where it went down is a swipe.
constexpr float kSwipeDistance = 10;
constexpr float kGameOverDelay = 0;

}  // namespace

TrueManGameLayer* TrueManGameLayer::instance = nullptr;

TrueManGameLayer::~TrueManGameLayer() {
    if (instance == this) instance = nullptr;
}

TrueManGameLayer* TrueManGameLayer::shareTrueManGameLayer() { return instance; }

engine::Size TrueManGameLayer::windowSize() { return engine::Director::getInstance()->getVisibleSize(); }

float TrueManGameLayer::bandMargin() { return kBandMarginUnits * windowSize().width / kBandReferenceWidth; }

float TrueManGameLayer::bandDiagonal() {
    const engine::Size win = windowSize();
    return std::hypot(win.width, win.height - 2 * bandMargin());
}

float TrueManGameLayer::speed() { return bandDiagonal() / kDiagonalCrossingSeconds; }

bool TrueManGameLayer::init() {
    if (!GameLayerBase::init()) return false;
    instance = this;
    m_stopped = false;
    addGameBackground();

    const engine::Size win = windowSize();
    const float m = bandMargin();
    addClipArea(m, nullptr);

    m_runner = TMRunner::create();
    if (!m_runner) return false;
    m_clipNode->addChild(m_runner);

    m_knifeBatch = engine::SpriteBatchNode::create(kKnifeAtlas, kKnifeBatchCapacity);
    if (!m_knifeBatch) return false;
    m_clipNode->addChild(m_knifeBatch);

    addBottomLine(m);
    addTopLine(m);

    m_timeLabel = TimeLabel::create();
    if (!m_timeLabel) return false;
    m_timeLabel->setPosition(engine::Vec2(win.width / 2, win.height - kClockTopOffset));
    addChild(m_timeLabel);
    m_timeLabel->setColor(kClockColour);

    addGuide(engine::Vec2(win.width / 2, win.height - m - kGuideBelowTopLine), kGuideFontSize);
    return true;
}

void TrueManGameLayer::onEnter() {
    // The base's entering step gives this game the back key that pauses every game.
    GameLayerBase::onEnter();
    addOwnTouchListener(this, &TrueManGameLayer::onTouchBegan, &TrueManGameLayer::onTouchMoved,
                        &TrueManGameLayer::onTouchEnded);
}

void TrueManGameLayer::onExit() {
    GameLayerBase::onExit();
    m_eventDispatcher->removeEventListenersForTarget(this);
}

void TrueManGameLayer::cleanup() {
    // The pool outlives this game: a knife left live here would never be taken again, so every knife still
    // in flight (or frozen by the hit) is freed for the next game.
    if (m_knifeBatch) {
        const std::vector<engine::RefPtr<engine::Node>> children(m_knifeBatch->getChildren().begin(),
                                                                 m_knifeBatch->getChildren().end());
        for (const auto& child : children) {
            auto* knife = dynamic_cast<TMBmobSprite*>(child.get());
            if (knife && knife->getStatus() == CatchObject::kLive) knife->setDead();
        }
    }
    GameLayerBase::cleanup();
}

bool TrueManGameLayer::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    if (m_stopped) return false;
    if (GuideNode::s_showing) {
        engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
        startRun();
    }
    touchBegan(touch, event);
    MusicManager::getInstance()->playEffect(EFFECT_KICK, false);
    m_touchStart = touch->getLocation();
    m_swipeArmed = true;
    return true;
}

void TrueManGameLayer::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    touchMoved(touch, event);
    const engine::Vec2 location = touch->getLocation();
    if (m_swipeArmed && location.distance(m_touchStart) >= kSwipeDistance) moveWithEndPoint(location);
}

void TrueManGameLayer::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    touchEnded(touch, event);
    if (m_swipeArmed) moveWithEndPoint(touch->getLocation());
}

void TrueManGameLayer::startRun() {
    m_timeLabel->startCount();
    m_waveSize = kWaveSizeBeforeFirst;
    generateBmobSpirteGroup(0);
    schedule(&TrueManGameLayer::generateBmobSpirteGroup, kWaveInterval);
    schedule(&TrueManGameLayer::checkCollisioin,
             static_cast<float>(engine::Director::getInstance()->getAnimationInterval()));
}

void TrueManGameLayer::generateBmobSpirteGroup(float) {
    m_waveSize = std::min(m_waveSize + 1, kLargestWave);
    TMBmobSpriteManager* pool = TMBmobSpriteManager::getInstance();
    for (int i = 0; i < m_waveSize; ++i) {
        TMBmobSprite* knife = pool->newCatchObject(TMBmobSpriteManager::kKnifeType);
        if (!knife) continue;
        m_knifeBatch->addChild(knife);
        knife->setLive();
        knife->moveToTarget();
    }
}

void TrueManGameLayer::checkCollisioin(float) {
    const engine::Rect figure = m_runner->getWorldBoundBox();
    for (engine::Node* child : m_knifeBatch->getChildren()) {
        auto* knife = dynamic_cast<TMBmobSprite*>(child);
        if (!knife || knife->getStatus() != CatchObject::kLive) continue;
        if (!knife->getWorldBoundBox().intersectsRect(figure)) continue;
        MusicManager::getInstance()->playEffect(EFFECT_HIT, false);
        stop();
        const engine::Vec2 away = m_runner->getWorldPosition() - knife->getWorldPosition();
        m_runner->runDead(std::atan2(away.y, away.x));
        return;
    }
}

void TrueManGameLayer::moveWithEndPoint(const engine::Vec2& end) {
    // The sectors of the swipe's angle, [7pi/4, pi/4) right, [pi/4, 3pi/4) up, [3pi/4, 5pi/4) left and
    // [5pi/4, 7pi/4) down, decided on the vector itself so that exact diagonals fall on the side they
    // belong to whatever the rounding of an angle; a swipe of no length counts as angle 0.
    const engine::Vec2 swipe = end - m_touchStart;
    const float dx = swipe.x;
    const float dy = swipe.y;
    const engine::Vec2 p = m_runner->getPosition();
    const engine::Size half = m_runner->getFactSize(false) * 0.5f;
    const engine::Size win = windowSize();
    const float m = bandMargin();
    engine::Vec2 d;
    if (dy > 0 && -dy < dx && dx <= dy) {
        m_runner->runUp();
        d = engine::Vec2(0, win.height - m - half.height - p.y);
    } else if (dx < 0 && dx < dy && dy <= -dx) {
        m_runner->runLeft();
        d = engine::Vec2(half.width - p.x, 0);
    } else if (dy < 0 && dy <= dx && dx < -dy) {
        m_runner->runDown();
        d = engine::Vec2(0, m + half.height - p.y);
    } else {
        m_runner->runRight();
        d = engine::Vec2(win.width - half.width - p.x, 0);
    }
    const float seconds = d.length() / speed();
    m_runner->stopActionByTag(GLSPrite::kMovementTag);
    engine::Action* walk = engine::MoveBy::create(seconds, d);
    walk->setTag(GLSPrite::kMovementTag);
    m_runner->runAction(walk);
    m_swipeArmed = false;
}

void TrueManGameLayer::stop() {
    m_stopped = true;
    m_timeLabel->stopCount();
    GlobalData::getInstance()->m_lastTime = m_timeLabel->getTimeString();
    // Leaving the scene pauses every knife's flight and spin where it is.
    m_knifeBatch->onExit();
    unscheduleAllCallbacks();
    m_eventDispatcher->removeEventListenersForTarget(this);
}

void TrueManGameLayer::gameover() {
    if (m_leaving) return;
    m_leaving = true;
    m_runner->onExit();
    runAction(engine::Sequence::create(engine::DelayTime::create(0), engine::CallFunc::create([this] {
                                           unscheduleAllCallbacks();
                                           gotoGameoverLayer(kGameOverDelay);
                                       })));
}
