// The TrueType font of the kit's labels, by device language.
#pragma once

#include "DeviceLanguage.h"

// "Arial" names the font that covers Chinese; every other language reads the game's own font.
inline const char* gameFontName() { return isChineseLanguage() ? "Arial" : "eurostileRegular.ttf"; }
