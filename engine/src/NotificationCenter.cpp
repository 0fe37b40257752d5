// Named notifications: observers kept in the order they were added, posts delivered from a snapshot.
#include "engine/NotificationCenter.h"

#include <algorithm>

#include "engine/Ref.h"

namespace engine {

struct NotificationCenter::Observer {
    const void* target = nullptr;
    Callback callback;
    std::string name;
    Ref* sender = nullptr;     // not owned: only compared with the sender of a post
    Ref* keepAlive = nullptr;  // not owned: its owner removes its observers before it goes away
    bool removed = false;
};

NotificationCenter* NotificationCenter::getInstance() {
    static NotificationCenter* center = new NotificationCenter();
    return center;
}

void NotificationCenter::addObserver(const void* target, Callback callback, const std::string& name, Ref* sender,
                                     Ref* keepAlive) {
    // The same target observing the same name and sender twice would be called twice per post.
    bool exists = std::any_of(m_observers.begin(), m_observers.end(), [&](const std::shared_ptr<Observer>& o) {
        return o->target == target && o->name == name && o->sender == sender;
    });
    if (exists || !callback) return;
    auto observer = std::make_shared<Observer>();
    observer->target = target;
    observer->callback = std::move(callback);
    observer->name = name;
    observer->sender = sender;
    observer->keepAlive = keepAlive;
    m_observers.push_back(std::move(observer));
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    std::erase_if(m_observers, [&](const std::shared_ptr<Observer>& o) {
        if (o->target != target || o->name != name) return false;
        o->removed = true;
        return true;
    });
}

int NotificationCenter::removeAllObservers(const void* target) {
    int removed = 0;
    std::erase_if(m_observers, [&](const std::shared_ptr<Observer>& o) {
        if (o->target != target) return false;
        o->removed = true;
        ++removed;
        return true;
    });
    return removed;
}

void NotificationCenter::clear() {
    for (const auto& o : m_observers) o->removed = true;
    m_observers.clear();
}

void NotificationCenter::postNotification(const std::string& name, Ref* sender) {
    // A snapshot: observers added by a callback wait for the next post, removed ones are skipped at once.
    std::vector<std::shared_ptr<Observer>> snapshot;
    for (const auto& o : m_observers) {
        if (o->name == name && (!sender || !o->sender || o->sender == sender)) snapshot.push_back(o);
    }
    for (const auto& o : snapshot) {
        if (o->removed) continue;
        RefPtr<Ref> alive(o->keepAlive);
        Callback callback = o->callback;  // the callback may remove its own observer
        callback(sender);
    }
}

int NotificationCenter::getObserverCount(const std::string& name) const {
    return static_cast<int>(std::count_if(m_observers.begin(), m_observers.end(),
                                          [&](const std::shared_ptr<Observer>& o) { return o->name == name; }));
}

}  // namespace engine
