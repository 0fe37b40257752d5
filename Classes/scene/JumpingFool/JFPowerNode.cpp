// The touch receiver of the gap-jump game.
#include "scene/JumpingFool/JFPowerNode.h"

#include "Notifications.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/NotificationCenter.h"
#include "scene/GuideNode.h"
#include "scene/JumpingFool/JFJumper.h"
#include "scene/JumpingFool/JumpingFoolGameLayer.h"

void JFPowerNode::onEnter() {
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

void JFPowerNode::onExit() {
    engine::Node::onExit();
    m_eventDispatcher->removeEventListenersForTarget(this);
}

bool JFPowerNode::onTouchBegan(engine::Touch*, engine::Event*) {
    if (GuideNode::s_showing) engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
    JumpingFoolGameLayer* layer = JumpingFoolGameLayer::shareJumpingFoolGameLayer();
    if (JFJumper* jumper = layer ? layer->getJumper() : nullptr) jumper->jump();
    return true;
}
