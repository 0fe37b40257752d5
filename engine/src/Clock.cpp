// System and manual clocks.
#include "engine/Clock.h"

#include <chrono>
#include <mutex>

namespace engine {
namespace {

// Holds the process-wide clock behind Clock::get and Clock::set, and implements the system and
// manual clocks. The slot starts with a SystemClock and a null passed to set puts a new one there,
// so get has an object to dereference. The manual clock both sets and reads its date as UTC, so
// setDate and localTime agree whatever the time zone.
std::shared_ptr<Clock>& slot() {
    static auto* clock = new std::shared_ptr<Clock>(std::make_shared<SystemClock>());
    return *clock;
}

}  // namespace

const Clock& Clock::get() { return *slot(); }

void Clock::set(std::shared_ptr<Clock> clock) {
    slot() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

int64_t SystemClock::nowMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::tm SystemClock::localTime() const {
    std::time_t t = std::time(nullptr);
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

std::tm ManualClock::localTime() const {
    std::time_t t = static_cast<std::time_t>(m_millis / 1000);
    std::tm out{};
    gmtime_r(&t, &out);
    return out;
}

void ManualClock::setDate(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    // tm counts years from 1900 and months from 0: March 2024 becomes 124 and 2.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    m_millis = static_cast<int64_t>(timegm(&t)) * 1000;
}

}  // namespace engine
