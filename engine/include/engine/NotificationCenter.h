// Named notifications: observers by target and name, posted synchronously in the order they were added,
// safe against observers added or removed during a post.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

class NotificationCenter {
public:
    using Callback = std::function<void(Ref* sender)>;

    static NotificationCenter* getInstance();

    // `target` identifies the observer for removal; `keepAlive`, when given, is retained while the callback
    // runs. The same target, name and sender added twice count once.
    void addObserver(const void* target, Callback callback, const std::string& name, Ref* sender = nullptr,
                     Ref* keepAlive = nullptr);
    void removeObserver(const void* target, const std::string& name);
    // Returns the number of observers removed.
    int removeAllObservers(const void* target);
    // Removes every observer of every target (the test stage starts each test without any).
    void clear();
    void postNotification(const std::string& name, Ref* sender = nullptr);
    int getObserverCount(const std::string& name) const;

private:
    struct Observer;
    NotificationCenter() = default;
    std::vector<std::shared_ptr<Observer>> m_observers;
};

}  // namespace engine
