// The key-value store: typed values kept as text, saved as one XML file of entries in the writable folder.
#include "engine/UserDefault.h"

#include <charconv>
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

// Keeps typed settings as text in memory and stores them as key and value attributes of XML
// entries. Each read or write with a key first makes sure that the file at the current writable
// path is loaded, then works on the map in memory. Setters and deletion change memory alone; the
// file is written only by flush. Getters parse the text on every call and fall back to the
// caller's default when the key is missing or the text does not fit the type.
constexpr const char* kFileName = "UserDefault.xml";
constexpr const char* kRootName = "userDefaultRoot";
constexpr const char* kEntryName = "entry";

// Literal tabs and line breaks in a value stay as they are (what this code writes escapes them anyway).
constexpr unsigned kParseOptions = pugi::parse_default & ~pugi::parse_wconv_attribute;

// Succeeds only if the whole text is one number in range for T: "12" passes, while "12px", " 12",
// "+12" and an empty text fail.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last && first != last;
}

// For floating-point types to_chars writes the shortest text that reads back as the same value, so
// 0.1f is stored as "0.1". It also ignores the locale, which keeps the decimal point a point.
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
        // The status of the link itself is asked for, so a name held by a dangling link counts as
        // taken.
        if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
    }
}

// pugixml may hand the document over in several pieces, so each one is appended.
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
    // A changed writable folder triggers a reload from the new path, and load clears the map
    // first: values set but not flushed do not carry over.
    if (m_loaded && path == m_loadedFrom) return;
    load(path);
}

void UserDefault::load(const std::string& path) {
    m_values.clear();
    // Set before anything can fail, so a missing or damaged file is examined once and not on every
    // access.
    m_loaded = true;
    m_loadedFrom = path;

    std::error_code ec;
    // A dangling link passes this existence test, then fails the regular-file test below, which
    // follows links, and is moved aside like a damaged file.
    fs::file_status status = fs::symlink_status(path, ec);
    if (!fs::exists(status)) return;  // nothing stored yet

    std::string problem;
    std::string text;
    if (!fs::is_regular_file(fs::status(path, ec))) {
        problem = "it is not a regular file";
    } else {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream ss;
        if (in) ss << in.rdbuf();
        // An empty file gets past this check, since the failed insertion marks ss and not in; the
        // parser then rejects it for having no document element.
        if (!in || in.bad()) {
            problem = "it cannot be read";
        } else {
            text = ss.str();
        }
    }

    pugi::xml_document doc;
    if (problem.empty()) {
        pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
        if (!result) {
            problem = formatString("%s at offset %td", result.description(), result.offset);
        } else if (!doc.child(kRootName)) {
            problem = formatString("it has no <%s> element", kRootName);
        }
    }

    if (!problem.empty()) {
        std::string aside = freeDamagedName(path);
        // Moving the file away keeps its bytes from being overwritten by the next flush.
        if (std::rename(path.c_str(), aside.c_str()) == 0) {
            log("UserDefault: %s is damaged (%s); moved it to %s and started with an empty store", path.c_str(),
                problem.c_str(), aside.c_str());
        } else {
            log("UserDefault: %s is damaged (%s) and could not be moved to %s; started with an empty store",
                path.c_str(), problem.c_str(), aside.c_str());
        }
        return;
    }

    for (pugi::xml_node entry : doc.child(kRootName).children(kEntryName)) {
        pugi::xml_attribute key = entry.attribute("key");
        // An entry without a key is skipped, one without a value is stored as an empty text, and
        // of two entries with the same key the later wins.
        if (!key) continue;
        m_values[key.value()] = entry.attribute("value").value();
    }
}

// The pointer leads into m_values, so it must be used before the next call that could reload,
// change or erase the entry.
const std::string* UserDefault::find(const char* key) {
    if (!key) return nullptr;
    ensureLoaded();
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

void UserDefault::setValue(const char* key, std::string value) {
    if (!key) {
        ENGINE_CHECK(key, "a stored value needs a key");
        return;
    }
    ensureLoaded();
    m_values[key] = std::move(value);
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) {
    const std::string* text = find(key);
    if (!text) return defaultValue;
    if (*text == "true") return true;
    if (*text == "false") return false;
    // Numeric text counts as a bool too: a key set with setIntegerForKey to 1 reads as true, to 0
    // as false. "yes" or "1.5" gives the default.
    long long number = 0;
    return parseNumber(*text, number) ? number != 0 : defaultValue;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    const std::string* text = find(key);
    int number = 0;
    // A stored "2.5" or "3000000000" gives the default, because the text is neither cut short nor
    // clamped to an int.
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
void UserDefault::setFloatForKey(const char* key, float value) { setValue(key, formatNumber(value)); }
void UserDefault::setDoubleForKey(const char* key, double value) { setValue(key, formatNumber(value)); }
void UserDefault::setStringForKey(const char* key, const std::string& value) { setValue(key, value); }

void UserDefault::deleteValueForKey(const char* key) {
    if (!key) return;
    ensureLoaded();
    m_values.erase(key);
}

bool UserDefault::flush() {
    // Loading first means that a flush before any other access writes the stored entries back
    // instead of an empty store. It also makes m_loadedFrom the current path.
    ensureLoaded();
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
    // The error code keeps a failure here from throwing; the result returned to the caller is that
    // of the write alone.
    fs::create_directories(fs::path(m_loadedFrom).parent_path(), ec);
    return FileUtils::getInstance()->writeStringToFile(writer.out, m_loadedFrom);
}

}  // namespace engine
