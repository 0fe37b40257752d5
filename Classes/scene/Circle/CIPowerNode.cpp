// The power ring of the hoops game.
#include "scene/Circle/CIPowerNode.h"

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
#include "scene/Circle/CIJumpSprite.h"
#include "scene/Circle/CircleGameLayer.h"
#include "scene/GuideNode.h"
#include "scene/OwnTouchListener.h"

namespace {

// A hold fills the ring from 0 to 100 percent, and the release turns the percentage reached into
// the power of the figure's jump. During the first hold of the node's life a timer also redraws a
// dashed preview of the track that the current percentage would give. The charge runs as an action
// on the ring, while the sound and the preview run on this node's schedule, so the release has to
// end each of them separately. A release also bars further holds until setCanTouch(true) is
// called.
constexpr const char* kRingPicture = "jf_circle.png";
constexpr float kRingHeight = 180;
constexpr float kStandingX = 150;
constexpr float kGroundPerHeight = 0.35f;
constexpr float kStandingAboveGround = 60;
constexpr float kChargeSeconds = 1.5f;
constexpr float kChargeEaseRate = 2;
constexpr float kFullPercentage = 100;
constexpr float kKickInterval = 0.05f;
constexpr float kPreviewInterval = 0.02f;
constexpr float kLeastPower = 0.05f;
constexpr float kDashRadius = 1;
constexpr engine::Color4F kDashColour{65 / 255.0f, 59 / 255.0f, 71 / 255.0f, 1};

}  // namespace

// Set by init and cleared by the destructor.
CIPowerNode* CIPowerNode::instance = nullptr;

CIPowerNode::~CIPowerNode() {
    // A newer node may already have taken the slot, and its pointer must survive the death of the
    // older one.
    if (instance == this) instance = nullptr;
}

CIPowerNode* CIPowerNode::shareCIPowerNode() { return instance; }

bool CIPowerNode::init() {
    // Registered before the picture is loaded; if init then fails, the destructor clears the
    // pointer again.
    instance = this;
    m_canTouch = true;
    m_previewPending = true;
    engine::Sprite* picture = engine::Sprite::create(kRingPicture);
    if (!picture) return false;
    m_ring = engine::ProgressTimer::create(picture);
    m_ring->setType(engine::ProgressTimer::Type::RADIAL);
    addChild(m_ring);
    m_ring->setPercentage(0);
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    m_ring->setPosition(engine::Vec2(kStandingX, kGroundPerHeight * win.height + kStandingAboveGround));
    const float imageHeight = picture->getContentSize().height;
    // Brings the ring to 180 units high whatever the picture's size: a picture 360 high gets scale
    // 0.5. The check avoids a division by zero.
    if (imageHeight > 0) m_ring->setScale(kRingHeight / imageHeight);
    // Shown only while a hold charges it.
    m_ring->setVisible(false);
    return true;
}

void CIPowerNode::onEnter() {
    engine::Node::onEnter();
    addOwnTouchListener(this, &CIPowerNode::touchBegan, &CIPowerNode::touchMoved, &CIPowerNode::touchEnded);
}

void CIPowerNode::onExit() {
    engine::Node::onExit();
    // onEnter registers the touch listener at each entering, so leaving has to remove it or a
    // second entering would add another.
    m_eventDispatcher->removeEventListenersForTarget(this);
}

bool CIPowerNode::touchBegan(engine::Touch* touch, engine::Event*) {
    if (!m_canTouch) return false;
    if (GuideNode::s_showing) engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
    if (m_previewPending) startDrawPar();
    // The preview belongs to the first hold only; nothing in this class sets the flag again after
    // init.
    m_previewPending = false;
    m_touchStart = touch->getLocation();

    CircleGameLayer* layer = CircleGameLayer::shareCircleGameLayer();
    // A world position is used as a position inside this node, which matches only while the node
    // sits unscaled at the origin. drawPar relies on the same.
    if (layer && layer->getJumpSprite()) m_ring->setPosition(layer->getJumpSprite()->getWorldPosition());
    m_ring->setVisible(true);
    m_ring->setPercentage(0);
    // Easing out fills the ring quickly at first and slowly near the end. At full charge the
    // preview stops being redrawn but stays visible, and the kick sound goes on until the release.
    m_ring->runAction(engine::Sequence::create({
        engine::EaseOut::create(engine::ProgressFromTo::create(kChargeSeconds, 0, kFullPercentage), kChargeEaseRate),
        engine::CallFunc::create([this] { unschedule(&CIPowerNode::drawParUpdate); }),
    }));
    schedule(&CIPowerNode::updateSound, kKickInterval);
    return true;
}

void CIPowerNode::touchMoved(engine::Touch*, engine::Event*) {}

void CIPowerNode::touchEnded(engine::Touch*, engine::Event*) {
    stopDrawPar();
    m_ring->stopAllActions();
    m_ring->setVisible(false);
    unschedule(&CIPowerNode::updateSound);
    m_canTouch = false;
    // Stopping the ring's action leaves its percentage where it was, so it can still be read here;
    // the next hold resets it to 0.
    float power = m_ring->getPercentage() / kFullPercentage;
    engine::log(":percent:%f factPercent:%f", static_cast<double>(power), static_cast<double>(power));
    // The shortest tap still jumps: 2 percent gives 0.02, which is raised to 0.05.
    if (power <= kLeastPower) power = kLeastPower;
    CircleGameLayer* layer = CircleGameLayer::shareCircleGameLayer();
    if (layer && layer->getJumpSprite()) layer->getJumpSprite()->jump(power);
}

void CIPowerNode::updateSound(float) { MusicManager::getInstance()->playEffect(EFFECT_KICK, false); }

void CIPowerNode::startDrawPar() { schedule(&CIPowerNode::drawParUpdate, kPreviewInterval); }

void CIPowerNode::stopDrawPar() {
    unschedule(&CIPowerNode::drawParUpdate);
    removePreview();
}

void CIPowerNode::removePreview() {
    if (getChildByTag(kPreviewTag)) removeChildByTag(kPreviewTag, true);
}

void CIPowerNode::drawParUpdate(float) { drawPar(CIJumpSprite::getParaTrack(m_ring->getPercentage() / kFullPercentage)); }

void CIPowerNode::drawPar(const engine::PointArray* points) {
    // Each redraw replaces the node of the previous one, so at most one preview hangs under the
    // tag.
    removePreview();
    if (!points) return;
    engine::DrawNode* preview = engine::DrawNode::create();
    CircleGameLayer* layer = CircleGameLayer::shareCircleGameLayer();
    if (layer && layer->getJumpSprite()) preview->setPosition(layer->getJumpSprite()->getWorldPosition());
    addChild(preview, 0, kPreviewTag);
    // Every other piece of the track: a dashed line.
    const std::size_t count = points->count();
    // With 50 points the dashes join 0-1, 2-3 and so on up to 48-49, 25 in all. Writing i + 1 <
    // count instead of i < count - 1 keeps an empty track from wrapping the unsigned count.
    for (std::size_t i = 0; i + 1 < count; i += 2) {
        preview->drawSegment(points->getControlPointAtIndex(static_cast<std::ptrdiff_t>(i)),
                             points->getControlPointAtIndex(static_cast<std::ptrdiff_t>(i + 1)), kDashRadius,
                             kDashColour);
    }
}
