// The key-value store: one file in the writable folder, replaced atomically on every flush.
// The file is read on first use (and again when the writable folder has changed since); a damaged file
// is set aside under a new name, and the entries read before the damage are kept (and saved again).
// Loads and flushes hold an advisory lock ("<file>.lock"), so processes sharing a folder take turns.
#pragma once

#include <map>
#include <string>

namespace engine {

class UserDefault {
public:
    static UserDefault* getInstance();

    bool getBoolForKey(const char* key, bool defaultValue = false);
    int getIntegerForKey(const char* key, int defaultValue = 0);
    float getFloatForKey(const char* key, float defaultValue = 0.0f);
    double getDoubleForKey(const char* key, double defaultValue = 0.0);
    std::string getStringForKey(const char* key, const std::string& defaultValue = "");

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);
    void deleteValueForKey(const char* key);

    // Writes the store: a new file, flushed to disk, renamed over the old one, then the folder flushed.
    // A failed flush is logged, and the next write to the store tries again.
    bool flush();

    // The file inside the writable folder.
    static std::string getXMLFilePath();

private:
    UserDefault();
    // Loads the file of the current writable folder unless it is the one already loaded.
    void ensureLoaded();
    void load(const std::string& path);
    const std::string* find(const char* key);
    void setValue(const char* key, std::string value);
    // Reads the file into the values (under the lock); true when entries were saved from a damaged file.
    bool readFile(const std::string& path);
    bool writeFile();

    // Every value is kept as the text it is stored as.
    std::map<std::string, std::string> m_values;
    std::string m_loadedFrom;
    bool m_loaded = false;
    // The last save failed: the values in memory are newer than the file.
    bool m_unsaved = false;
};

}  // namespace engine
