// The Android log: priority letter and tag in front of the text.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "platform/AndroidLog.h"

namespace {

// The sink stores lines in a local vector by reference, so the old sink has to be back before the
// test ends.
TEST(AndroidLog, WritesPriorityAndTagBeforeTheText) {
    std::vector<std::string> lines;
    auto old = engine::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    __android_log_print(ANDROID_LOG_DEBUG, "main", "started %d", 3);
    __android_log_print(ANDROID_LOG_ERROR, "bridge", "%s", "社区");
    __android_log_print(ANDROID_LOG_VERBOSE, "v", "x");
    __android_log_write(ANDROID_LOG_WARN, "w", "plain");
    // An unknown priority prints as "?", and a null tag or text as nothing.
    __android_log_write(42, nullptr, nullptr);
    engine::setLogSink(old);
    EXPECT_EQ(lines, (std::vector<std::string>{"D/main: started 3", "E/bridge: 社区", "V/v: x", "W/w: plain", "?/: "}));
}

}  // namespace
