// Files and plists.
#include "engine/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <pugixml.hpp>

#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Finds files under a list of resource roots and search paths, reads them whole, replaces them
// atomically and turns plists into Value trees. Reading goes from fullPathForFilename through
// getStringFromFile to the plist parser, so the same lookup order applies to text, data and
// plists. Failures are reported by an empty result, with a log line for plist and write problems,
// and not by exceptions of this code's own. A damaged plist value costs only that value, while
// malformed XML costs the whole document.
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// Plists nest dictionaries and arrays; deeper than this is not a real file of ours but damage or an attack,
// and reading it by recursion would run out of stack.
constexpr int kMaxPlistDepth = 64;

// Reads one plist document into values, dropping (with one log line naming the file) what is nested too
// deep and numbers that do not fit.
class PlistReader {
public:
    explicit PlistReader(const std::string& what) : m_what(what) {}

    ValueMap dict(const pugi::xml_node& dict, int depth) {
        ValueMap map;
        for (pugi::xml_node child = dict.first_child(); child; child = child.next_sibling()) {
            // Keys and values are siblings, so each key is paired with the next element after it;
            // anything found where a key is expected is skipped.
            if (std::string_view(child.name()) != "key") continue;
            std::string key = child.text().get();
            pugi::xml_node value = child.next_sibling();
            while (value && value.type() != pugi::node_element) value = value.next_sibling();
            if (!value) break;
            // A repeated key overwrites the earlier one. A value that could not be read still
            // leaves its key in the map, with an empty Value.
            map[key] = node(value, depth + 1);
            child = value;
        }
        return map;
    }

    Value node(const pugi::xml_node& node, int depth) {
        std::string_view name = node.name();
        if (name == "dict" || name == "array") {
            // The root counts as depth 1 and each container adds one, so level 64 is still read
            // and a dictionary or array at level 65 becomes an empty Value.
            if (depth > kMaxPlistDepth) {
                if (!m_tooDeep) log("plist %s nests deeper than %d levels: the deeper part is left out", m_what.c_str(),
                                    kMaxPlistDepth);
                m_tooDeep = true;
                return Value();
            }
            if (name == "dict") return Value(dict(node, depth));
            ValueVector v;
            for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
                // An unreadable element is kept as an empty Value, so the elements after it keep
                // their positions.
                if (c.type() == pugi::node_element) v.push_back(this->node(c, depth + 1));
            }
            return Value(std::move(v));
        }
        if (name == "string") return Value(std::string(node.text().get()));
        if (name == "integer") return integer(node.text().get());
        if (name == "real") return real(node.text().get());
        if (name == "true") return Value(true);
        if (name == "false") return Value(false);
        return Value();
    }

private:
    // A whole decimal number within int, as plists of ours hold; anything else is left out.
    Value integer(const char* text) {
        std::string_view digits(text);
        while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.front()))) digits.remove_prefix(1);
        while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.back()))) digits.remove_suffix(1);
        // std::from_chars accepts neither leading blanks nor a plus sign, so both are stripped
        // beforehand.
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        int value = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // All the text must be used up: "12abc" stops at the letter and is refused, and 2147483648
        // does not fit a 32-bit int and comes back as out of range.
        if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
            log("plist %s: the integer \"%s\" is not a number within %d to %d, left out", m_what.c_str(), text, INT_MIN,
                INT_MAX);
            return Value();
        }
        return Value(value);
    }

    Value real(const char* text) {
        char* end = nullptr;
        const double value = std::strtod(text, &end);
        // Only the start of the text has to be a number, so "1.5x" gives 1.5, unlike in integer.
        // The finite test refuses "nan" and overflow such as "1e999".
        if (end == text || !std::isfinite(value)) {
            log("plist %s: the real \"%s\" is not a finite number, left out", m_what.c_str(), text);
            return Value();
        }
        return Value(value);
    }

    // A reference, so the name passed in must outlive the reader; the readers here are temporaries
    // used within one expression.
    const std::string& m_what;
    bool m_tooDeep = false;
};

ValueMap parseDict(const pugi::xml_node& dict, const std::string& what) { return PlistReader(what).dict(dict, 1); }

bool loadPlist(const std::string& text, pugi::xml_document& doc, const std::string& what) {
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
    if (!result) {
        log("plist %s is malformed: %s at offset %td", what.c_str(), result.description(), result.offset);
        return false;
    }
    return true;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils();
    return instance;
}

FileUtils::FileUtils() : m_resourceRoots{"resources/"}, m_writablePath("/tmp/quorvantic3/") {}

// Replaces all roots, whereas addResourceRoot appends one. Roots are stored with a trailing slash
// because lookups simply join the strings.
void FileUtils::setResourceRoot(const std::string& root) { m_resourceRoots = {withSlash(root)}; }

void FileUtils::addResourceRoot(const std::string& root) {
    std::string path = withSlash(root);
    if (std::find(m_resourceRoots.begin(), m_resourceRoots.end(), path) == m_resourceRoots.end()) {
        m_resourceRoots.push_back(std::move(path));
    }
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) { m_searchPaths = paths; }

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (front) {
        // Earlier paths win the lookup, so a path put in front overrides files of the same name
        // elsewhere.
        m_searchPaths.insert(m_searchPaths.begin(), path);
    } else {
        m_searchPaths.push_back(path);
    }
}

