// Time texts read as durations.
#include "scene/TimeText.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "Util.h"

namespace {

constexpr int64_t kMillisPerHour = 3600000;
constexpr int64_t kMillisPerMinute = 60000;
constexpr int64_t kMillisPerSecond = 1000;
constexpr int64_t kMillisPerHundredth = 10;
constexpr std::size_t kFieldsWithHours = 4;
constexpr std::size_t kFieldsWithoutHours = 3;

// Does no checking of its own; the number of fields can be anything, so callers test or pad it.
std::vector<int> fieldsOf(const std::string& text) {
    std::vector<int> fields;
    Util::getInstance()->cutStringToVector(text, &fields, ":");
    return fields;
}

}  // namespace

bool isTimeText(const std::string& text) {
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    // Empty fields are kept, so "1::3" yields three fields and is refused below for the empty one.
    // A trailing colon adds an empty last field too.
    for (;;) {
        const std::string::size_type end = text.find(':', start);
        fields.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (fields.size() != kFieldsWithoutHours && fields.size() != kFieldsWithHours) return false;
    // Upper bounds from the left: hours (when present), minutes, seconds, hundredths.
    static constexpr int kLimits[] = {100, 60, 60, 100};
    // Three fields start at limit index 1, skipping the hours; four start at index 0.
    const std::size_t first = kFieldsWithHours - fields.size();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string& field = fields[i];
        // At most two characters, all digits, so std::stoi below can neither throw nor overflow.
        // One digit is enough: "1:2:3" passes.
        if (field.empty() || field.size() > 2 ||
            !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return false;
        }
        if (std::stoi(field) >= kLimits[first + i]) return false;
    }
    return true;
}

bool hasHoursField(const std::string& text) { return fieldsOf(text).size() >= kFieldsWithHours; }

// "01:02:03" gives 60000 + 2000 + 30 = 62030; "01:00:00:50" gives 3600000 + 500 = 3600500.
int timeTextToMillis(const std::string& text) {
    std::vector<int> fields = fieldsOf(text);
    int64_t hours = 0;
    if (fields.size() >= kFieldsWithHours) {
        hours = fields[0];
        // With the hours removed, minutes, seconds and hundredths sit at indexes 0 to 2 in both
        // forms.
        fields.erase(fields.begin());
    }
    // Missing trailing fields count as 0 and surplus ones are dropped, so the indexing below stays
    // in range.
    fields.resize(3, 0);
    // Each field is an int, so the 64-bit sum cannot overflow.
    const int64_t millis = hours * kMillisPerHour + fields[0] * kMillisPerMinute + fields[1] * kMillisPerSecond +
                           fields[2] * kMillisPerHundredth;
    // An int holds about 596 hours of milliseconds; longer times stick at INT_MAX instead of
    // wrapping.
    return static_cast<int>(std::clamp<int64_t>(millis, INT_MIN, INT_MAX));
}

bool isLongerTime(const std::string& time, const std::string& best) {
    // With two-digit fields in the same layout, text order is time order. An hours field on one
    // side breaks that: "01:00:00:00" sorts before "59:59:99" as text, yet is 3600000 ms against
    // 3599990. Equal times give false either way.
    if (!hasHoursField(time) && !hasHoursField(best)) return time > best;
    return timeTextToMillis(time) > timeTextToMillis(best);
}
