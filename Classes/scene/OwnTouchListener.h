// The touch listener of a node that handles its own touches: one-by-one, swallowing, at the node's
// scene-graph priority, forwarding to member functions of the node. Every game registers its touch
// listener through it, so the kit's pause finds a held touch where it always is (see GameLayerBase).
#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"

// Replaces the touch listener the node had (entering again must not hear every touch twice); its other
// listeners stay. `began` answers whether the node claims the touch; `moved` and `ended` may be left out.
// A touch the platform cancels ends for the node like a lift. Returns the listener, registered.
template <class T, class Began, class Moved = std::nullptr_t, class Ended = std::nullptr_t>
engine::EventListenerTouchOneByOne* addOwnTouchListener(T* node, Began began, Moved moved = nullptr,
                                                        Ended ended = nullptr) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (engine::EventListener* old : dispatcher->listenersForTarget(node)) {
        if (old->getType() == engine::EventListener::Type::TOUCH_ONE_BY_ONE) dispatcher->removeEventListener(old);
    }
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [node, began](engine::Touch* touch, engine::Event* event) {
        return (node->*began)(touch, event);
    };
    if constexpr (!std::is_null_pointer_v<Moved>) {
        listener->onTouchMoved = [node, moved](engine::Touch* touch, engine::Event* event) {
            (node->*moved)(touch, event);
        };
    }
    if constexpr (!std::is_null_pointer_v<Ended>) {
        listener->onTouchEnded = [node, ended](engine::Touch* touch, engine::Event* event) {
            (node->*ended)(touch, event);
        };
        listener->onTouchCancelled = listener->onTouchEnded;
    }
    dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}

// The node's own onTouchBegan, onTouchMoved and onTouchEnded.
template <class T>
engine::EventListenerTouchOneByOne* addOwnTouchListener(T* node) {
    return addOwnTouchListener(node, &T::onTouchBegan, &T::onTouchMoved, &T::onTouchEnded);
}
