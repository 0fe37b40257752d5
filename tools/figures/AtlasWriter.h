// Places frames on an atlas page and writes the page's plist (format 2, untrimmed, unrotated).
#pragma once

#include <string>
#include <vector>

namespace figures {

struct PlacedFrame {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct Page {
    int width = 0;
    int height = 0;
    std::vector<PlacedFrame> frames;
};

// Rows of frames in the given order, each row as high as its highest frame, a gap between neighbours.
Page packFrames(const std::vector<PlacedFrame>& frames, int pageWidth);

// The plist text of a page whose picture is `textureFile`.
std::string plistText(const Page& page, const std::string& textureFile);

}  // namespace figures
