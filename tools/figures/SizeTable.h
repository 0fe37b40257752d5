// The figure frames and their sizes: the block of resources/placeholders.tsv after "# figure atlas frames".
#pragma once

#include <string>
#include <vector>

namespace figures {

struct FrameSize {
    std::string name;
    int width = 0;
    int height = 0;
};

// The rows of the block in file order; an error text when the file or the block cannot be read.
struct SizeTable {
    std::vector<FrameSize> frames;
    std::string error;
};

SizeTable readSizeTable(const std::string& path);

}  // namespace figures
