// The drawing styles a table row names: each draws one picture of the row's size with the row's argument.
#pragma once

#include <cairo.h>

#include <string>

#include "PictureTable.h"

namespace pictures {

using DrawStyle = void (*)(cairo_t* cr, const PictureRow& row, const std::string& param);

// The style of that name, or null.
DrawStyle findStyle(const std::string& style);

// The menu tiles' logos: a small picture of each game (`param` is the game's type).
void drawLogo(cairo_t* cr, const PictureRow& row, const std::string& param);

}  // namespace pictures
