// The one seam for wall-clock reads: milliseconds and the local date.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the Unix epoch.
    virtual int64_t nowMillis() const = 0;
    // The local calendar time of now.
    virtual std::tm localTime() const = 0;

    // The process clock: the system clock unless a test installed another.
    static const Clock& get();
    static void set(std::shared_ptr<Clock> clock);
};

class SystemClock : public Clock {
public:
    int64_t nowMillis() const override;
    std::tm localTime() const override;
};

// A clock that moves only when told; its local time is read as UTC so tests do not depend on the zone.
class ManualClock : public Clock {
public:
    explicit ManualClock(int64_t startMillis = 1'750'000'000'000LL) : m_millis(startMillis) {}
    int64_t nowMillis() const override { return m_millis; }
    std::tm localTime() const override;
    void advanceMillis(int64_t ms) { m_millis += ms; }
    void setMillis(int64_t ms) { m_millis = ms; }
    // Sets the date (month 1 to 12) at the given time of day.
    void setDate(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);

private:
    int64_t m_millis;
};

}  // namespace engine
