// The touch receiver of the parkour game.
#include "scene/MrJump/MJPowerNode.h"

#include "Notifications.h"
#include "scene/GuideNode.h"
#include "scene/MrJump/MJRoleSprite.h"
#include "scene/MrJump/MrJumpGameLayer.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/NotificationCenter.h"

void MJPowerNode::onEnter() {
    engine::Node::onEnter();
    // Entering twice must not hear every touch twice.
    m_eventDispatcher->removeEventListenersForTarget(this);
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    m_eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
}

void MJPowerNode::onExit() {
    engine::Node::onExit();
    m_eventDispatcher->removeEventListenersForTarget(this);
}

bool MJPowerNode::onTouchBegan(engine::Touch*, engine::Event*) {
    MrJumpGameLayer* layer = MrJumpGameLayer::shareMrJumpGameLayer();
    if (!layer || layer->getGameOver()) return false;
    if (GuideNode::s_showing) engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
    if (MJRoleSprite* role = layer->getRoleSprite()) role->jump();
    return true;
}
