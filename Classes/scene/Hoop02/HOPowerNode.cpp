// The power ring of the hoops 2 game.
#include "scene/Hoop02/HOPowerNode.h"

#include <cstddef>

#include "MusicManager.h"
#include "Notifications.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/ProgressFromTo.h"
#include "scene/Global/ActionUtil.h"
#include "scene/GuideNode.h"
#include "scene/Hoop02/HORoleSprite.h"
#include "scene/Hoop02/Hoop2GameLayer.h"
#include "scene/OwnTouchListener.h"

namespace {

constexpr const char* kRingPicture = "jf_circle.png";
constexpr float kRingHeight = 180;
constexpr float kStandingXPerWidth = 0.15f;
constexpr double kGroundPerHeight = 0.35;
constexpr double kStandingAboveGround = 60;
// The ring fills in 0.3 s of the world's half-window-a-second scale: 0.6 s.
constexpr float kWorldSpeedPerWidth = 0.5f;
constexpr float kChargeShare = 0.3f;
constexpr float kChargeEaseRate = 2;
constexpr float kFullPercentage = 100;
constexpr float kKickInterval = 0.05f;
constexpr float kPreviewInterval = 0.02f;
constexpr float kLeastPower = 0.05f;
// The preview is as wide as the world moves during a full-power jump and as high as its rise.
constexpr float kRiseSecondsTimesWidth = 1296;
constexpr double kJumpBelowTop = 120;
constexpr float kDashRadius = 1;
constexpr engine::Color4F kDashColour{65 / 255.0f, 59 / 255.0f, 71 / 255.0f, 1};

// Null while no game layer is live, so callers test the result before using it.
HORoleSprite* figure() {
    Hoop2GameLayer* layer = Hoop2GameLayer::shareHoop2GameLayer();
    return layer ? layer->getRoleSprite() : nullptr;
}

// A missing layer counts as stopped, so touches are refused before the layer exists and after it
// has gone.
bool gameStopped() {
    Hoop2GameLayer* layer = Hoop2GameLayer::shareHoop2GameLayer();
    return !layer || layer->getStopGame();
}

}  // namespace

bool HOPowerNode::init() {
    m_canTouch = true;
    m_firstTouch = true;
    engine::Sprite* picture = engine::Sprite::create(kRingPicture);
    if (!picture) return false;
    m_ring = engine::ProgressTimer::create(picture);
    m_ring->setType(engine::ProgressTimer::Type::RADIAL);
    addChild(m_ring);
    m_ring->setPercentage(0);
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    m_ring->setPosition(engine::Vec2(kStandingXPerWidth * win.width,
                                     static_cast<float>(kGroundPerHeight * win.height + kStandingAboveGround)));
    // Scales the picture to 180 units high whatever its own size: one 360 high gets scale 0.5. An
    // empty picture keeps its scale, which avoids a division by zero.
    const float imageHeight = picture->getContentSize().height;
    if (imageHeight > 0) m_ring->setScale(kRingHeight / imageHeight);
    return true;
}

void HOPowerNode::onEnter() {
    engine::Node::onEnter();
    addOwnTouchListener(this, &HOPowerNode::touchBegan, &HOPowerNode::touchMoved, &HOPowerNode::touchEnded);
}

void HOPowerNode::onExit() {
    engine::Node::onExit();
    m_eventDispatcher->removeEventListenersForTarget(this);
}