void FileUtils::setWritablePath(const std::string& path) {
    m_writablePath = withSlash(path);
    std::error_code ec;
    fs::create_directories(m_writablePath, ec);
    // The path stays set even when the folder could not be created.
    if (ec) log("cannot create the writable folder %s: %s", m_writablePath.c_str(), ec.message().c_str());
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    std::error_code ec;
    // An absolute name is taken as it is and never searched for. The error_code overload makes a
    // path that cannot be examined count as absent instead of throwing.
    if (filename.front() == '/') return fs::is_regular_file(filename, ec) ? filename : std::string();
    for (const std::string& dir : m_searchPaths) {
        if (!dir.empty() && dir.front() == '/') {
            std::string candidate = withSlash(dir) + filename;
            if (fs::is_regular_file(candidate, ec)) return candidate;
            continue;
        }
        // The search path is the outer loop, so its order outranks that of the roots. With roots
        // R/ and S/ and paths a and b, the tries are R/a/, S/a/, R/b/, S/b/, then R/ and S/ alone.
        for (const std::string& root : m_resourceRoots) {
            std::string candidate = root + withSlash(dir) + filename;
            if (fs::is_regular_file(candidate, ec)) return candidate;
        }
    }
    for (const std::string& root : m_resourceRoots) {
        std::string candidate = root + filename;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }

std::optional<std::string> FileUtils::getStringFromFile(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file gives an empty string, which callers can tell from the nullopt of a missing
    // one.
    return ss.str();
}

std::optional<std::vector<unsigned char>> FileUtils::getDataFromFile(const std::string& filename) const {
    auto text = getStringFromFile(filename);
    if (!text) return std::nullopt;
    return std::vector<unsigned char>(text->begin(), text->end());
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    // A name of its own for every write: two writers (threads or processes) never share a half-written file.
    std::string tmp = fullPath + ".tmp-XXXXXX";
    // mkostemp fills in the X characters within tmp itself. The file lies beside its target
    // because rename cannot cross file systems.
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        log("cannot write %s: %s", tmp.c_str(), std::strerror(errno));
        return false;
    }
    ::fchmod(fd, 0644);
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        // write may take less than asked: of 10 bytes it may store 4, and the loop goes on with
        // the other 6. An interrupted call is simply repeated.
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            log("write to %s failed: %s", tmp.c_str(), n < 0 ? std::strerror(errno) : "nothing written");
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // The contents must reach the disk before the rename; otherwise a crash could leave the final
    // name on an incomplete file.
    bool ok = ::fsync(fd) == 0;
    // close stands first so that it runs even when fsync failed.
    ok = (::close(fd) == 0) && ok;
    // rename swaps the file in one step, so readers see either the old contents or the new. After
    // a failed flush it is not attempted and the old file stays.
    if (!ok || std::rename(tmp.c_str(), fullPath.c_str()) != 0) {
        log("cannot replace %s: %s", fullPath.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    std::string dir = fs::path(fullPath).parent_path().string();
    // Flushing the folder makes the rename itself durable. By now the new file is in place, so a
    // failure here does not change the result.
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

namespace {

// The top-level node of the given kind ("dict" or "array") of a plist text; null (logged) when it has none.
pugi::xml_node plistRoot(const std::string& text, pugi::xml_document& doc, const std::string& what,
                         const char* kind) {
    // The returned node points into doc, so the caller owns the document and must keep it as long
    // as it uses the node.
    if (!loadPlist(text, doc, what)) return {};
    pugi::xml_node root = doc.child("plist").child(kind);
    // A document without the enclosing plist element is accepted as well.
    if (!root) root = doc.child(kind);
    if (!root) log("plist %s has no %s", what.c_str(), kind);
    return root;
}

}  // namespace

ValueMap FileUtils::getValueMapFromData(const std::string& data) const {
    pugi::xml_document doc;
    pugi::xml_node dict = plistRoot(data, doc, "data", "dict");
    return dict ? parseDict(dict, "data") : ValueMap{};
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    auto text = getStringFromFile(filename);
    if (!text) {
        log("plist %s not found", filename.c_str());
        return {};
    }
    pugi::xml_document doc;
    pugi::xml_node dict = plistRoot(*text, doc, filename, "dict");
    return dict ? parseDict(dict, filename) : ValueMap{};
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const {
    auto text = getStringFromFile(filename);
    if (!text) {
        log("plist %s not found", filename.c_str());
        return {};
    }
    pugi::xml_document doc;
    pugi::xml_node array = plistRoot(*text, doc, filename, "array");
    // Goes through node so that the root array counts as depth 1, just as parseDict counts a root
    // dictionary.
    return array ? PlistReader(filename).node(array, 1).asValueVector() : ValueVector{};
}

std::unordered_map<std::string, std::string> FileUtils::getStringMapFromFile(const std::string& filename) const {
    std::unordered_map<std::string, std::string> out;
    for (const auto& [key, value] : getValueMapFromFile(filename)) {
        // Nested dictionaries and arrays are left out, and the remaining values are turned into
        // text.
        if (value.getType() != Value::Type::MAP && value.getType() != Value::Type::VECTOR) {
            out[key] = value.asString();
        }
    }
    return out;
}

}  // namespace engine
