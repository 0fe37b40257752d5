// The growing stick and the touch of the stick hero game.
#include "scene/OwnTouchListener.h"
#include "scene/StickHero/SHPowerNode.h"

#include "MusicManager.h"
#include "Notifications.h"
#include "scene/GuideNode.h"
#include "scene/StickHero/StickHeroGameLayer.h"
#include "scene/StickHero/SHStickNode.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/NotificationCenter.h"
#include "engine/ProgressFromTo.h"
#include "engine/Sprite.h"

namespace {

constexpr const char* kStickPicture = "sh_stage.png";
// A full bar is twice the room right of the first pillar, more than any far edge can need.
constexpr float kFullLengthPerRoom = 2;
constexpr float kGrowSeconds = 1.5f;
constexpr float kEmpty = 0;
constexpr float kFull = 100;
constexpr float kSoundInterval = 0.05f;

}  // namespace

bool SHPowerNode::init() {
    engine::Sprite* stick = engine::Sprite::create(kStickPicture);
    m_bar = engine::ProgressTimer::create(stick);
    if (!m_bar) return false;
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    const float pictureHeight = stick->getContentSize().height;
    m_bar->setType(engine::ProgressTimer::Type::BAR);
    // Stretches the picture to the full length: a window 747 wide leaves 500 right of the pillar,
    // so a full stick is 1000 long.
    m_bar->setScaleY(kFullLengthPerRoom * (win.width - SHStickNode::kFirstRightX) / pictureHeight);
    m_bar->setPosition(engine::Vec2(SHStickNode::kFirstRightX, SHStickNode::kTopPerHeight * win.height));
    m_bar->setAnchorPoint(engine::Vec2(0.5f, 0));
    // With the midpoint at the bottom and change only along the height, the bar fills upwards at
    // its full width.
    m_bar->setMidpoint(engine::Vec2(0, 0));
    m_bar->setBarChangeRate(engine::Vec2(0, 1));
    m_bar->setVisible(false);
    addChild(m_bar);
    m_bar->setPercentage(kEmpty);
    m_canTouch = true;
    return true;
}

void SHPowerNode::onEnter() {
    engine::Node::onEnter();
    addOwnTouchListener(this, &SHPowerNode::touchBegan, &SHPowerNode::touchMoved, &SHPowerNode::touchEnded);
}

void SHPowerNode::onExit() {
    m_eventDispatcher->removeEventListenersForTarget(this);
    engine::Node::onExit();
}

bool SHPowerNode::touchBegan(engine::Touch* touch, engine::Event*) {
    // Comes before the test below, so that a touch removes the guide even when no stick may grow.
    if (GuideNode::s_showing) engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
    // While one finger grows the stick, a second one is turned away and can't restart the bar.
    if (!m_canTouch || m_activeTouchId != kNoTouch) return false;
    m_activeTouchId = touch->getId();
    m_bar->setVisible(true);
    m_bar->setPercentage(kEmpty);
    m_bar->runAction(engine::ProgressFromTo::create(kGrowSeconds, kEmpty, kFull));
    // The timer runs until the release, so the kicks go on after the bar is full at 1.5 s.
    schedule(&SHPowerNode::updateSound, kSoundInterval);
    return true;
}

void SHPowerNode::touchMoved(engine::Touch*, engine::Event*) {}

// Doesn't look at m_canTouch, so a stick already growing can still be dropped after new touches
// are switched off.
void SHPowerNode::touchEnded(engine::Touch* touch, engine::Event*) {
    if (touch->getId() != m_activeTouchId) return;
    m_activeTouchId = kNoTouch;
    unschedule(&SHPowerNode::updateSound);
    // Stopping the action freezes the percentage that the length is read from; hiding the bar
    // leaves it unchanged.
    m_bar->stopAllActions();
    m_bar->setVisible(false);
    const float length = getStickLength();
    if (StickHeroGameLayer* layer = StickHeroGameLayer::shareStickHeroGameLayer()) layer->walkToNextStick(length);
}

// The filled share of the stretched picture's height: with a full length of 1000, a release after
// 0.75 s finds the bar at 50 percent and gives 500.
float SHPowerNode::getStickLength() const {
    return m_bar->getContentSize().height * m_bar->getScaleY() * m_bar->getPercentage() / kFull;
}

void SHPowerNode::updateSound(float) { MusicManager::getInstance()->playEffect(EFFECT_KICK, false); }
