// Event dispatcher: listeners by kind, ordered on each dispatch; changes during a dispatch are deferred.
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <unordered_set>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {

// Delivers key, custom and touch events to registered listeners. Each dispatch takes a fresh list
// from Impl::ordered that holds references, so callbacks may add or remove listeners while it
// runs. As long as the dispatching count is above zero, additions wait in toAdd and removals leave
// a stale entry behind; purge settles both once the count is back at zero. The touches map ties
// the phases of a touch together by giving a finger one Touch object until it lifts, and
// one-by-one listeners remember which of those objects they claimed when the touch began.
void Touch::setTouchInfo(int id, const Vec2& location) {
    m_id = id;
    m_previousLocation = m_location;
    m_location = location;
}

void Touch::startAt(int id, const Vec2& location) {
    m_id = id;
    // All three positions start equal, so a new touch shows no movement until its first
    // setTouchInfo.
    m_location = m_previousLocation = m_startLocation = location;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    l->autorelease();
    return l;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    auto* l = new EventListenerTouchAllAtOnce();
    l->autorelease();
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard();
    l->autorelease();
    return l;
}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    auto* l = new EventListenerCustom(eventName);
    l->onCustomEvent = std::move(callback);
    l->autorelease();
    return l;
}

struct EventDispatcher::Impl {
    // Every registered listener, in the order it was added.
    std::vector<RefPtr<EventListener>> listeners;
    // Registered during a dispatch and not yet in listeners. Code that must reach every registered
    // listener has to look at both lists.
    std::vector<RefPtr<EventListener>> toAdd;
    // An index of plain pointers; the references are in listeners and toAdd. A node's entry is
    // erased with its last listener, so hasListenersFor can simply test for the key.
    std::unordered_map<const Node*, std::vector<EventListener*>> byNode;
    // Fingers now down, by touch id. An id found here cannot begin again until forget removes it.
    std::unordered_map<int, RefPtr<Touch>> touches;
    // A depth and not a flag, because a callback may dispatch another event; the lists are settled
    // only when the outermost dispatch is done.
    int dispatching = 0;
    // Set when listeners may hold unregistered entries, so that purge can skip the scan otherwise.
    bool dirty = false;

    void add(EventListener* listener) {
        listener->setRegistered(true);
        if (Node* node = listener->getAssociatedNode()) byNode[node].push_back(listener);
        if (dispatching > 0) {
            // Removed earlier in this dispatch and added again: drop the stale place so that the purge
            // does not list it twice. Dispatches call from their own copies, so this is safe here.
            std::erase_if(listeners, [listener](const RefPtr<EventListener>& l) { return l.get() == listener; });
            toAdd.emplace_back(listener);
        } else {
            listeners.emplace_back(listener);
        }
    }

