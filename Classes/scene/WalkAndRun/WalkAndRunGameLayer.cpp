// The walk and run game.
#include "scene/OwnTouchListener.h"
#include "scene/WalkAndRun/WalkAndRunGameLayer.h"

#include "MusicManager.h"
#include "Notifications.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/NotificationCenter.h"
#include "scene/Global/GLLandscapeView.h"
#include "scene/GuideNode.h"
#include "scene/WalkAndRun/WABallGroup.h"
#include "scene/WalkAndRun/WADimensions.h"
#include "scene/WalkAndRun/WARoleSprite.h"

namespace {

// Seconds between step sounds while running. Two sounds take turns, so the same one comes back
// every 0.3 s.
constexpr float kStepInterval = 0.15f;
constexpr float kGuideFontSize = 60;

}  // namespace

WalkAndRunGameLayer* WalkAndRunGameLayer::instance = nullptr;
bool WalkAndRunGameLayer::s_stepToggle = false;

WalkAndRunGameLayer::~WalkAndRunGameLayer() {
    // Cleared only if it still points here: when another layer's init() has already taken over the
    // pointer, destroying this one must not wipe it.
    if (instance == this) instance = nullptr;
}

WalkAndRunGameLayer* WalkAndRunGameLayer::shareWalkAndRunGameLayer() { return instance; }

bool WalkAndRunGameLayer::init() {
    GameLayerBase::init();
    // Set before the children exist, so during the rest of init() the shared layer can be reached
    // while its getters may still return null.
    instance = this;
    m_stopped = false;
    addGameBackground();
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    // One height serves both the bottom line and the landscape's bottom view, which keeps the two
    // aligned.
    const float ground = win.height * wa::kGroundShare;
    addBottomLine(ground);

    m_landscapeView = GLLandscapeView::create(0, ScrollImage::DIRECTION_HORIZONTAL, false);
    if (!m_landscapeView) return false;
    addChild(m_landscapeView);
    m_landscapeView->addStarView();
    m_landscapeView->addCloudView();
    m_landscapeView->addBottomView(ground);

    // The balls draw over the figure.
    m_roleSprite = WARoleSprite::create();
    m_ballGroup = WABallGroup::create();
    if (!m_roleSprite || !m_ballGroup) return false;
    addChild(m_roleSprite);
    addChild(m_ballGroup);

    // The game opens in the state touchEnded() returns to: walk animation, no step sounds, walking
    // speed.
    m_roleSprite->glRunWalkAnim(false);
    startWalkStepSound();
    m_landscapeView->runWithVelocity(wa::kWalkSpeed);

    addScoreNode();
    addGuide(engine::Vec2(win.width / 2, win.height * 3 / 4), kGuideFontSize);
    return true;
}

void WalkAndRunGameLayer::onEnter() {
    GameLayerBase::onEnter();
    addOwnTouchListener(this, &WalkAndRunGameLayer::touchBegan, &WalkAndRunGameLayer::touchMoved,
                        &WalkAndRunGameLayer::touchEnded);
}

void WalkAndRunGameLayer::onExit() {
    GameLayerBase::onExit();
    m_eventDispatcher->removeEventListenersForTarget(this);
}

bool WalkAndRunGameLayer::touchBegan(engine::Touch*, engine::Event*) {
    if (m_stopped) return false;
    // The touch that dismisses the guide also starts the collision checks, then carries on below
    // and makes the figure run like any other touch.
    if (GuideNode::s_showing) {
        engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
        startGame();
    }
    m_roleSprite->glRunRunAnim(false);
    m_ballGroup->runRun();
    startRunSteSound();
    m_landscapeView->runWithVelocity(wa::kRunSpeed);
    return true;
}

void WalkAndRunGameLayer::touchMoved(engine::Touch*, engine::Event*) {}

void WalkAndRunGameLayer::touchEnded(engine::Touch*, engine::Event*) {
    // A finger can still be down when stopGame() runs; without this check, lifting it would set
    // the landscape scrolling again.
    if (m_stopped) return;
    m_roleSprite->glRunWalkAnim(false);
    m_ballGroup->runWalk();
    startWalkStepSound();
    m_landscapeView->runWithVelocity(wa::kWalkSpeed);
}

void WalkAndRunGameLayer::startGame() { m_ballGroup->startGame(); }

void WalkAndRunGameLayer::stopGame() {
    m_stopped = true;
    stopStepSound();
    m_ballGroup->stopAllActions();
    m_landscapeView->stopAllActions();
    m_eventDispatcher->removeEventListenersForTarget(this);
}

void WalkAndRunGameLayer::startRunSteSound() {
    // Drops a timer left by an earlier touch, so a second finger going down starts the interval
    // afresh.
    stopStepSound();
    schedule(&WalkAndRunGameLayer::updateStepSound, kStepInterval);
}

// Walking is silent: switching to it only cancels the running timer.
void WalkAndRunGameLayer::startWalkStepSound() { stopStepSound(); }

void WalkAndRunGameLayer::stopStepSound() { unschedule(&WalkAndRunGameLayer::updateStepSound); }

void WalkAndRunGameLayer::updateStepSound(float) {
    // False plays the first sound, true the second. The flag outlives a run, so one that ended on
    // the first sound is followed by one opening with the second.
    if (!s_stepToggle) {
        MusicManager::getInstance()->playEffect(EFFECT_STEP1, false);
        s_stepToggle = true;
    } else {
        MusicManager::getInstance()->playEffect(EFFECT_STEP2, false);
        s_stepToggle = false;
    }
}
