// The picture table, resources/placeholders.tsv, read by every picture generator: one row per picture name, its
// size, and (for the pictures tools/pictures draws) a style.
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
// Bad rows are reported on stderr and skipped (`ok` is then false). Given a section, only the rows after the
// comment line that starts with it, up to the next comment line, are read (an empty section is reported).
std::vector<PictureRow> readPictureTable(const std::string& path, bool* ok, const std::string& section = {});

}  // namespace pictures
