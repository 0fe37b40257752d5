// The language's text table ("cn.plist" or "en.plist") and the text replacement the game table uses.
#pragma once

#include <string>
#include <unordered_map>

class ConstChineseTextManager {
public:
    static ConstChineseTextManager* GetInstance();

    // Replaces every occurrence of `from` in `subject`, scanning on after each inserted text, so a `to`
    // that contains `from` is not replaced again. An empty `from` leaves the text as it is.
    void string_replace(std::string& subject, const std::string& from, const std::string& to) const;
    // The table's text under `key` with every "###" turned into a line break; empty for a missing key.
    std::string GetText(const std::string& key) const;

private:
    ConstChineseTextManager();

    std::unordered_map<std::string, std::string> m_texts;
};
