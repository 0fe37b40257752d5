// Engine log: one line per call, to standard error or to an installed sink.
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

// Formats log lines and sends each to the installed sink, or to standard error when none is set.
// The mutex and the sink are allocated once and never freed, so logging still works while other
// statics are destroyed at exit.
std::mutex& logMutex() {
    static std::mutex* m = new std::mutex();
    return *m;
}

LogSink& currentSink() {
    static LogSink* sink = new LogSink();
    return *sink;
}

std::string vformat(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    // The first pass only measures, and it uses up its va_list, hence the copy. For "abc" it
    // returns 3.
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    // The extra byte is for the terminator, which lands on the string's own null.
    std::vsnprintf(out.data(), out.size() + 1, format, args);
    return out;
}

}  // namespace

std::string formatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string s = vformat(format, args);
    va_end(args);
    return s;
}

void logLine(std::string_view line) {
    // The sink is copied under the lock but called outside it, so a sink may itself log or replace
    // the sink without deadlock.
    LogSink sink;
    {
        std::lock_guard lock(logMutex());
        sink = currentSink();
    }
    if (sink) {
        sink(line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string s = vformat(format, args);
    va_end(args);
    logLine(s);
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard lock(logMutex());
    LogSink old = std::move(currentSink());
    currentSink() = std::move(sink);
    return old;
}

void reportFailedCheck(const char* condition, const char* message, const char* file, const char* function, int line) {
    log("check failed: %s (%s) file:%s function:%s line:%d", message ? message : "", condition, file, function, line);
}

}  // namespace engine
