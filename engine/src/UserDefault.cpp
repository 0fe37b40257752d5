// The key-value store: typed values kept as text, saved as one XML file of entries in the writable folder.
#include "engine/UserDefault.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <pugixml.hpp>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Holds the stored values as text in m_values and converts them in the typed getters and setters.
// Access goes through ensureLoaded(), which reads the file on first use and again when its path
// has changed. Setting or deleting changes memory; the file is rewritten as a whole by flush(),
// after a recovery, or by a set that follows a failed save. Loading and saving each take the lock
// file for themselves, one after the other and never nested. A damaged file is moved aside, and
// the entries complete before the damage live on.
constexpr const char* kFileName = "UserDefault.xml";
constexpr const char* kRootName = "userDefaultRoot";
constexpr const char* kEntryName = "entry";

// Literal tabs and line breaks in a value stay as they are (what this code writes escapes them anyway).
constexpr unsigned kParseOptions = pugi::parse_default & ~pugi::parse_wconv_attribute;

// The text must be a number from end to end: "12px", " 5" and the empty text are refused, as is a
// number too large for T. from_chars ignores the locale, so a decimal point is read alike
// everywhere.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last && first != last;
}

// For floating-point types to_chars gives the shortest text that reads back as the same value, so
// 0.1f becomes "0.1" and survives a round trip through parseNumber().
template <class T>
std::string formatNumber(T value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The first "<path>.damaged-<n>" that does not exist yet, so an earlier one is never overwritten.
std::string freeDamagedName(const std::string& path) {
    std::error_code ec;
    for (unsigned n = 1;; ++n) {
        std::string candidate = path + ".damaged-" + std::to_string(n);
        // symlink_status looks at the link itself, so even a link leading nowhere counts as taken.
        if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
    }
}

// Holds an advisory lock on the store's lock file ("<store>.lock") for its lifetime: loads and flushes of
// processes sharing one folder take turns, and no flush sees another one's half-done work.
class StoreLock {
public:
    explicit StoreLock(const std::string& storePath) {
        const std::string path = storePath + ".lock";
        m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (m_fd < 0) {
            log("UserDefault: cannot open the lock file %s: %s; going on without it", path.c_str(), std::strerror(errno));
            return;
        }
        // Waits until the other holder lets go. A signal can interrupt the wait without the lock
        // being granted, hence the repeat on EINTR.
        while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~StoreLock() {
        if (m_fd >= 0) ::close(m_fd);  // closing releases the lock
    }
    // A copy would close the same descriptor a second time.
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

private:
    int m_fd = -1;
};

// Temporary files of flushes that never finished (the process was killed); only called under the lock, when
// no flush is under way.
void removeStaleTemporaries(const std::string& storePath) {
    const fs::path store(storePath);
    // The lock file and the set-aside damaged files carry other endings and so never match this
    // prefix.
    const std::string prefix = store.filename().string() + ".tmp-";
    std::error_code ec;
    // Stepping with increment(ec) instead of ++ makes a failing folder end the loop rather than
    // throw.
    for (fs::directory_iterator it(store.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(prefix) && it->is_regular_file(ec)) fs::remove(it->path(), ec);
    }
}

// Whether the element starting at `offset` is closed (its '>' found outside quotes) before `end`: an entry
// the damage cut through is not taken, even though the parser kept what it had read of it.
bool closedBefore(const std::string& text, std::ptrdiff_t offset, std::ptrdiff_t end) {
    // Holds the quote character that is open, or 0. In value="a>b" the '>' is passed over, and an
    // apostrophe between double quotes is plain text.
    char quote = 0;
    for (std::ptrdiff_t i = offset; i >= 0 && i < end && i < static_cast<std::ptrdiff_t>(text.size()); ++i) {
        const char c = text[static_cast<std::size_t>(i)];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return true;
        }
    }
    return false;
}

// pugixml hands over the document in pieces, which are gathered here so that the file can be
// written in one go.
struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

}  // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault* store = new UserDefault();
    return store;
}

