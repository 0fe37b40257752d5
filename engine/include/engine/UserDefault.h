// The key-value store: one file in the writable folder, replaced atomically on every flush.
// The file is read on first use (and again when the writable folder has changed since); a damaged file
// is set aside under a new name and the store starts empty.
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

    // Every value is kept as the text it is stored as.
    std::map<std::string, std::string> m_values;
    std::string m_loadedFrom;
    bool m_loaded = false;
};

}  // namespace engine
