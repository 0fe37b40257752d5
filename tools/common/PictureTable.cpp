// Reading the picture table.
#include "PictureTable.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace pictures {

// Bad rows clear *ok but are skipped, so the caller still gets the good ones; ok is written
// unconditionally and must not be null.
std::vector<PictureRow> readPictureTable(const std::string& path, bool* ok, const std::string& section) {
    std::vector<PictureRow> rows;
    *ok = true;
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "pictures: cannot read %s\n", path.c_str());
        *ok = false;
        return rows;
    }
    std::string line;
    int number = 0;
    bool inSection = section.empty();
    while (std::getline(in, line)) {
        ++number;
        // A CRLF file leaves the carriage return on the last field, where it would make a
        // three-column row's height fail the number check.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Tested before the '#' check, since a heading that itself starts with '#' would otherwise
        // be skipped as a comment.
        if (!section.empty() && line.rfind(section, 0) == 0) {
            inSection = true;
            continue;
        }
        if (!inSection || line.empty()) continue;
        if (line[0] == '#') {
            // A section ends where the next commented block begins.
            if (!section.empty()) break;
            continue;
        }
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
        PictureRow row;
        char* endW = nullptr;
        char* endH = nullptr;
        if (fields.size() >= 3) {
            row.name = fields[0];
            row.width = static_cast<int>(std::strtol(fields[1].c_str(), &endW, 10));
            row.height = static_cast<int>(std::strtol(fields[2].c_str(), &endH, 10));
        }
        // The field count comes first because endW and endH are still null on a short row. "12px"
        // stops at 'p' and is refused; an empty number parses as 0 and fails the range test.
        if (fields.size() < 3 || row.name.empty() || *endW || *endH || row.width <= 0 || row.height <= 0 ||
            row.width > 4096 || row.height > 4096) {
            std::fprintf(stderr, "pictures: %s line %d: bad row\n", path.c_str(), number);
            *ok = false;
            continue;
        }
        if (fields.size() > 3) row.style = fields[3];
        if (fields.size() > 4) row.param = fields[4];
        if (fields.size() > 5) row.folder = fields[5];
        rows.push_back(row);
    }
    // Without this, a heading that matches no line would pass as an empty table.
    if (!section.empty() && rows.empty()) {
        std::fprintf(stderr, "pictures: %s has no rows after \"%s\"\n", path.c_str(), section.c_str());
        *ok = false;
    }
    return rows;
}

}  // namespace pictures