// Starts a charge: the ring fills by an action, the kick sound repeats on a timer, and touchEnded
// later reads how far the ring came. A refused touch changes nothing.
bool HOPowerNode::touchBegan(engine::Touch* touch, engine::Event*) {
    if (!m_canTouch || gameStopped()) return false;
    if (GuideNode::s_showing) engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
    // The jump preview belongs to the first accepted touch alone; later charges show just the
    // ring.
    if (m_firstTouch) startDrawPar();
    m_firstTouch = false;
    m_touchLocation = touch->getLocation();
    m_charging = true;

    // The world position is used as a local one, which agrees only while this node sits unmoved
    // and unscaled at the world's origin.
    if (HORoleSprite* role = figure()) m_ring->setPosition(role->getWorldPosition());
    m_ring->setVisible(true);
    m_ring->setPercentage(0);
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    // The width cancels out, so charging takes 0.3 / 0.5 = 0.6 s on any window.
    const float chargeSeconds = width / (kWorldSpeedPerWidth * width) * kChargeShare;
    // The ease fills the ring quickly at first and slower towards the end. Once it is full, the
    // callback ends the redrawing, and the last preview stays up until the release. The kick sound
    // goes on until then too.
    m_ring->runAction(engine::Sequence::create({
        engine::EaseOut::create(engine::ProgressFromTo::create(chargeSeconds, 0, kFullPercentage), kChargeEaseRate),
        engine::CallFunc::create([this] { unschedule(&HOPowerNode::drawParUpdate); }),
    }));
    schedule(&HOPowerNode::updateSound, kKickInterval);
    return true;
}

void HOPowerNode::touchMoved(engine::Touch*, engine::Event*) {}

// Turns the charge into a jump. Further touches are refused until setCanTouch(true) is called from
// outside this class.
void HOPowerNode::touchEnded(engine::Touch*, engine::Event*) {
    if (gameStopped() || !m_charging) return;
    m_charging = false;
    stopDrawPar();
    // Stopping the action freezes the percentage, which is read below; it also drops the pending
    // callback of the sequence.
    m_ring->stopAllActions();
    m_ring->setVisible(false);
    unschedule(&HOPowerNode::updateSound);
    m_canTouch = false;
    float power = m_ring->getPercentage() / kFullPercentage;
    engine::log(":percent:%f factPercent:%f", static_cast<double>(power), static_cast<double>(power));
    // A short tap still jumps: a ring at 3 % gives 0.05, while one at 50 % gives 0.5.
    if (power <= kLeastPower) power = kLeastPower;
    if (HORoleSprite* role = figure()) role->jump(power);
}

// Ends a charge without a jump; dropping all callbacks silences the kick sound and stops the
// preview's redrawing together.
void HOPowerNode::stopGame() {
    m_ring->stopAllActions();
    m_ring->setVisible(false);
    unscheduleAllCallbacks();
}

void HOPowerNode::updateSound(float) { MusicManager::getInstance()->playEffect(EFFECT_KICK, false); }

void HOPowerNode::startDrawPar() { schedule(&HOPowerNode::drawParUpdate, kPreviewInterval); }

void HOPowerNode::stopDrawPar() {
    unschedule(&HOPowerNode::drawParUpdate);
    removePreview();
}

void HOPowerNode::removePreview() {
    if (getChildByTag(kPreviewTag)) removeChildByTag(kPreviewTag, true);
}

// Redraws the preview for the ring's present charge. On a window 1920 high the full rise is 1920 -
// 672 - 120 = 1128; the width passed on is 1296 on any window, since the window's width cancels
// out.
void HOPowerNode::drawParUpdate(float) {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    const auto height = static_cast<float>(win.height - kGroundPerHeight * win.height - kJumpBelowTop);
    drawPar(ActionUtil::getInstance()->getParaTrack(m_ring->getPercentage() / kFullPercentage,
                                                    kRiseSecondsTimesWidth / win.width * win.width, height));
}

// Replaces the old preview, so at most one hangs under kPreviewTag. Null points just clear it.
void HOPowerNode::drawPar(const engine::PointArray* points) {
    removePreview();
    if (!points) return;
    engine::DrawNode* preview = engine::DrawNode::create();
    if (HORoleSprite* role = figure()) preview->setPosition(role->getWorldPosition());
    addChild(preview, 0, kPreviewTag);
    const std::size_t count = points->count();
    // Takes the points in pairs to make dashes: 0-1 and 2-3 are drawn, 1-2 stays a gap, and an odd
    // last point is left out. Writing i + 1 < count keeps an empty array from wrapping the
    // unsigned count below zero.
    for (std::size_t i = 0; i + 1 < count; i += 2) {
        preview->drawSegment(points->getControlPointAtIndex(static_cast<std::ptrdiff_t>(i)),
                             points->getControlPointAtIndex(static_cast<std::ptrdiff_t>(i + 1)), kDashRadius,
                             kDashColour);
    }
}
