// Engine log: one line per call, to standard error or to an installed sink.
#include "engine/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

// Longer lines are cut: a line is for a person to read, and outside text (a notice, a file) can be huge.
constexpr std::size_t kMaxLineBytes = 4096;
// Lines up to this long are formatted on the stack.
constexpr std::size_t kStackLineBytes = 512;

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

// The length of the valid UTF-8 sequence of a printable character at the start of `rest`; 0 when its first
// byte does not start one (a stray continuation byte, an overlong form, a surrogate, beyond U+10FFFF, or
// a C1 control character).
std::size_t printableSequence(std::string_view rest) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(rest[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    if (rest.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp < 0xA0) return 0;
    return length;
}

bool isPlainAscii(unsigned char c) { return c >= 0x20 && c < 0x7F; }

// The line as it is written: control characters and bytes that are not valid UTF-8 quoted as \xNN, and
// cut with a marker beyond kMaxLineBytes.
std::string printableLine(std::string_view line) {
    std::string out;
    out.reserve(std::min(line.size(), kMaxLineBytes) + 64);
    std::size_t i = 0;
    while (i < line.size()) {
        if (out.size() >= kMaxLineBytes) {
            out += formatString(" [... %zu more bytes cut]", line.size() - i);
            break;
        }
        const auto c = static_cast<unsigned char>(line[i]);
        if (isPlainAscii(c)) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        const std::size_t length = c >= 0x80 ? printableSequence(line.substr(i)) : 0;
        if (length > 0) {
            out.append(line.substr(i, length));
            i += length;
        } else {
            static const char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
            ++i;
        }
    }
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

void logLine(std::string_view raw) {
    const bool plain = raw.size() <= kMaxLineBytes &&
                       std::all_of(raw.begin(), raw.end(), [](char c) { return isPlainAscii(static_cast<unsigned char>(c)); });
    const std::string quoted = plain ? std::string() : printableLine(raw);
    const std::string_view line = plain ? raw : std::string_view(quoted);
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
    // A line that fits this buffer is written without an allocation: games log from their frames.
    char buffer[kStackLineBytes];
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (n >= 0 && static_cast<std::size_t>(n) < sizeof buffer) {
        va_end(args);
        logLine(std::string_view(buffer, static_cast<std::size_t>(n)));
        return;
    }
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
