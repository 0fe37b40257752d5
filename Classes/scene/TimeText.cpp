// Time texts read as durations.
#include "scene/TimeText.h"

#include <vector>

#include "Util.h"

namespace {

constexpr int kMillisPerHour = 3600000;
constexpr int kMillisPerMinute = 60000;
constexpr int kMillisPerSecond = 1000;
constexpr int kMillisPerHundredth = 10;
constexpr std::size_t kFieldsWithHours = 4;

std::vector<int> fieldsOf(const std::string& text) {
    std::vector<int> fields;
    Util::getInstance()->cutStringToVector(text, &fields, ":");
    return fields;
}

}  // namespace

bool hasHoursField(const std::string& text) { return fieldsOf(text).size() >= kFieldsWithHours; }

// "01:02:03:04" gives 3600000 + 120000 + 3000 + 40 = 3723040. Once the hours are taken off, both
// forms share the same three fields.
int timeTextToMillis(const std::string& text) {
    std::vector<int> fields = fieldsOf(text);
    int hours = 0;
    if (fields.size() >= kFieldsWithHours) {
        hours = fields[0];
        fields.erase(fields.begin());
    }
    // Fills up or cuts to three fields, so the indexes below exist.
    fields.resize(3, 0);
    return hours * kMillisPerHour + fields[0] * kMillisPerMinute + fields[1] * kMillisPerSecond +
           fields[2] * kMillisPerHundredth;
}

bool isLongerTime(const std::string& time, const std::string& best) {
    // As text "59:59:99" would sort after "01:00:00:00" although it is shorter, hence the
    // durations below. Equal times are not longer.
    if (!hasHoursField(time) && !hasHoursField(best)) return time > best;
    return timeTextToMillis(time) > timeTextToMillis(best);
}