UserDefault::UserDefault() = default;

std::string UserDefault::getXMLFilePath() { return FileUtils::getInstance()->getWritablePath() + kFileName; }

void UserDefault::ensureLoaded() {
    std::string path = getXMLFilePath();
    // The path is asked for anew each time, so a changed writable folder leads to a fresh load,
    // which replaces the values in memory.
    if (m_loaded && path == m_loadedFrom) return;
    load(path);
}

void UserDefault::load(const std::string& path) {
    m_values.clear();
    // Set before anything is read, so a missing folder or a damaged file is dealt with once and
    // not at every access.
    m_loaded = true;
    m_loadedFrom = path;
    std::error_code ec;
    // StoreLock could not create its lock file in a folder that does not exist.
    if (!fs::is_directory(fs::path(path).parent_path(), ec)) return;  // no folder, nothing stored yet
    bool recovered = false;
    {
        // This scope must close before writeFile() runs. writeFile() opens the lock file again,
        // and flock treats separate opens as rivals even within one process, so holding the lock
        // across the call would block forever.
        StoreLock lock(path);
        recovered = readFile(path);
    }
    // What was saved from the damage is stored again at once, so a start without any write keeps it too.
    if (recovered) writeFile();
}

bool UserDefault::readFile(const std::string& path) {
    std::error_code ec;
    removeStaleTemporaries(path);
    // The link itself is examined, so a link leading nowhere is not taken for an empty store but
    // is set aside as damaged further down.
    fs::file_status status = fs::symlink_status(path, ec);
    if (!fs::exists(status)) return false;  // nothing stored yet

    std::string problem;
    std::string text;
    if (!fs::is_regular_file(fs::status(path, ec))) {
        problem = "it is not a regular file";
    } else {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream ss;
        if (in) ss << in.rdbuf();
        // An empty file passes this test, because copying nothing marks only ss as failed; the
        // parser then rejects the empty text.
        if (!in || in.bad()) {
            problem = "it cannot be read";
        } else {
            text = ss.str();
        }
    }

    pugi::xml_document doc;
    // Where the damage starts; the entries complete before it are kept.
    std::ptrdiff_t damageAt = -1;
    if (problem.empty()) {
        pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
        if (!result) {
            problem = formatString("%s at offset %td", result.description(), result.offset);
            damageAt = result.offset;
        } else if (!doc.child(kRootName)) {
            problem = formatString("it has no <%s> element", kRootName);
        }
    }

    // After an error pugixml keeps the tree it had built so far, which is what makes recovery
    // possible. Without a root element the child is a null node and the loop does not run.
    for (pugi::xml_node entry : doc.child(kRootName).children(kEntryName)) {
        // Entries come in file order, so once one reaches into the damage, those after it cannot
        // be whole either.
        if (damageAt >= 0 && !closedBefore(text, entry.offset_debug(), damageAt)) break;
        pugi::xml_attribute key = entry.attribute("key");
        if (!key) continue;
        // A missing value attribute reads as the empty text, and of two entries with the same key
        // the later one wins.
        m_values[key.value()] = entry.attribute("value").value();
    }

    if (problem.empty()) return false;
    std::string aside = freeDamagedName(path);
    const std::string kept = formatString("kept the %zu entries read before the damage", m_values.size());
    if (std::rename(path.c_str(), aside.c_str()) == 0) {
        log("UserDefault: %s is damaged (%s); moved it to %s and %s", path.c_str(), problem.c_str(), aside.c_str(),
            kept.c_str());
    } else {
        log("UserDefault: %s is damaged (%s) and could not be moved to %s; %s", path.c_str(), problem.c_str(),
            aside.c_str(), kept.c_str());
    }
    // True asks load() to write the recovered entries back. With nothing recovered there is
    // nothing to write, and the next flush creates the file.
    return !m_values.empty();
}

