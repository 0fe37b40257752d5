// Files: the resource root and search paths, the writable folder, reading files and plists.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Value.h"

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    // The folder the search paths are relative to; replaces every root added before.
    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const { return m_resourceRoots.front(); }
    // A further root (the build's generated content), searched after the roots before it under each search path.
    void addResourceRoot(const std::string& root);
    const std::vector<std::string>& getResourceRoots() const { return m_resourceRoots; }
    // Relative paths are taken from each resource root in turn; the order is the lookup order.
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }
    void addSearchPath(const std::string& path, bool front = false);

    // The writable folder, always ending in '/'; created when set.
    void setWritablePath(const std::string& path);
    std::string getWritablePath() const { return m_writablePath; }

    // The first existing file along the search paths (absolute names as they are); "" when none.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    std::optional<std::string> getStringFromFile(const std::string& filename) const;
    std::optional<std::vector<unsigned char>> getDataFromFile(const std::string& filename) const;
    // Writes the whole file atomically: a new file of a name of its own ("<fullPath>.tmp-" and six
    // characters), flushed to disk, renamed over the old one.
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;

    // A plist dictionary or array; a missing or malformed file is logged and gives an empty result.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    ValueVector getValueVectorFromFile(const std::string& filename) const;
    ValueMap getValueMapFromData(const std::string& data) const;
    // The top-level dictionary's text values (thread-safe).
    std::unordered_map<std::string, std::string> getStringMapFromFile(const std::string& filename) const;

private:
    FileUtils();
    std::vector<std::string> m_resourceRoots;
    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
};

}  // namespace engine