    void remove(EventListener* listener) {
        if (!listener->isRegistered()) return;
        // The flag takes effect at once: callable refuses this listener from now on, even if a
        // running dispatch still has it in its ordered copy.
        listener->setRegistered(false);
        if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
            // A listener added again later must not take the moves of a touch it claimed before.
            static_cast<EventListenerTouchOneByOne*>(listener)->m_claimedTouches.clear();
        }
        if (Node* node = listener->getAssociatedNode()) {
            auto it = byNode.find(node);
            if (it != byNode.end()) {
                std::erase(it->second, listener);
                if (it->second.empty()) byNode.erase(it);
            }
        }
        dirty = true;
        // During a dispatch the entry stays in the list, and the purge at the end of the outermost
        // dispatch takes it out.
        if (dispatching == 0) purge();
    }

    void purge() {
        if (dispatching > 0) return;
        for (auto& l : toAdd) {
            // A listener added and then removed within the same dispatch is unregistered by now
            // and is dropped here.
            if (l->isRegistered()) listeners.push_back(l);
        }
        toAdd.clear();
        if (dirty) {
            std::erase_if(listeners, [](const RefPtr<EventListener>& l) { return !l->isRegistered(); });
            dirty = false;
        }
    }

    // Listeners of one id in calling order: fixed priorities below 0, scene graph (topmost first), above 0.
    std::vector<RefPtr<EventListener>> ordered(const std::string& id) {
        // The result holds its own references, so a listener that is removed while the caller
        // walks it stays valid. Disabled and paused listeners are included; the dispatch loops
        // filter them through callable just before each call.
        std::vector<RefPtr<EventListener>> negative, graph, positive;
        for (auto& l : listeners) {
            if (!l->isRegistered() || l->getListenerID() != id) continue;
            if (l->getAssociatedNode()) {
                graph.push_back(l);
            } else if (l->getFixedPriority() < 0) {
                negative.push_back(l);
            } else {
                positive.push_back(l);
            }
        }
        auto byPriority = [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
            return a->getFixedPriority() < b->getFixedPriority();
        };
        // Lower numbers come first and stable sorting keeps equal priorities in the order they
        // were added. With priorities 2, -1, -5 and one scene-graph listener the calling order is
        // -5, -1, scene graph, 2.
        std::stable_sort(negative.begin(), negative.end(), byPriority);
        std::stable_sort(positive.begin(), positive.end(), byPriority);
        if (graph.size() > 1) {
            // Walking the whole scene is needed only when at least two scene-graph listeners must
            // be compared.
            std::unordered_map<const Node*, int> drawIndex;
            if (Scene* scene = Director::getInstance()->getRunningScene()) {
                int counter = 0;
                visitOrder(scene, drawIndex, counter);
            }
            auto index = [&drawIndex](const RefPtr<EventListener>& l) {
                auto it = drawIndex.find(l->getAssociatedNode());
                // A node outside the running scene has no draw index; -1 places its listener after
                // those of the scene's nodes.
                return it == drawIndex.end() ? -1 : it->second;
            };
            std::stable_sort(graph.begin(), graph.end(), [&](const RefPtr<EventListener>& a,
                                                             const RefPtr<EventListener>& b) {
                // A higher index means drawn later and so lying on top, which is why the order is
                // descending.
                return index(a) > index(b);
            });
        }
        std::vector<RefPtr<EventListener>> out;
        out.reserve(negative.size() + graph.size() + positive.size());
        out.insert(out.end(), negative.begin(), negative.end());
        out.insert(out.end(), graph.begin(), graph.end());
        out.insert(out.end(), positive.begin(), positive.end());
        return out;
    }

    // Draw order: children below z 0, the node itself, then the others.
    static void visitOrder(const Node* node, std::unordered_map<const Node*, int>& index, int& counter) {
        // The first loop stops at the first child with z 0 or more, so the children must already
        // be sorted by local z order. For a node P with children A at z -1 and B at z 0, the
        // indices are A 0, P 1, B 2, and a touch is offered to B, then P, then A.
        const auto& children = node->getChildren();
        std::size_t i = 0;
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
            visitOrder(children[i], index, counter);
        }
        index[node] = counter++;
        for (; i < children.size(); ++i) visitOrder(children[i], index, counter);
    }

    // A finger that lifted: no listener keeps it claimed.
    void forget(const RefPtr<Touch>& touch) {
        // This drops the map's reference, so the caller must pass a reference of its own and not
        // the one inside the map; touch is still used below.
        touches.erase(touch->getId());
        for (auto& l : listeners) {
            if (l->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
                std::erase(static_cast<EventListenerTouchOneByOne*>(l.get())->m_claimedTouches, touch.get());
            }
        }
    }

    // Listeners added during a dispatch wait in toAdd: they are called from the next dispatch.
    bool callable(const EventListener* l) const {
        // Asked again before each call and not once per dispatch, because an earlier callback may
        // have removed, disabled or paused this listener.
        if (!l->isRegistered() || !l->isEnabled() || l->isPaused()) return false;
        return std::none_of(toAdd.begin(), toAdd.end(), [l](const RefPtr<EventListener>& p) { return p.get() == l; });
    }
};

EventDispatcher::EventDispatcher() : m_impl(new Impl()) {}

