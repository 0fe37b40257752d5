// Reading the configuration record from its ini form.
#include "platform/GameInfoRecord.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <sstream>
#include <string_view>

#include "engine/Log.h"

namespace platform {
namespace {

// Turns an ini file into a GameInfoRecord in two stages: fromIniFile opens, checks and reads the
// file, then fromIni splits the text into keys and values. A problem with the file yields no
// record at all, while a bad line is logged and costs only that line. The trimmed pieces are views
// into the line being read, so they must be used or copied before the next line replaces it.
std::string_view trim(std::string_view text) {
    const char* blanks = " \t\r\n";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// The whole text must be a number that fits an int: "12" and "-4" pass, while "12x", "+5" and
// "3000000000" fail. On failure out keeps its value, which is how fromIni retains a default.
bool parseInt(std::string_view text, int& out) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return false;
    out = value;
    return true;
}

// The match is exact and case-sensitive, so "TRUE" is rejected and leaves out untouched.
bool parseFlag(std::string_view text, bool& out) {
    if (text == "1" || text == "true" || text == "yes") {
        out = true;
    } else if (text == "0" || text == "false" || text == "no") {
        out = false;
    } else {
        return false;
    }
    return true;
}

}  // namespace

// Fields start at the record's defaults, and a key given twice takes its last valid value. Empty
// text therefore gives a record of defaults.
GameInfoRecord GameInfoRecord::fromIni(const std::string& text) {
    GameInfoRecord record;
    // Editors on some systems start a UTF-8 file with a byte-order mark; it is not part of the first key.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream lines(std::string_view(text).starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size())
                                                                                 : text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        // Blank lines and comments count too, so the numbers in the log match those in an editor.
        ++number;
        std::string_view line = trim(raw);
        // Section headings are skipped without being remembered, so a key means the same under any
        // of them.
        if (line.empty() || line.front() == '#' || line.front() == ';' || line.front() == '[') continue;
        // Splits at the first '=', so "notice = a=b" gives the value "a=b".
        std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            // A view has no terminating zero, so its length is passed along with the pointer.
            engine::log("remote-config.ini line %d: no '=' in \"%.*s\", ignored", number,
                        static_cast<int>(line.size()), line.data());
            continue;
        }
        std::string key(trim(line.substr(0, equals)));
        std::string_view value = trim(line.substr(equals + 1));
        bool ok = true;
        if (key == "ad_turn") {
            ok = parseInt(value, record.adShowTurn);
        } else if (key == "ad_delay_ms") {
            ok = parseInt(value, record.adDelayMs);
        } else if (key == "rating_turn") {
            ok = parseInt(value, record.commentTurn);
        } else if (key == "banner_weights") {
            // Text values are stored unchecked, and an empty one replaces the default.
            record.bannerWeights = value;
        } else if (key == "interstitial_weights") {
            record.cpWeights = value;
        } else if (key == "notice") {
            record.notice = value;
        } else if (key == "force_ads") {
            ok = parseFlag(value, record.adpushForce);
        } else {
            engine::log("remote-config.ini line %d: unknown key \"%s\", ignored", number, key.c_str());
            continue;
        }
        if (!ok) {
            engine::log("remote-config.ini line %d: bad value \"%.*s\" for %s, default kept", number,
                        static_cast<int>(value.size()), value.data(), key.c_str());
        }
    }
    return record;
}

std::optional<GameInfoRecord> GameInfoRecord::fromIniFile(const std::string& path) {
    // Opened without blocking, so that a FIFO or a device in its place cannot hold the reader; only a regular
    // file of a bounded size is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        engine::log("cannot read %s: %s", path.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    // Closes the descriptor on every return below; it is created only once open has succeeded.
    struct FileCloser {
        int fd;
        ~FileCloser() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // Asks the open descriptor rather than the path, so the file checked is the file read even if
    // the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        engine::log("%s is not a regular file, ignored", path.c_str());
        return std::nullopt;
    }
    if (info.st_size > static_cast<off_t>(kMaxFileBytes)) {
        engine::log("%s has %lld bytes, more than the %zu a configuration record may have; ignored", path.c_str(),
                    static_cast<long long>(info.st_size), kMaxFileBytes);
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    // The file can grow after the size check, so the loop has its own bound. It runs on at exactly
    // kMaxFileBytes to tell a file that ends there from a longer one, and so overshoots by at most
    // one buffer.
    while (text.size() <= kMaxFileBytes) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            // A signal interrupted the read before it delivered data; it is simply tried again.
            if (errno == EINTR) continue;
            engine::log("cannot read %s: %s", path.c_str(), std::strerror(errno));
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    if (text.size() > kMaxFileBytes) {
        engine::log("%s grew past the %zu bytes a configuration record may have; ignored", path.c_str(),
                    kMaxFileBytes);
        return std::nullopt;
    }
    return fromIni(text);
}

}  // namespace platform
