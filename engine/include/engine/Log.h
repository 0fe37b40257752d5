// printf-style log lines and the check macro that reports file, function and line and carries on.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Writes one line to the engine log (standard error unless a sink is installed). Every line is made safe to
// show: control characters and bytes that are not valid UTF-8 are quoted as \xNN (printable UTF-8 stays as
// it is), and a line longer than 4096 bytes is cut, ending in " [... N more bytes cut]".
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logLine(std::string_view line);

// Replaces where log lines go; an empty function restores standard error. Returns the previous sink.
using LogSink = std::function<void(std::string_view)>;
LogSink setLogSink(LogSink sink);

void reportFailedCheck(const char* condition, const char* message, const char* file, const char* function, int line);

std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine

#define ENGINE_CHECK(cond, msg)                                                        \
    do {                                                                               \
        if (!(cond)) ::engine::reportFailedCheck(#cond, (msg), __FILE__, __func__, __LINE__); \
    } while (0)
