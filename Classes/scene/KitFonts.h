// The fonts of the kit's labels: "Arial" for Chinese (and wherever one font serves every language),
// "eurostileRegular.ttf" otherwise.
#pragma once

#include "DeviceLanguage.h"

inline constexpr const char* kArialFont = "Arial";
inline constexpr const char* kEurostileFont = "eurostileRegular.ttf";

inline const char* languageFont() { return isChineseLanguage() ? kArialFont : kEurostileFont; }
