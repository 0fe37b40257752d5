// Fuzz target: the time-text parsers of the timed games and of the leaderboard report.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "helper/KTPlayUitl.h"
#include "scene/TimeText.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int millis = timeTextToMillis(text);
    const long long hundredths = KTPlayUitl::getTimeHundredths(text);
    (void)isLongerTime(text, "00:00:00");
    (void)isLongerTime("01:00:00:00", text);
    if (isTimeText(text)) {
        // A well-formed time is at most 99:59:59:99, and both readings agree on it.
        FUZZ_CHECK(millis >= 0 && millis <= 359999990);
        FUZZ_CHECK(hundredths * 10 == millis);
        FUZZ_CHECK(hasHoursField(text) == (std::count(text.begin(), text.end(), ':') == 3));
    }
    return 0;
}
