// The device language as the game sees it: Chinese, or English for every other language.
#pragma once

#include "engine/Application.h"

inline bool isChineseLanguage() {
    return engine::Application::getCurrentLanguage() == engine::LanguageType::CHINESE;
}
