// The touch listener of a node that handles its own touches: one-by-one, swallowing, at the node's
// scene-graph priority, forwarding to the node's onTouchBegan, onTouchMoved and onTouchEnded.
#pragma once

#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"

// Replaces any listener the node had, so that entering twice does not hear every touch twice.
template <class T>
void addOwnTouchListener(T* node) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->removeEventListenersForTarget(node);
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [node](engine::Touch* touch, engine::Event* event) {
        return node->onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [node](engine::Touch* touch, engine::Event* event) { node->onTouchMoved(touch, event); };
    listener->onTouchEnded = [node](engine::Touch* touch, engine::Event* event) { node->onTouchEnded(touch, event); };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
}