EventDispatcher::~EventDispatcher() { delete m_impl; }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        ENGINE_CHECK(listener && node, "a scene-graph listener needs a listener and a node");
        return;
    }
    if (listener->isRegistered()) {
        ENGINE_CHECK(!listener->isRegistered(), "the listener is registered already");
        return;
    }
    listener->setAssociatedNode(node);
    // Priority 0 stands for scene-graph order, which is why the fixed-priority variant refuses it.
    listener->setFixedPriority(0);
    // A listener on a node that is not running starts paused and hears nothing until
    // resumeEventListenersForTarget is called for that node.
    listener->setPaused(!node->isRunning());
    m_impl->add(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (!listener || fixedPriority == 0 || listener->isRegistered()) {
        ENGINE_CHECK(listener && fixedPriority != 0 && !listener->isRegistered(), "bad fixed-priority listener");
        return;
    }
    // Clears what an earlier scene-graph registration may have left: ordered looks at the node
    // first and would otherwise ignore the priority.
    listener->setAssociatedNode(nullptr);
    listener->setFixedPriority(fixedPriority);
    listener->setPaused(false);
    m_impl->add(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                            std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    // With priority 1 the listener runs after negative priorities and scene-graph listeners of the
    // same name. The dispatcher's reference keeps it alive after the autorelease pool is cleared,
    // so the returned pointer is good until the listener is removed.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener) m_impl->remove(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    auto it = m_impl->byNode.find(target);
    if (it != m_impl->byNode.end()) {
        // A copy, because remove erases from this very vector and, with the last listener, erases
        // the map entry that it points to.
        std::vector<EventListener*> copy = it->second;
        for (EventListener* l : copy) m_impl->remove(l);
    }
    if (recursive) {
        for (Node* child : target->getChildren()) removeEventListenersForTarget(child, true);
    }
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    // Copied with references, as remove may purge the list after every call when no dispatch is
    // running. The waiting listeners are included so that one added earlier in this dispatch is
    // removed as well.
    std::vector<RefPtr<EventListener>> copy = m_impl->listeners;
    copy.insert(copy.end(), m_impl->toAdd.begin(), m_impl->toAdd.end());
    for (auto& l : copy) {
        if (l->getType() == type) m_impl->remove(l.get());
    }
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    std::vector<RefPtr<EventListener>> copy = m_impl->listeners;
    copy.insert(copy.end(), m_impl->toAdd.begin(), m_impl->toAdd.end());
    for (auto& l : copy) {
        if (l->getType() == EventListener::Type::CUSTOM && l->getListenerID() == eventName) m_impl->remove(l.get());
    }
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<RefPtr<EventListener>> copy = m_impl->listeners;
    copy.insert(copy.end(), m_impl->toAdd.begin(), m_impl->toAdd.end());
    for (auto& l : copy) m_impl->remove(l.get());
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    auto it = m_impl->byNode.find(target);
    if (it != m_impl->byNode.end()) {
        // This also affects a dispatch in progress: listeners not yet reached are skipped by
        // callable. A listener added later does not inherit the pause; its state comes from
        // whether its node is running.
        for (EventListener* l : it->second) l->setPaused(true);
    }
    if (recursive) {
        for (Node* child : target->getChildren()) pauseEventListenersForTarget(child, true);
    }
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    auto it = m_impl->byNode.find(target);
    if (it != m_impl->byNode.end()) {
        for (EventListener* l : it->second) l->setPaused(false);
    }
    if (recursive) {
        for (Node* child : target->getChildren()) resumeEventListenersForTarget(child, true);
    }
}

bool EventDispatcher::hasListenersFor(const Node* target) const { return m_impl->byNode.contains(target); }

std::vector<EventListener*> EventDispatcher::listenersForTarget(const Node* target) const {
    auto it = m_impl->byNode.find(target);
    return it == m_impl->byNode.end() ? std::vector<EventListener*>{} : it->second;
}

std::vector<EventListener*> EventDispatcher::listenersInOrder(const std::string& listenerID) {
    std::vector<EventListener*> out;
    // The pointers returned carry no references, so they must not be kept past a removal.
    // Listeners still waiting in toAdd are not listed.
    for (auto& l : m_impl->ordered(listenerID)) out.push_back(l.get());
    return out;
}

namespace {

// Keeps the listener and its node alive through a callback.
struct CallGuard {
    RefPtr<EventListener> listener;
    RefPtr<Node> node;
    explicit CallGuard(EventListener* l) : listener(l), node(l->getAssociatedNode()) {}
};

}  // namespace

void EventDispatcher::dispatchEvent(Event* event) {
    if (!m_enabled || !event) return;
    // A callback may release the event, so the dispatch holds a reference of its own until it
    // returns.
    RefPtr<Event> keepEvent(event);
    std::string id;
    switch (event->getType()) {
        case Event::Type::KEYBOARD: id = "__keyboard"; break;
        case Event::Type::CUSTOM: id = static_cast<EventCustom*>(event)->getEventName(); break;
        default: return;  // touches go through dispatchTouches, contacts through the physics world
    }
    // From here until the matching decrement, add and remove defer their changes to the main list.
    ++m_impl->dispatching;
    for (auto& l : m_impl->ordered(id)) {
        // Stopping takes effect between listeners: the callback that stops the event still runs to
        // its end.
        if (event->isStopped()) break;
        if (!m_impl->callable(l.get())) continue;
        CallGuard guard(l.get());
        event->setCurrentTarget(l->getAssociatedNode());
        if (event->getType() == Event::Type::KEYBOARD) {
            auto* key = static_cast<EventKeyboard*>(event);
            auto* kl = static_cast<EventListenerKeyboard*>(l.get());
            if (key->isPressed()) {
                if (kl->onKeyPressed) kl->onKeyPressed(key->getKeyCode(), event);
            } else if (kl->onKeyReleased) {
                kl->onKeyReleased(key->getKeyCode(), event);
            }
        } else {
            auto* cl = static_cast<EventListenerCustom*>(l.get());
            if (cl->onCustomEvent) cl->onCustomEvent(static_cast<EventCustom*>(event));
        }
    }
    --m_impl->dispatching;
    // Does nothing when this dispatch was started from a callback of another one; the outer
    // dispatch purges later.
    m_impl->purge();
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    auto* event = new EventCustom(eventName);
    event->setUserData(userData);
    dispatchEvent(event);
    // Gives up the reference from new; the event lives on only if a listener retained it.
    event->release();
}

void EventDispatcher::forgetAllTouches() {
    // Collected first because forget erases from the map, which would invalidate a loop over it.
    // Listeners get no cancelled callback; their claims simply disappear.
    std::vector<RefPtr<Touch>> down;
    for (auto& [id, touch] : m_impl->touches) down.push_back(touch);
    for (auto& touch : down) m_impl->forget(touch);
}

void EventDispatcher::dispatchKey(EventKeyboard::KeyCode code, bool pressed) {
    auto* event = new EventKeyboard(code, pressed);
    dispatchEvent(event);
    event->release();
}

void EventDispatcher::dispatchTouches(TouchPhase phase, const std::vector<TouchPoint>& points) {
    if (!m_enabled) {
        // Nothing is delivered, but a finger lifted meanwhile must not stay down for good: its id would
        // never begin again.
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
            for (const TouchPoint& p : points) {
                auto it = m_impl->touches.find(p.id);
                // The temporary RefPtr keeps the touch alive while forget erases the map's own
                // reference.
                if (it != m_impl->touches.end()) m_impl->forget(RefPtr<Touch>(it->second));
            }
        }
        return;
    }
    std::vector<RefPtr<Touch>> touches;
    for (const TouchPoint& p : points) {
        auto it = m_impl->touches.find(p.id);
        if (phase == TouchPhase::Began) {
            if (it != m_impl->touches.end()) continue;  // that finger is down already
            RefPtr<Touch> touch(new Touch());
            // The new object starts with one reference and RefPtr adds another; releasing the
            // first leaves the smart pointers as sole owners.
            touch->release();
            touch->startAt(p.id, p.location);
            m_impl->touches[p.id] = touch;
            touches.push_back(touch);
        } else {
            if (it == m_impl->touches.end()) continue;  // never began
            // The same Touch object is updated in place, since claims are compared by pointer.
            it->second->setTouchInfo(p.id, p.location);
            touches.push_back(it->second);
        }
    }
    if (touches.empty()) return;

    // The cast goes by number, so TouchPhase and EventCode must keep the same values for the same
    // phases.
    auto code = static_cast<EventTouch::EventCode>(static_cast<int>(phase));
    RefPtr<EventTouch> event(new EventTouch(code));
    event->release();

    ++m_impl->dispatching;
    std::vector<RefPtr<Touch>> remaining;
    auto oneByOne = m_impl->ordered("__touch_one_by_one");
    for (auto& touch : touches) {
        // Swallowing is decided per touch. If touches 1 and 2 begin together and a listener
        // swallows only 1, then remaining holds just 2, and the all-at-once listeners see that one
        // alone.
        bool swallowed = false;
        for (auto& l : oneByOne) {
            auto* listener = static_cast<EventListenerTouchOneByOne*>(l.get());
            auto& claimed = listener->m_claimedTouches;
            if (phase == TouchPhase::Began) {
                if (!m_impl->callable(listener) || !listener->onTouchBegan) continue;
                CallGuard guard(listener);
                event->setCurrentTarget(listener->getAssociatedNode());
                // Returning true claims the touch: without a claim this listener gets no moved,
                // ended or cancelled call for it.
                if (listener->onTouchBegan(touch.get(), event.get())) {
                    // The callback may have removed its own listener. The removal has already
                    // cleared the claims, and adding one now would leave a plain pointer to a
                    // touch that may be gone.
                    if (listener->isRegistered()) claimed.push_back(touch.get());
                    if (listener->isSwallowTouches()) swallowed = true;
                }
            } else {
                auto pos = std::find(claimed.begin(), claimed.end(), touch.get());
                if (pos == claimed.end()) continue;
                // The claim ends with the touch even if the listener is paused or disabled and so
                // misses the callback. That is why this comes before the callable test.
                if (phase != TouchPhase::Moved) claimed.erase(pos);
                if (!m_impl->callable(listener)) continue;
                CallGuard guard(listener);
                event->setCurrentTarget(listener->getAssociatedNode());
                if (phase == TouchPhase::Moved && listener->onTouchMoved) {
                    listener->onTouchMoved(touch.get(), event.get());
                } else if (phase == TouchPhase::Ended && listener->onTouchEnded) {
                    listener->onTouchEnded(touch.get(), event.get());
                } else if (phase == TouchPhase::Cancelled && listener->onTouchCancelled) {
                    listener->onTouchCancelled(touch.get(), event.get());
                }
                // A claiming listener that swallows does so in every phase, even one it has no
                // callback for, so all-at-once listeners do not get the end of a touch whose
                // beginning was hidden from them.
                if (listener->isSwallowTouches()) swallowed = true;
            }
            if (swallowed || event->isStopped()) break;
        }
        if (!swallowed) remaining.push_back(touch);
    }

    if (!remaining.empty() && !event->isStopped()) {
        // Plain pointers are enough here, as remaining holds the references until the function
        // returns.
        std::vector<Touch*> raw;
        for (auto& t : remaining) raw.push_back(t.get());
        // Ordered only now, so that listeners removed by the one-by-one callbacks are already left
        // out.
        for (auto& l : m_impl->ordered("__touch_all_at_once")) {
            if (event->isStopped()) break;
            auto* listener = static_cast<EventListenerTouchAllAtOnce*>(l.get());
            if (!m_impl->callable(listener)) continue;
            CallGuard guard(listener);
            event->setCurrentTarget(listener->getAssociatedNode());
            switch (phase) {
                case TouchPhase::Began: if (listener->onTouchesBegan) listener->onTouchesBegan(raw, event.get()); break;
                case TouchPhase::Moved: if (listener->onTouchesMoved) listener->onTouchesMoved(raw, event.get()); break;
                case TouchPhase::Ended: if (listener->onTouchesEnded) listener->onTouchesEnded(raw, event.get()); break;
                case TouchPhase::Cancelled:
                    if (listener->onTouchesCancelled) listener->onTouchesCancelled(raw, event.get());
                    break;
            }
        }
    }
    --m_impl->dispatching;

    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        // Done after the callbacks, so that listeners see the touch once more before its id
        // becomes free to begin again. The references in touches keep the objects valid while the
        // map lets go of them.
        for (auto& touch : touches) m_impl->forget(touch);
    }
    m_impl->purge();
}

}  // namespace engine
