// Helpers shared by the bridge tests: counting posted notifications, going to the background and back, and
// pinning the draws of the weighted choice.
#pragma once

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "../core/CoreTestSupport.h"
#include "Notifications.h"
#include "Stage.h"
#include "engine/NotificationCenter.h"
#include "engine/Random.h"
#include "platform/JavaCall.h"

namespace helpertest {

// Counts the posts of one notification while it lives.
class PostCounter {
public:
    explicit PostCounter(const char* name) : m_name(name) {
        engine::NotificationCenter::getInstance()->addObserver(
            this, [this](engine::Ref*) { ++m_count; }, m_name);
    }
    ~PostCounter() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }
    PostCounter(const PostCounter&) = delete;
    PostCounter& operator=(const PostCounter&) = delete;
    int count() const { return m_count; }

private:
    std::string m_name;
    int m_count = 0;
};

// The app leaves for `awayMs` milliseconds of wall-clock time and comes back, as the application object
// tells it: "EVENT_ENTERBACKGROUND", the clock moves, "EVENT_ENTERFOREGROUND".
inline void goAway(testkit::Stage& stage, int64_t awayMs) {
    auto* notifications = engine::NotificationCenter::getInstance();
    notifications->postNotification(kEventEnterBackground);
    stage.clock().advanceMillis(awayMs);
    notifications->postNotification(kEventEnterForeground);
}

// Makes the next weighted draws take these remainders: with the clock's 32-bit milliseconds at 1, the
// random number is lrand48() itself.
inline void scriptDraws(testkit::Stage& stage, std::vector<long> values) {
    stage.clock().setMillis(1);
    engine::random::script(std::move(values));
}

inline constexpr const char* kHelperClass = "com/tarvolo/utils/AndroidHelper";

// A call to the Java helper class.
inline platform::JavaCall javaCall(std::string method, std::string signature, std::vector<std::string> args = {}) {
    return {kHelperClass, std::move(method), std::move(signature), std::move(args)};
}
inline platform::JavaCall handlerMsg(int code) { return javaCall("handlerMsg", "(I)V", {std::to_string(code)}); }
inline platform::JavaCall event(int code) { return javaCall("event", "(I)V", {std::to_string(code)}); }

// Steps frames until `done` holds (work of other threads arrives through the main-thread queue), at most
// about `limitSeconds` of real time.
template <class Done>
bool stepUntil(testkit::Stage& stage, Done done, double limitSeconds = 30.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        stage.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace helpertest
