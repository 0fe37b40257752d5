// Log lines are safe to show whatever they carry: unprintable bytes quoted, long lines cut with a marker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"

namespace {

// Sends one text through the engine's log and returns the line that reached the sink. The helper
// swaps in a sink that copies lines into a local vector, and restores the previous sink before
// that vector goes away. If the text does not arrive as exactly one line, a fixed phrase comes
// back instead and the comparison fails.
std::string logged(const std::string& text) {
    std::vector<std::string> lines;
    engine::LogSink previous = engine::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    engine::logLine(text);
    engine::setLogSink(previous);
    return lines.size() == 1 ? lines[0] : "(not one line)";
}

}  // namespace

TEST(Log, UnprintableBytesAreQuotedAndTextStaysAsItIs) {
    // Broken UTF-8 is quoted byte by byte, while well-formed characters pass, except controls such
    // as U+0085. Literals are split before "ad_turn" because a hex escape would otherwise swallow
    // the letters a and d.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"plain text", "plain text"},
        {"unknown key \"\xEF\xBB\xBF" "ad_turn\"", "unknown key \"\xEF\xBB\xBF" "ad_turn\""},  // U+FEFF is a character
        {"中文：抛出异常啦。。。。", "中文：抛出异常啦。。。。"},
        {"line\nbreak\ttab\r", "line\\x0Abreak\\x09tab\\x0D"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"bell\x07 del\x7F", "bell\\x07 del\\x7F"},
        {"latin-1 \xE9t\xE9", "latin-1 \\xE9t\\xE9"},
        {"cut \xE4\xB8", "cut \\xE4\\xB8"},
        {"overlong \xC0\xAF", "overlong \\xC0\\xAF"},
        {"surrogate \xED\xA0\x80", "surrogate \\xED\\xA0\\x80"},
        {"C1 \xC2\x85", "C1 \\xC2\\x85"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(logged(text), shown) << shown;
}

TEST(Log, LongLinesAreCutWithAMarker) {
    EXPECT_EQ(logged(std::string(4096, 'a')), std::string(4096, 'a'));
    const std::string cut = logged(std::string(105u * 1024u * 1024u, 'a'));
    // 105 MiB is 110100480 bytes; less the 4096 kept, 110096384 are cut.
    EXPECT_EQ(cut, std::string(4096, 'a') + " [... 110096384 more bytes cut]");
    // A character is never split by the cut.
    std::string wide;
    // Each character takes 3 bytes, 6000 in all. Byte 4096 falls inside the 1366th, which is kept
    // whole: 1366 * 3 = 4098, leaving 1902.
    for (int i = 0; i < 2000; ++i) wide += "通";
    const std::string shown = logged(wide);
    EXPECT_EQ(shown.substr(0, 4098), wide.substr(0, 4098));
    EXPECT_EQ(shown.substr(4098), " [... 1902 more bytes cut]");
    // Formatted lines go the same way.
    std::vector<std::string> lines;
    engine::LogSink previous = engine::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    engine::log("value \"%s\"", "a\x1b[31mred");
    engine::setLogSink(previous);
    EXPECT_EQ(lines, std::vector<std::string>{"value \"a\\x1B[31mred\""});
}
