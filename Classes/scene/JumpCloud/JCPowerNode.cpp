// The touch input of the jump cloud game.
#include "scene/JumpCloud/JCPowerNode.h"

#include "Notifications.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "scene/GuideNode.h"
#include "scene/JumpCloud/JCJumper.h"
#include "scene/JumpCloud/JumpCloudGameLayer.h"
#include "scene/OwnTouchListener.h"

namespace {

constexpr const char* kRingPicture = "jf_circle.png";
const engine::Vec2 kRingPosition(0, 40);
constexpr float kRingScale = 2.5f;
// The time the figure's jump is given; the jump does not use it.
constexpr float kJumpPower = 0.5f;

}  // namespace

bool JCPowerNode::init() {
    engine::Sprite* picture = engine::Sprite::create(kRingPicture);
    if (!picture) return false;
    m_ring = engine::ProgressTimer::create(picture);
    m_ring->setType(engine::ProgressTimer::Type::RADIAL);
    m_ring->setPosition(kRingPosition);
    m_ring->setScale(kRingScale);
    m_ring->setPercentage(0);
    addChild(m_ring);
    m_canTouch = true;
    return true;
}

void JCPowerNode::onEnter() {
    engine::Node::onEnter();
    addOwnTouchListener(this);
}

void JCPowerNode::onExit() {
    engine::Node::onExit();
    m_eventDispatcher->removeEventListenersForTarget(this);
}

bool JCPowerNode::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (GuideNode::s_showing) engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
    JumpCloudGameLayer* layer = JumpCloudGameLayer::shareJumpCloudGameLayer();
    // After the end the figure takes no more jumps, also in the half second before the game-over screen.
    if (!m_canTouch || !layer || layer->isOver()) return false;
    m_touchLocation = touch->getLocation();
    const bool right = m_touchLocation.x > engine::Director::getInstance()->getVisibleSize().width / 2;
    if (JCJumper* jumper = layer->getJumper()) jumper->jump(kJumpPower, right);
    return true;
}
