// The language's text table and text replacement.
#include "ConstChineseTextManager.h"

#include "DeviceLanguage.h"
#include "FirstUse.h"
#include "engine/FileUtils.h"

ConstChineseTextManager* ConstChineseTextManager::GetInstance() {
    // Made on first use and kept for the life of the process (the test stage can have it made afresh).
    return firstuse::instance<ConstChineseTextManager>([] { return ConstChineseTextManager(); });
}

ConstChineseTextManager::ConstChineseTextManager()
    : m_texts(engine::FileUtils::getInstance()->getStringMapFromFile(isChineseLanguage() ? "cn.plist" : "en.plist")) {}

void ConstChineseTextManager::string_replace(std::string& subject, const std::string& from,
                                             const std::string& to) const {
    // An empty search text would match at every position and never end.
    if (from.empty()) return;
    std::string::size_type position = 0;
    while ((position = subject.find(from, position)) != std::string::npos) {
        subject.replace(position, from.size(), to);
        position += to.size();
    }
}

std::string ConstChineseTextManager::GetText(const std::string& key) const {
    auto it = m_texts.find(key);
    if (it == m_texts.end()) return {};
    std::string text = it->second;
    string_replace(text, "###", "\n");
    return text;
}
