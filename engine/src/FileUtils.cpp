// Files and plists.
#include "engine/FileUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <pugixml.hpp>

#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

Value parseNode(const pugi::xml_node& node);

ValueMap parseDict(const pugi::xml_node& dict) {
    ValueMap map;
    for (pugi::xml_node child = dict.first_child(); child; child = child.next_sibling()) {
        if (std::string_view(child.name()) != "key") continue;
        std::string key = child.text().get();
        pugi::xml_node value = child.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        if (!value) break;
        map[key] = parseNode(value);
        child = value;
    }
    return map;
}

Value parseNode(const pugi::xml_node& node) {
    std::string_view name = node.name();
    if (name == "dict") return Value(parseDict(node));
    if (name == "array") {
        ValueVector v;
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
            if (c.type() == pugi::node_element) v.push_back(parseNode(c));
        }
        return Value(std::move(v));
    }
    if (name == "string") return Value(std::string(node.text().get()));
    if (name == "integer") return Value(node.text().as_int());
    if (name == "real") return Value(node.text().as_double());
    if (name == "true") return Value(true);
    if (name == "false") return Value(false);
    return Value();
}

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
        m_searchPaths.insert(m_searchPaths.begin(), path);
    } else {
        m_searchPaths.push_back(path);
    }
}

void FileUtils::setWritablePath(const std::string& path) {
    m_writablePath = withSlash(path);
    std::error_code ec;
    fs::create_directories(m_writablePath, ec);
    if (ec) log("cannot create the writable folder %s: %s", m_writablePath.c_str(), ec.message().c_str());
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    std::error_code ec;
    if (filename.front() == '/') return fs::is_regular_file(filename, ec) ? filename : std::string();
    for (const std::string& dir : m_searchPaths) {
        if (!dir.empty() && dir.front() == '/') {
            std::string candidate = withSlash(dir) + filename;
            if (fs::is_regular_file(candidate, ec)) return candidate;
            continue;
        }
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
    return ss.str();
}

std::optional<std::vector<unsigned char>> FileUtils::getDataFromFile(const std::string& filename) const {
    auto text = getStringFromFile(filename);
    if (!text) return std::nullopt;
    return std::vector<unsigned char>(text->begin(), text->end());
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    std::string tmp = fullPath + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("cannot write %s", tmp.c_str());
        return false;
    }
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            log("write to %s failed", tmp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    bool ok = ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(tmp.c_str(), fullPath.c_str()) != 0) {
        ::unlink(tmp.c_str());
        log("cannot replace %s", fullPath.c_str());
        return false;
    }
    std::string dir = fs::path(fullPath).parent_path().string();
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
    if (!loadPlist(text, doc, what)) return {};
    pugi::xml_node root = doc.child("plist").child(kind);
    if (!root) root = doc.child(kind);
    if (!root) log("plist %s has no %s", what.c_str(), kind);
    return root;
}

}  // namespace

ValueMap FileUtils::getValueMapFromData(const std::string& data) const {
    pugi::xml_document doc;
    pugi::xml_node dict = plistRoot(data, doc, "data", "dict");
    return dict ? parseDict(dict) : ValueMap{};
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    auto text = getStringFromFile(filename);
    if (!text) {
        log("plist %s not found", filename.c_str());
        return {};
    }
    pugi::xml_document doc;
    pugi::xml_node dict = plistRoot(*text, doc, filename, "dict");
    return dict ? parseDict(dict) : ValueMap{};
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const {
    auto text = getStringFromFile(filename);
    if (!text) {
        log("plist %s not found", filename.c_str());
        return {};
    }
    pugi::xml_document doc;
    pugi::xml_node array = plistRoot(*text, doc, filename, "array");
    return array ? parseNode(array).asValueVector() : ValueVector{};
}

std::unordered_map<std::string, std::string> FileUtils::getStringMapFromFile(const std::string& filename) const {
    std::unordered_map<std::string, std::string> out;
    for (const auto& [key, value] : getValueMapFromFile(filename)) {
        if (value.getType() != Value::Type::MAP && value.getType() != Value::Type::VECTOR) {
            out[key] = value.asString();
        }
    }
    return out;
}

}  // namespace engine
