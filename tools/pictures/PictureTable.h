// The picture table: one row per picture name, its size, and (for the pictures this program draws) a style.
#pragma once

#include <string>
#include <vector>

namespace pictures {

struct PictureRow {
    std::string name;
    int width = 0;
    int height = 0;
    std::string style;  // empty: a row only for the placeholders' size (drawn elsewhere, e.g. atlas frames)
    std::string param;  // the style's argument: a colour, an icon, a text ("en text|cn text")
    std::string folder;  // the search-path folder it goes to, "other" when empty
};

// Reads `name<TAB>width<TAB>height[<TAB>style[<TAB>param[<TAB>folder]]]`; '#' lines are comments.
// Bad rows are reported on stderr and skipped.
std::vector<PictureRow> readPictureTable(const std::string& path, bool* ok);

}  // namespace pictures