const std::string* UserDefault::find(const char* key) {
    if (!key) return nullptr;
    ensureLoaded();
    auto it = m_values.find(key);
    // The pointer leads into m_values and holds only until that entry is erased or the store is
    // reloaded; the getters use it at once.
    return it == m_values.end() ? nullptr : &it->second;
}

void UserDefault::setValue(const char* key, std::string value) {
    if (!key) {
        ENGINE_CHECK(key, "a stored value needs a key");
        return;
    }
    ensureLoaded();
    m_values[key] = std::move(value);
    // Normally a set touches memory alone. After a failed save each set tries again, until
    // writeFile() succeeds and clears the flag.
    if (m_unsaved) {
        log("UserDefault: saving again after the failed save");
        writeFile();
    }
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) {
    const std::string* text = find(key);
    if (!text) return defaultValue;
    if (*text == "true") return true;
    if (*text == "false") return false;
    long long number = 0;
    // Numbers serve as booleans too: "0" is false and "2" is true, while text such as "yes" gives
    // the default.
    return parseNumber(*text, number) ? number != 0 : defaultValue;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    const std::string* text = find(key);
    int number = 0;
    // An absent key and unreadable text are treated alike. "3.5" also gives the default, because
    // the parser stops at the point and leaves text over.
    return text && parseNumber(*text, number) ? number : defaultValue;
}

float UserDefault::getFloatForKey(const char* key, float defaultValue) {
    const std::string* text = find(key);
    float number = 0;
    return text && parseNumber(*text, number) ? number : defaultValue;
}

double UserDefault::getDoubleForKey(const char* key, double defaultValue) {
    const std::string* text = find(key);
    double number = 0;
    return text && parseNumber(*text, number) ? number : defaultValue;
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) {
    const std::string* text = find(key);
    return text ? *text : defaultValue;
}

void UserDefault::setBoolForKey(const char* key, bool value) { setValue(key, value ? "true" : "false"); }
void UserDefault::setIntegerForKey(const char* key, int value) { setValue(key, formatNumber(value)); }
// Formatted as a float, not widened to double first, which would store 0.1f as
// 0.10000000149011612.
void UserDefault::setFloatForKey(const char* key, float value) { setValue(key, formatNumber(value)); }
void UserDefault::setDoubleForKey(const char* key, double value) { setValue(key, formatNumber(value)); }
void UserDefault::setStringForKey(const char* key, const std::string& value) { setValue(key, value); }

void UserDefault::deleteValueForKey(const char* key) {
    if (!key) return;
    ensureLoaded();
    // The entry leaves the file only with the next write.
    m_values.erase(key);
}

bool UserDefault::flush() {
    // Without this, a flush before any other access would write an empty map over the values
    // stored earlier.
    ensureLoaded();
    return writeFile();
}

bool UserDefault::writeFile() {
    pugi::xml_document doc;
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = doc.append_child(kRootName);
    for (const auto& [key, value] : m_values) {
        pugi::xml_node entry = root.append_child(kEntryName);
        entry.append_attribute("key") = key.c_str();
        entry.append_attribute("value") = value.c_str();
    }
    StringWriter writer;
    doc.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);

    std::error_code ec;
    // Has to come before the lock, whose file lives in the same folder. An error here is not
    // examined, since the write that follows then fails and is reported.
    fs::create_directories(fs::path(m_loadedFrom).parent_path(), ec);
    bool saved = false;
    {
        StoreLock lock(m_loadedFrom);
        saved = FileUtils::getInstance()->writeStringToFile(writer.out, m_loadedFrom);
    }
    if (!saved) {
        log("UserDefault: the store could not be saved to %s; its values are kept in memory and saved again at the "
            "next write",
            m_loadedFrom.c_str());
    }
    // Remembered so that the next setValue() tries the save again; a success clears it.
    m_unsaved = !saved;
    return saved;
}

}  // namespace engine
