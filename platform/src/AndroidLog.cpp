// The Android log on standard error.
#include "platform/AndroidLog.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/Log.h"

// Turns Android log calls into single engine log lines of the form "D/tag: text". The formatting
// variant builds its text first and then goes through the plain one, whose result counts the bytes
// of the text without the prefix.
extern "C" int __android_log_write(int prio, const char* tag, const char* text) {
    static constexpr char kLetters[] = "??VDIWEFS";
    char letter = prio >= 0 && prio <= ANDROID_LOG_SILENT ? kLetters[prio] : '?';
    std::string body = text ? text : "";
    std::string line = std::string(1, letter) + "/" + (tag ? tag : "") + ": " + body;
    engine::logLine(line);
    return static_cast<int>(body.size());
}

extern "C" int __android_log_print(int prio, const char* tag, const char* fmt, ...) {
    if (!fmt) return __android_log_write(prio, tag, "");
    va_list args;
    va_start(args, fmt);
    va_list copy;
    // Measuring uses up an argument list, so it runs on a copy and the original is left for the
    // real formatting.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string text(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(text.data(), text.size() + 1, fmt, args);
    va_end(args);
    return __android_log_write(prio, tag, text.c_str());
}
