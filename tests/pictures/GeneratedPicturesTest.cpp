// The generated picture set: a few pictures against stored checksums (an unintended change of the style shows),
// and the pictures the rules read by colour or size.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Stage.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace {

std::uint64_t checksumOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::uint64_t h = 1469598103934665603ull;
    for (char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return bytes.empty() ? 0 : h;
}

TEST(GeneratedPictures, MatchTheirStoredChecksums) {
    // Set QV_PRINT_CHECKSUMS=1 to print the current values after a deliberate change of the style.
    const bool print = std::getenv("QV_PRINT_CHECKSUMS") != nullptr;
    struct Case {
        const char* file;
        std::uint64_t checksum;
    };
    const Case cases[] = {
        {"other/aa_circle.png", 0xf9e49cba1dda3f47ull},   {"other/play_btn.png", 0x41517f0fcbf5d730ull},
        {"other/gl_ground_line.png", 0x214bed207610237full}, {"other/main_logo_19.png", 0xb139f1d1eeb03b2dull},
        {"other/go_star.png", 0x1fe14e7df960df1bull},     {"other/en/home_title.png", 0xa0c578886dbcc53dull},
    };
    for (const Case& c : cases) {
        const std::uint64_t got = checksumOf(std::string(QV_GENERATED_DIR) + "/" + c.file);
        if (print) std::printf("{\"%s\", 0x%016llxull},\n", c.file, static_cast<unsigned long long>(got));
        EXPECT_EQ(got, c.checksum) << c.file;
    }
}

// The spin wheel's sectors decide the game: colour k is centred at 90 + (k - 1) x 120 degrees from +x.
TEST(GeneratedPictures, TheSpinWheelShowsColoursOneToThreeWhereTheRulesPutThem) {
    testkit::Stage stage;
    engine::Texture2D* wheel = engine::TextureCache::getInstance()->addImage(std::string(QV_GENERATED_DIR) +
                                                                            "/other/aa_circle.png");
    ASSERT_NE(wheel, nullptr);
    ASSERT_FALSE(wheel->isPlaceholder());
    const int side = wheel->getPixelsWide();
    const double r = side * 0.4;
    struct Case {
        double degrees;
        engine::Color4B colour;
    };
    const Case cases[] = {{90, {35, 216, 134, 255}}, {210, {40, 138, 234, 255}}, {330, {244, 206, 17, 255}}};
    for (const Case& c : cases) {
        const double a = c.degrees * 3.14159265358979 / 180;
        const engine::Color4B got = wheel->getPixel(static_cast<int>(side / 2.0 + r * std::cos(a)),
                                                    static_cast<int>(side / 2.0 - r * std::sin(a)));
        EXPECT_EQ(got.r, c.colour.r) << c.degrees;
        EXPECT_EQ(got.g, c.colour.g) << c.degrees;
        EXPECT_EQ(got.b, c.colour.b) << c.degrees;
    }
}

}  // namespace
