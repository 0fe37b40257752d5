// Pictures from outside: the header tells PNG and JPEG apart and gives the size before any pixel is decoded;
// anything else, and anything larger than 4096 x 4096, is refused.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/Image.h"

namespace {

// Checks how engine::Image treats headers that are put together byte by byte, with no pixel data
// behind them. bigEndian writes the length and size fields, and the PNG and JPEG builders join
// these into the shortest header each case needs. One table runs through readHeader, which gives a
// format and size or nothing; the other runs through decode, which must return an empty image and
// a reason. Cut or odd inputs are made by shortening a good header or spelling out a few bytes.
std::string bigEndian(unsigned value, int bytes) {
    std::string out;
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
    return out;
}

std::string pngHeader(unsigned width, unsigned height) {
    // The 13 counts the IHDR payload: 4 bytes of width, 4 of height and the 5 at the end. Those 5
    // contain zeros, so the length is passed explicitly; without it the string would stop at the
    // first zero.
    return std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian(13, 4) + "IHDR" + bigEndian(width, 4) +
           bigEndian(height, 4) + std::string("\x08\x06\0\0\0", 5);
}

// SOI, an APP0 segment, a table segment, then a start-of-frame of the given kind.
std::string jpegHeader(unsigned char frameMarker, unsigned width, unsigned height) {
    std::string out("\xff\xd8", 2);
    // A JPEG segment length includes its own two bytes: 16 is 2 + 14 here, and 11 in the frame
    // below is 2 + 1 + 2 + 2 + 4.
    out += std::string("\xff\xe0", 2) + bigEndian(16, 2) + std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14);
    // The marker of this table segment lies in the same numeric range as the frame markers, so a
    // reader must skip it by its length and go on to the real frame.
    out += std::string("\xff\xc4", 2) + bigEndian(4, 2) + std::string(2, '\0');
    out += std::string("\xff", 1) + static_cast<char>(frameMarker) + bigEndian(11, 2) + '\x08' + bigEndian(height, 2) +
           bigEndian(width, 2) + std::string("\x01\x01\x11\0", 4);
    return out;
}

}  // namespace

TEST(ImageHeader, FormatAndSizeComeFromTheHeaderAlone) {
    using Format = engine::Image::Format;
    struct Case {
        const char* label;
        std::string bytes;
        std::optional<Format> format;
        int width;
        int height;
    };
    // Sizes above 4096 are still reported here, and a PNG width of 0xFFFFFFFF comes back as the
    // largest int. The PNG cut at 20 bytes ends right after its width; the JPEG cut at 32 ends one
    // byte into its height.
    const Case cases[] = {
        {"PNG", pngHeader(300, 200), Format::PNG, 300, 200},
        {"PNG of 2^32 - 1 pixels a side", pngHeader(0xFFFFFFFFu, 1), Format::PNG, 0x7FFFFFFF, 1},
        {"baseline JPEG", jpegHeader(0xC0, 640, 480), Format::JPEG, 640, 480},
        {"progressive JPEG", jpegHeader(0xC2, 30000, 30000), Format::JPEG, 30000, 30000},
        {"PNG cut in its IHDR", pngHeader(300, 200).substr(0, 20), std::nullopt, 0, 0},
        {"PNG of height 0", pngHeader(300, 0), std::nullopt, 0, 0},
        {"JPEG cut in its frame", jpegHeader(0xC0, 640, 480).substr(0, 32), std::nullopt, 0, 0},
        {"JPEG scan before a frame", std::string("\xff\xd8\xff\xda\0\x02", 6), std::nullopt, 0, 0},
        {"GIF", "GIF89a\x01\0\x01\0\0\0\0", std::nullopt, 0, 0},
        {"empty", "", std::nullopt, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto header = engine::Image::readHeader(c.bytes.data(), c.bytes.size());
        ASSERT_EQ(header.has_value(), c.format.has_value());
        if (!header) continue;
        EXPECT_EQ(header->format, *c.format);
        EXPECT_EQ(header->width, c.width);
        EXPECT_EQ(header->height, c.height);
    }
}

TEST(ImageDecode, RefusesOversizedAndBrokenPicturesWithAReason) {
    struct Case {
        const char* label;
        std::string bytes;
        const char* problem;
    };
    // Each text only has to occur within the reported problem, so a case may give just the part it
    // cares about.
    const Case cases[] = {
        {"30000 x 30000 JPEG", jpegHeader(0xC2, 30000, 30000), "it declares 30000 x 30000 pixels, more than 4096 x 4096"},
        {"4097 high PNG", pngHeader(16, 4097), "it declares 16 x 4097 pixels"},
        {"PNG without pixels", pngHeader(16, 16), "it cannot be decoded"},
        {"JPEG without pixels", jpegHeader(0xC0, 16, 16), "it cannot be decoded"},
        {"text", "<html>", "it is not a PNG or JPEG picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string problem;
        engine::Image image = engine::Image::decode(c.bytes.data(), c.bytes.size(), &problem);
        EXPECT_TRUE(image.empty());
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
    engine::Image::releaseThreadState();
}
