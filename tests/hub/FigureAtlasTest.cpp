// The generated figure atlases after the loading screen: every frame the animations name is a real atlas
// frame of the size the table gives, the coloured figures wear their colours, the heroes differ, and a few
// frames keep their exact pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AnimManager.h"
#include "HubTestSupport.h"
#include "ZibbetManager.h"
#include "engine/Animation.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

namespace {

using engine::Color4B;
using engine::SpriteFrame;
using engine::SpriteFrameCache;

// One row of the table: the atlas frame's file name and its size in pixels. A number field that
// does not parse stays 0, since atoi gives 0 for it.
struct TableRow {
    std::string name;
    int width = 0;
    int height = 0;
};

// The figure block of the size table, the generator's input.
std::vector<TableRow> figureRows() {
    // A table that cannot be opened gives an empty list, as the first getline already fails; the
    // row count in the first test then shows it.
    std::ifstream in(std::string(QV_RESOURCE_DIR) + "/placeholders.tsv");
    std::vector<TableRow> rows;
    std::string line;
    bool inBlock = false;
    while (std::getline(in, line)) {
        // The block runs from its heading to the next line that starts with '#', so a comment line
        // inside the block would cut it short. Blank lines are skipped, and so is everything
        // before the heading.
        if (line.rfind("# figure atlas frames", 0) == 0) {
            inBlock = true;
        } else if (inBlock && !line.empty() && line[0] == '#') {
            break;
        } else if (inBlock && !line.empty()) {
            std::istringstream fields(line);
            TableRow row;
            std::string w, h;
            // Tab-separated columns: name, width, height. Further columns on the line are ignored.
            std::getline(fields, row.name, '\t');
            std::getline(fields, w, '\t');
            std::getline(fields, h, '\t');
            row.width = std::atoi(w.c_str());
            row.height = std::atoi(h.c_str());
            rows.push_back(row);
        }
    }
    return rows;
}

// Every frame name the animations of load() use (the fast walks share the walks' pictures), and the ninth frame of each colour (the colour ring's
// still figure).
std::set<std::string> animationFrameNames() {
    std::set<std::string> names;
    // Adds the pictures of one animation, both end frames included. A model with prefix "ni_2_",
    // first frame 1 and last frame 8 would add "ni_2_1.png" to "ni_2_8.png". Names shared by
    // several animations are kept once by the set.
    auto add = [&](AnimType kind, int variant) {
        const AnimModel model = AnimManager::getInstance()->getAnimModel(kind, variant);
        for (int n = model.m_firstFrame; n <= model.m_lastFrame; ++n) {
            names.insert(model.m_prefix + std::to_string(n) + ".png");
        }
    };
    // Walks the enum by value, so each kind between these two must take a hero as its variant. A
    // kind added in this range joins the set and changes the total the first test expects.
    for (int kind = ANIM_RUN; kind <= ANIM_JUMP_END; ++kind) {
        for (int hero = 0; hero < ZibbetManager::getInstance()->getHeroNumber(); ++hero) {
            add(static_cast<AnimType>(kind), hero);
        }
    }
    for (int colour = 1; colour <= 4; ++colour) {
        add(ANIM_COLOR_RUN, colour);
        add(ANIM_COLOR_DEAD, colour);
        names.insert("ni_" + std::to_string(colour) + "_9.png");
    }
    // These kinds belong to no hero or colour, so -1 is passed as the variant.
    for (AnimType kind : {ANIM_FIGHT_EFFECT, ANIM_FIGHT_EFFECT_DOWN, ANIM_FIGHT_EFFECT_UP, ANIM_BALL}) add(kind, -1);
    return names;
}

// The most frequent colour among the frame's opaque pixels.
Color4B dominantColour(const SpriteFrame* frame) {
    const engine::Rect rect = frame->getRect();
    std::map<std::uint32_t, int> counts;
    for (int y = static_cast<int>(rect.getMinY()); y < static_cast<int>(rect.getMaxY()); ++y) {
        for (int x = static_cast<int>(rect.getMinX()); x < static_cast<int>(rect.getMaxX()); ++x) {
            const Color4B p = frame->getTexture()->getPixel(x, y);
            // Skips transparent and half-transparent pixels, such as soft edges, whose blended
            // colours would split the count.
            if (p.a < 250) continue;
            // Packs the colour into one integer key, red highest: (35, 216, 134) becomes 0x23D886.
            // The shifts at the return take it apart in the same order.
            ++counts[(static_cast<std::uint32_t>(p.r) << 16) | (p.g << 8) | p.b];
        }
    }
    std::uint32_t best = 0;
    int bestCount = 0;
    for (const auto& [colour, count] : counts) {
        // The map runs through its keys in ascending order and only a larger count replaces the
        // best, so a tie goes to the smallest packed colour and the result is the same on each
        // run.
        if (count > bestCount) {
            best = colour;
            bestCount = count;
        }
    }
    return Color4B(static_cast<uint8_t>(best >> 16), static_cast<uint8_t>(best >> 8), static_cast<uint8_t>(best),
                   255);
}

// Sum of the channel differences, alpha left out; it ranges from 0 to 765. Between (209, 61, 61)
// and (176, 67, 239) it is 33 + 6 + 178 = 217.
int distance(const Color4B& a, const Color4B& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The atlases keep 4 bits a channel after the loading screen: each channel may be off by up to 15.
constexpr int kChannelTolerance = 15;

::testing::AssertionResult near(const Color4B& got, const Color4B& want) {
    // Each channel is judged by itself, so one wrong channel is not made up for by two good ones.
    // A wanted 216 accepts 201 to 231.
    if (std::abs(got.r - want.r) <= kChannelTolerance && std::abs(got.g - want.g) <= kChannelTolerance &&
        std::abs(got.b - want.b) <= kChannelTolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                         << ") is not (" << int(want.r) << "," << int(want.g) << "," << int(want.b)
                                         << ")";
}

class FigureAtlasTest : public hubtest::HubTest {
protected:
    // The frames come from the loading screen, so the menu must have been reached first. A fatal
    // failure here keeps the test body from running.
    void SetUp() override { ASSERT_NE(toMenu(), nullptr); }
    static SpriteFrame* frame(const std::string& name) {
        return SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
};

}  // namespace

TEST_F(FigureAtlasTest, EveryAnimationFrameIsARealAtlasFrameOfItsTableSize) {
    std::map<std::string, TableRow> table;
    for (const TableRow& row : figureRows()) table[row.name] = row;
    const std::set<std::string> names = animationFrameNames();
    // A fixed total, so that a changed frame range in a model is noticed even when the table
    // changed along with it.
    ASSERT_EQ(names.size(), 405u);
    // Equal sizes here, together with the lookup of each name below, prove that the two sets are
    // the same: neither side has a name the other lacks.
    EXPECT_EQ(table.size(), names.size()) << "the table's figure block holds exactly the animation frames";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const SpriteFrame* f = frame(name);
        ASSERT_NE(f, nullptr);
        ASSERT_FALSE(f->getTexture()->isPlaceholder());
        const std::string& path = f->getTexture()->getPath();
        EXPECT_NE(path.find("/generated/plist/"), std::string::npos) << path;
        // Must come before table[name], which would insert an empty 0 by 0 row for a missing name.
        ASSERT_EQ(table.count(name), 1u);
        EXPECT_EQ(f->getOriginalSize(), engine::Size(table[name].width, table[name].height));
        EXPECT_LE(f->getRect().getMaxX(), f->getTexture()->getPixelsWide());
        EXPECT_LE(f->getRect().getMaxY(), f->getTexture()->getPixelsHigh());
        // Something is drawn in every frame.
        EXPECT_GT(dominantColour(f).a, 0);
    }
    // The built animations hold every frame of their models.
    EXPECT_EQ(AnimManager::getInstance()->getAnimation(ANIM_RUN, 4)->getFrames().size(), 10u);
    EXPECT_EQ(AnimManager::getInstance()->getAnimation(ANIM_COLOR_DEAD, 3)->getFrames().size(), 8u);
    // The knife batch's texture "1.pvr.ccz" stands for atlas 1's picture.
    engine::Texture2D* knives = engine::TextureCache::getInstance()->addImage("1.pvr.ccz");
    ASSERT_NE(knives, nullptr);
    EXPECT_FALSE(knives->isPlaceholder());
    // Compares pointers: both names must lead to the same texture object, not to two loads of the
    // same picture.
    EXPECT_EQ(knives, frame("0_gl_run_1.png")->getTexture());
}

TEST_F(FigureAtlasTest, ColouredFiguresWearTheColoursOfTheRing) {
    // The ring's colours 1 to 4; colour 5, red, is hero 0's own.
    const Color4B colours[] = {{35, 216, 134, 255}, {40, 138, 234, 255}, {244, 206, 17, 255}, {176, 67, 239, 255}};
    // Colours count from 1 and the array from 0, hence colour - 1 below.
    for (int colour = 1; colour <= 4; ++colour) {
        const std::string c = std::to_string(colour);
        // Frame 9 is the still figure and is checked with the running ones.
        for (int n = 1; n <= 9; ++n) {
            const std::string name = "ni_" + c + "_" + std::to_string(n) + ".png";
            EXPECT_TRUE(near(dominantColour(frame(name)), colours[colour - 1])) << name;
        }
        for (int n = 1; n <= 8; ++n) {
            const std::string name = "aa_dead_" + c + "_" + std::to_string(n) + ".png";
            EXPECT_TRUE(near(dominantColour(frame(name)), colours[colour - 1])) << name;
        }
    }
    for (const char* name : {"0_gl_run_1.png", "0_gl_run_9.png", "0_gl_dead_5.png"}) {
        EXPECT_TRUE(near(dominantColour(frame(name)), Color4B(209, 61, 61, 255))) << name;
    }
}

TEST_F(FigureAtlasTest, TheFiveHeroesHaveColoursOfTheirOwn) {
    std::vector<Color4B> heroes;
    for (int hero = 0; hero < 5; ++hero) heroes.push_back(dominantColour(frame(std::to_string(hero) + "_gl_stand_1.png")));
    // Compares each pair once, ten pairs for five heroes.
    for (std::size_t a = 0; a < heroes.size(); ++a) {
        for (std::size_t b = a + 1; b < heroes.size(); ++b) {
            EXPECT_GT(distance(heroes[a], heroes[b]), 90) << "heroes " << a << " and " << b;
        }
    }
}

// FNV-1a over a frame's pixels, read at 8 bits a channel.
std::uint32_t checksum(const SpriteFrame* frame) {
    std::uint32_t hash = 2166136261u;
    const engine::Rect rect = frame->getRect();
    for (int y = static_cast<int>(rect.getMinY()); y < static_cast<int>(rect.getMaxY()); ++y) {
        for (int x = static_cast<int>(rect.getMinX()); x < static_cast<int>(rect.getMaxX()); ++x) {
            const Color4B p = frame->getTexture()->getPixel(x, y);
            for (std::uint8_t byte : {p.r, p.g, p.b, p.a}) hash = (hash ^ byte) * 16777619u;
        }
    }
    return hash;
}

TEST_F(FigureAtlasTest, SampleFramesKeepTheirPixels) {
    // Read again at full depth: the loading screen keeps the atlases at 4 bits a channel.
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    // Both caches have to be emptied: a texture left here under its name could be handed out again
    // at its reduced depth, and the sums would not match.
    engine::TextureCache::getInstance()->removeAllTextures();
    // Set before the atlases are loaded, because the format applies to textures made from then on.
    engine::Texture2D::setDefaultAlphaPixelFormat(engine::Texture2D::PixelFormat::RGBA8888);
    for (int atlas = 1; atlas <= 6; ++atlas) {
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::to_string(atlas) + ".plist");
    }
    const std::pair<const char*, std::uint32_t> samples[] = {
        {"0_gl_run_1.png", 822317873u},     {"1_gl_walkup_3.png", 1620599866u}, {"2_gl_dead_8.png", 3963929479u},
        {"3_gl_show_2.png", 2296129102u},   {"4_gl_hang_1.png", 4000206050u},   {"ni_2_9.png", 2314735434u},
        {"fight_effect_2.png", 382258431u}, {"db_ball01.png", 687707835u},
    };
    for (const auto& [name, expected] : samples) {
        const SpriteFrame* f = frame(name);
        // The checksum reads through the pointer, so a missing frame has to stop the test here.
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(checksum(f), expected) << name << ": the drawing changed; look at it, then store the new sum";
    }
}
