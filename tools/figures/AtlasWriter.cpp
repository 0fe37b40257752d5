// Shelf packing and the plist of an atlas page.
#include "AtlasWriter.h"

#include <algorithm>
#include <sstream>

namespace figures {

namespace {
// Keeps a frame's antialiased edge from reaching into its neighbour when the sprite is scaled.
constexpr int kGap = 2;

// Escapes what would break the text of an XML element; quotes need no entity there, as they matter
// only inside attribute values. Working character by character keeps the '&' of an added entity
// from being escaped again: "a&b" gives "a&amp;b".
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}
}  // namespace

// Works on a copy of each frame, so the caller's list keeps its positions. An empty list gives a
// page 0 wide and 4 high, the two gaps alone.
Page packFrames(const std::vector<PlacedFrame>& frames, int pageWidth) {
    Page page;
    int x = kGap, y = kGap, rowHeight = 0, widest = 0;
    for (PlacedFrame frame : frames) {
        // With pageWidth 100 and frames 40 wide, the first two start at 2 and 44; the third would
        // start at 86 and end past the edge, so it opens a new row. The test for x > kGap lets a
        // frame wider than the page take a row of its own instead of leaving an empty row before
        // it.
        if (x > kGap && x + frame.width + kGap > pageWidth) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        frame.x = x;
        frame.y = y;
        x += frame.width + kGap;
        // By now x includes the gap after the frame, so the widest row already carries its right
        // margin and page.width needs none added.
        widest = std::max(widest, x);
        rowHeight = std::max(rowHeight, frame.height);
        page.frames.push_back(frame);
    }
    page.width = widest;
    page.height = y + rowHeight + kGap;
    return page;
}

std::string plistText(const Page& page, const std::string& textureFile) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        << "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
    for (const PlacedFrame& f : page.frames) {
        // The same size serves as frame, source rectangle and source size, because nothing is
        // trimmed.
        const std::string size = "{" + std::to_string(f.width) + "," + std::to_string(f.height) + "}";
        out << "\t\t<key>" << escaped(f.name) << "</key>\n\t\t<dict>\n"
            << "\t\t\t<key>frame</key>\n\t\t\t<string>{{" << f.x << "," << f.y << "}," << size << "}</string>\n"
            << "\t\t\t<key>offset</key>\n\t\t\t<string>{0,0}</string>\n"
            << "\t\t\t<key>rotated</key>\n\t\t\t<false/>\n"
            << "\t\t\t<key>sourceColorRect</key>\n\t\t\t<string>{{0,0}," << size << "}</string>\n"
            << "\t\t\t<key>sourceSize</key>\n\t\t\t<string>" << size << "</string>\n"
            << "\t\t</dict>\n";
    }
    out << "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n"
        << "\t\t<key>format</key>\n\t\t<integer>2</integer>\n"
        << "\t\t<key>size</key>\n\t\t<string>{" << page.width << "," << page.height << "}</string>\n"
        << "\t\t<key>textureFileName</key>\n\t\t<string>" << escaped(textureFile) << "</string>\n"
        << "\t</dict>\n</dict>\n</plist>\n";
    return out.str();
}

}  // namespace figures
