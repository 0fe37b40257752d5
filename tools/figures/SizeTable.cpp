// Reads the figure block of the placeholder size table.
#include "SizeTable.h"

#include <fstream>
#include <sstream>

namespace figures {

namespace {
constexpr const char* kBlockTitle = "# figure atlas frames";
constexpr int kLargestSide = 1024;
}  // namespace

// Stops at the first bad row and says why in `error`. Rows read before it stay in `frames`, so a
// filled list alone does not mean success.
SizeTable readSizeTable(const std::string& path) {
    SizeTable table;
    std::ifstream in(path);
    if (!in) {
        table.error = "cannot read " + path;
        return table;
    }
    std::string line;
    bool inBlock = false;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Files with CRLF line ends leave a '\r' that would otherwise make a blank line look like
        // a row.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Must come before the test for '#', since the title starts with one too and would end the
        // block at once.
        if (line.rfind(kBlockTitle, 0) == 0) {
            inBlock = true;
            continue;
        }
        if (!inBlock || line.empty()) continue;
        // The block ends where the next commented block begins.
        if (line[0] == '#') break;
        std::istringstream fields(line);
        FrameSize row;
        std::string width, height;
        // Fields after the height are ignored.
        if (!std::getline(fields, row.name, '\t') || !std::getline(fields, width, '\t') ||
            !std::getline(fields, height, '\t')) {
            table.error = path + " line " + std::to_string(number) + ": expected name, width and height";
            return table;
        }
        try {
            row.width = std::stoi(width);
            row.height = std::stoi(height);
        } catch (const std::exception&) {
            // Text that is no number, or one too large for int, becomes 0 and is reported by the
            // size check below.
            row.width = row.height = 0;
        }
        if (row.name.empty() || row.width <= 0 || row.height <= 0 || row.width > kLargestSide ||
            row.height > kLargestSide) {
            table.error = path + " line " + std::to_string(number) + ": bad size \"" + line + "\"";
            return table;
        }
        table.frames.push_back(row);
    }
    // Covers a missing title as well as an empty block.
    if (table.frames.empty()) table.error = path + " has no rows after \"" + kBlockTitle + "\"";
    return table;
}

}  // namespace figures
