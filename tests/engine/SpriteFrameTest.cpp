// Textures, the texture cache, atlases, placeholders and sprites.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "MediaFixture.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/MissingPictures.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

using namespace engine;
using mediatest::LogCapture;

namespace {

// Every channel is 0 or 255, so neighbouring areas of a test picture differ by a whole channel and
// the tests can compare pixels exactly, without a tolerance.
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kYellow(255, 255, 0, 255),
    kCyan(0, 255, 255, 255);

// The stream is a temporary, closed at the end of the statement, so the text is on disk before the
// next call reads it. Writing to an existing path replaces what was there.
void writeText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// 64 x 32: red left half; top right: green over (32..64, 0..16); bottom right: yellow (32..48) and cyan (48..64).
void writeAtlasPicture(const std::string& path) {
    // The y of these rects counts down from the top of the picture, as the frame rects in the
    // atlas do. The four rects cover all 64 x 32 pixels, so no frame can pick up an unpainted one.
    mediatest::writePicture(path, 64, 32,
                            {{Rect(0, 0, 32, 32), kRed},
                             {Rect(32, 0, 32, 16), kGreen},
                             {Rect(32, 16, 16, 16), kYellow},
                             {Rect(48, 16, 16, 16), kCyan}});
}

// Two spellings of the frame keys are mixed on purpose: red.png and trim.png use
// frame/offset/rotated/sourceSize, rot.png the textureRect family with an alias. A rotated frame's
// rect gives the upright size, 16 x 32, but in the texture it covers 32 x 16 from (32,16), which
// is the yellow and cyan area. The second pair of broken.png cannot be read as a size.
const char* kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>red.png</key><dict>
      <key>frame</key><string>{{0,0},{32,32}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{32,32}</string></dict>
    <key>trim.png</key><dict>
      <key>frame</key><string>{{32,0},{32,16}}</string><key>offset</key><string>{2,-3}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{40,24}</string></dict>
    <key>rot.png</key><dict>
      <key>textureRect</key><string>{{32,16},{16,32}}</string><key>spriteOffset</key><string>{0,0}</string>
      <key>textureRotated</key><true/><key>spriteSourceSize</key><string>{16,32}</string>
      <key>aliases</key><array><string>rot_alias.png</string></array></dict>
    <key>broken.png</key><dict><key>frame</key><string>{{1,2},{oops}}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>3</integer>
    <key>textureFileName</key><string>atlas.png</string></dict>
</dict></plist>)";

// Gives each test a 64 x 64 stage and a folder whose files can be loaded by bare name. Tests write
// their pictures and atlases there, load them through the shared caches, and where drawing matters
// add a sprite to m_scene, step the stage and read pixels back.
class SpriteFrameTest : public mediatest::MediaTest {
protected:
    void SetUp() override {
        startStage(64, 64);
        FileUtils::getInstance()->addSearchPath(folder(), true);
    }
    // The caches are reached through getInstance and outlive a test. Without clearing them a later
    // test could get an earlier one's entries: trim.png, for instance, is loaded both from
    // atlas.plist and from lonely.plist, with different textures. This happens before the base
    // class takes its part down.
    void TearDown() override {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        MediaTest::TearDown();
    }
};

}  // namespace

TEST_F(SpriteFrameTest, AtlasFramesKeepRectOffsetRotationAndSourceSize) {
    writeAtlasPicture(folder() + "atlas.png");
    writeText(folder() + "atlas.plist", kAtlas);
    // Created before the atlas is loaded, so that it sees the lines the load writes.
    LogCapture log;
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas.plist");
    EXPECT_TRUE(SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("atlas.plist"));
    // One unreadable frame costs one log line and is left out; the atlas still counts as loaded
    // and its other frames are usable.
    EXPECT_EQ(log.count("broken.png"), 1);

    SpriteFrame* trim = SpriteFrameCache::getInstance()->getSpriteFrameByName("trim.png");
    ASSERT_NE(trim, nullptr);
    EXPECT_EQ(trim->getRect(), Rect(32, 0, 32, 16));
    EXPECT_EQ(trim->getOffset(), Vec2(2, -3));
    EXPECT_EQ(trim->getOriginalSize(), Size(40, 24));
    EXPECT_EQ(trim->getName(), "trim.png");
    SpriteFrame* rot = SpriteFrameCache::getInstance()->getSpriteFrameByName("rot.png");
    ASSERT_NE(rot, nullptr);
    EXPECT_TRUE(rot->isRotated());
    // An alias answers with the very same frame object, not with an equal copy.
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("rot_alias.png"), rot);
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("broken.png"), nullptr);
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("nothing.png"), nullptr);

    // A trimmed frame keeps the untrimmed size as content size and sits at its offset inside it.
    Sprite* sprite = Sprite::createWithSpriteFrameName("trim.png");
    EXPECT_EQ(sprite->getContentSize(), Size(40, 24));
    EXPECT_EQ(sprite->getSpriteFrame()->getName(), "trim.png");
    // The corner is the centring margin plus the offset. The margin is (40 - 32) / 2 = 4 across
    // and (24 - 16) / 2 = 4 up, and the offset (2,-3) moves that to (6,1).
    EXPECT_EQ(sprite->getQuad().position[0], Vec2(4 + 2, 4 - 3));

    // The rotated frame is drawn upright: its lower half comes from the left of its texture region.
    Sprite* upright = Sprite::createWithSpriteFrameName("rot.png");
    EXPECT_EQ(upright->getContentSize(), Size(16, 32));
    // Centred here, the 16 x 32 sprite covers x 24 to 40 and y 16 to 48 of the scene. readPixel
    // counts rows from the top, so row 20 is scene height 43.5, in the upper half, and row 44 is
    // 19.5, in the lower.
    upright->setPosition(32, 32);
    m_scene->addChild(upright);
    m_stage->step(1);
    EXPECT_PRED3(pixelcheck::near, m_renderer->readPixel(32, 20), kCyan, 0);    // upper half
    EXPECT_PRED3(pixelcheck::near, m_renderer->readPixel(32, 44), kYellow, 0);  // lower half
}

TEST_F(SpriteFrameTest, MalformedOrMissingAtlasesAreLoggedAndAddNothing) {
    // Each text fails for a reason of its own: no plist at all, no frames dictionary, or a format
    // number that is unknown, too large or fractional. In the last three the frames dictionary is
    // present but empty, so the format is what gets the file refused.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"garbage.plist", "this is <not> a plist"},
        {"noframes.plist", R"(<plist><dict><key>metadata</key><dict/></dict></plist>)"},
        {"badformat.plist",
         R"(<plist><dict><key>frames</key><dict/>
              <key>metadata</key><dict><key>format</key><integer>9</integer></dict></dict></plist>)"},
        // Read as a number before it is made an int: 3e9 does not fit one, 2.5 is no format.
        {"hugeformat.plist",
         R"(<plist><dict><key>frames</key><dict/>
              <key>metadata</key><dict><key>format</key><real>3e9</real></dict></dict></plist>)"},
        {"halfformat.plist",
         R"(<plist><dict><key>frames</key><dict/>
              <key>metadata</key><dict><key>format</key><real>2.5</real></dict></dict></plist>)"},
    };
    for (const auto& [name, text] : cases) {
        writeText(folder() + name, text);
        // A new capture for each case, so a line about one file cannot satisfy the check for the
        // next. At least one line must name the file; more are accepted.
        LogCapture log;
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(name);
        EXPECT_GE(log.count(name), 1) << name;
        EXPECT_FALSE(SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(name)) << name;
    }
    LogCapture log;
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("absent.plist");
    EXPECT_EQ(log.count("absent.plist"), 1);
}

// Sizes and places that are not finite or far beyond any picture skip their frame with a log line.
TEST_F(SpriteFrameTest, FramesWithNumbersBeyondAnyPictureAreSkipped) {
    // Each bad frame has its own kind of number: not a number, an infinity (1e999 is beyond a
    // double), an offset of 3e9 that is finite but beyond a 32-bit int, and an original width of
    // 1e30. fine.png stands last to show that skipping is per frame and the rest of the file is
    // still read.
    writeText(folder() + "wild.plist", R"(<plist><dict><key>frames</key><dict>
      <key>nan.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>
        <key>sourceSize</key><string>{-nan,1}</string></dict>
      <key>inf.png</key><dict><key>frame</key><string>{{0,0},{1e999,4}}</string></dict>
      <key>far.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>
        <key>offset</key><string>{3e9,0}</string></dict>
      <key>old.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>
        <key>width</key><real>4</real><key>height</key><real>4</real>
        <key>originalWidth</key><real>1e30</real><key>originalHeight</key><real>4</real></dict>
      <key>fine.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>
    </dict><key>metadata</key><dict><key>format</key><integer>2</integer>
      <key>textureFileName</key><string>gone.png</string></dict></dict></plist>)");
    LogCapture log;
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("wild.plist");
    auto* cache = SpriteFrameCache::getInstance();
    for (const char* name : {"nan.png", "inf.png", "far.png", "old.png"}) {
        EXPECT_EQ(cache->getSpriteFrameByName(name), nullptr) << name;
        EXPECT_EQ(log.count(name), 1) << name;
    }
    EXPECT_NE(cache->getSpriteFrameByName("fine.png"), nullptr);

    // The separate-number format reads the same way.
    writeText(folder() + "wild0.plist", R"(<plist><dict><key>frames</key><dict>
      <key>old.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>
        <key>width</key><real>4</real><key>height</key><real>4</real>
        <key>originalWidth</key><real>1e30</real><key>originalHeight</key><real>4</real></dict>
    </dict><key>metadata</key><dict><key>format</key><integer>0</integer>
      <key>textureFileName</key><string>gone.png</string></dict></dict></plist>)");
    cache->addSpriteFramesWithFile("wild0.plist");
    EXPECT_EQ(cache->getSpriteFrameByName("old.png"), nullptr);
    // The same capture has been running since before wild.plist, so this is one line from each of
    // the two files.
    EXPECT_EQ(log.count("old.png"), 2);
}

TEST_F(SpriteFrameTest, AtlasWithoutItsPictureGivesPlaceholderFramesOfTheirFullSize) {
    // The find hits the textureFileName entry, the only place where "atlas.png" occurs, and 9 is
    // its length. Both temporaries hold the same text, so a position found in one is valid in the
    // other. No gone.png is written, which leaves the atlas without its picture.
    writeText(folder() + "lonely.plist", std::string(kAtlas).replace(std::string(kAtlas).find("atlas.png"), 9,
                                                                      "gone.png"));
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("lonely.plist");
    SpriteFrame* trim = SpriteFrameCache::getInstance()->getSpriteFrameByName("trim.png");
    ASSERT_NE(trim, nullptr);
    EXPECT_TRUE(trim->getTexture()->isPlaceholder());
    EXPECT_EQ(Sprite::createWithSpriteFrame(trim)->getContentSize(), Size(40, 24));
}

TEST_F(SpriteFrameTest, MissingPicturesGetPlaceholdersSizedFromTheTable) {
    LogCapture log;
    struct Case {
        const char* name;
        Size size;
    };
    // The first two names have sizes of their own; the third is not listed and falls back to 64 x
    // 64.
    for (const Case& c : {Case{"store_bg.png", Size(745, 1141)}, Case{"jf_zhangai.png", Size(159, 1024)},
                          Case{"never_listed.png", Size(64, 64)}}) {
        Sprite* sprite = Sprite::create(c.name);
        ASSERT_NE(sprite, nullptr) << c.name;
        EXPECT_TRUE(sprite->getTexture()->isPlaceholder()) << c.name;
        EXPECT_EQ(sprite->getContentSize(), c.size) << c.name;
        // Asking again for the same missing name must not log again, so the count below stays at
        // 1.
        Sprite::create(c.name);
        EXPECT_EQ(log.count(std::string("missing picture ") + c.name), 1) << c.name;
    }
    // An unknown frame name: the sprite shows a placeholder, the cache still answers null.
    Sprite* figure = Sprite::createWithSpriteFrameName("9_gl_run_1.png");
    EXPECT_EQ(figure->getContentSize(), Size(64, 64));
    // The placeholder frame carries the name that was asked for, yet it is not entered in the
    // cache, as the next lookup shows.
    EXPECT_EQ(figure->getSpriteFrame()->getName(), "9_gl_run_1.png");
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("9_gl_run_1.png"), nullptr);
}

TEST_F(SpriteFrameTest, MissingNamesAreCountedOnceAndSummedUpWhenTheFirstSceneLeaves) {
    LogCapture log;
    // The count may already hold names from earlier tests in the same process, so the checks work
    // from this starting value. Three requests for two distinct names raise it by 2; with 5
    // before, the summary line would read "7 pictures missing".
    const std::size_t before = getMissingPictureCount();
    Director* director = Director::getInstance();
    Sprite::create("never_there_a.png");
    Sprite::create("never_there_a.png");
    Sprite::createWithSpriteFrameName("never_there_b.png");
    EXPECT_EQ(getMissingPictureCount(), before + 2);
    const auto names = getMissingPictureNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(std::count(names.begin(), names.end(), "never_there_a.png"), 1);
    EXPECT_EQ(log.count("pictures missing"), 0);
    // The summary is expected only after the step that follows the replacement; up to here nothing
    // was logged. The second replacement further down must add no other summary, so the total
    // stays at 1.
    director->replaceScene(Scene::create());
    m_stage->step(1);
    EXPECT_EQ(log.count(std::to_string(before + 2) + " pictures missing"), 1);
    director->replaceScene(Scene::create());
    m_stage->step(1);
    EXPECT_EQ(log.count("pictures missing"), 1);
}

TEST_F(SpriteFrameTest, PlaceholderTableAlongTheSearchPathsWithBadLinesLogged) {
    // Columns are separated by tabs. The # line is passed over silently, while "bad line" has too
    // few columns and neg.png a negative width: these are the two logged lines. A refused entry
    // counts as not listed, so neg.png gets the 64 x 64 fallback.
    writeText(folder() + "placeholders.tsv", "# name\twidth\theight\nwide.png\t30\t20\nbad line\nneg.png\t-4\t9\n");
    LogCapture log;
    EXPECT_EQ(Sprite::create("wide.png")->getContentSize(), Size(30, 20));
    EXPECT_EQ(Sprite::create("neg.png")->getContentSize(), Size(64, 64));
    EXPECT_EQ(log.count("placeholders.tsv line"), 2);
}

TEST_F(SpriteFrameTest, TextureCacheReloadsAFileWrittenAgainOnlyAfterRemoval) {
    std::string path = folder() + "share_icon.png";
    mediatest::writePicture(path, 4, 4, {{Rect(0, 0, 4, 4), kRed}});
    Texture2D* first = TextureCache::getInstance()->addImage("share_icon.png");
    EXPECT_EQ(first->getPath(), path);
    EXPECT_EQ(first->getPixel(1, 1), kRed);
    mediatest::writePicture(path, 8, 2, {{Rect(0, 0, 8, 2), kBlue}});
    // The file is now 8 x 2 and blue, but the cache answers with the texture it already has. The
    // full path finds the entry made under the bare name, so both lead to one texture.
    EXPECT_EQ(TextureCache::getInstance()->addImage(path), first);
    TextureCache::getInstance()->removeTextureForKey("share_icon.png");
    Texture2D* second = TextureCache::getInstance()->addImage(path);
    // Size and colour are compared rather than the pointers, since a new texture may be given the
    // address of a released one.
    EXPECT_EQ(second->getContentSize(), Size(8, 2));
    EXPECT_EQ(second->getPixel(1, 1), kBlue);
}

TEST_F(SpriteFrameTest, SetTextureResetsTheRectAndKeepsTheScale) {
    mediatest::writePicture(folder() + "small.png", 10, 20, {{Rect(0, 0, 10, 20), kGreen}});
    mediatest::writePicture(folder() + "big.png", 30, 40, {{Rect(0, 0, 30, 40), kBlue}});
    Sprite* sprite = Sprite::create("small.png");
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    sprite->setScale(2);
    sprite->setTexture("big.png");
    // Content size is measured before scaling, so it is 30 x 40 and not 60 x 80.
    EXPECT_EQ(sprite->getContentSize(), Size(30, 40));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 30, 40));
    EXPECT_EQ(sprite->getScale(), 2);
    EXPECT_EQ(sprite->getSpriteFrame()->getName(), "big.png");
    sprite->setTextureRect(Rect(0, 0, 5, 5));
    EXPECT_EQ(sprite->getContentSize(), Size(5, 5));
    Sprite* empty = Sprite::create();
    EXPECT_EQ(empty->getContentSize(), Size::ZERO);
    EXPECT_EQ(empty->getTexture(), nullptr);
}

TEST_F(SpriteFrameTest, FlipsMirrorThePicture) {
    mediatest::writePicture(folder() + "halves.png", 8, 8, {{Rect(0, 0, 4, 8), kRed}, {Rect(4, 0, 4, 8), kGreen}});
    Sprite* sprite = Sprite::create("halves.png");
    // With the default centre anchor only a quarter of the sprite would be on the stage. Now it
    // fills the bottom left 8 x 8 pixels, and row 60 from the top lies inside it, with column 1 in
    // the left half and column 6 in the right.
    sprite->setAnchorPoint(Vec2::ZERO);
    m_scene->addChild(sprite);
    m_stage->step(1);
    EXPECT_EQ(m_renderer->readPixel(1, 60), kRed);
    sprite->setFlippedX(true);
    m_stage->step(1);
    // The halves change places while the sprite stays where it was: flipping does not move it
    // about its anchor.
    EXPECT_EQ(m_renderer->readPixel(1, 60), kGreen);
    EXPECT_EQ(m_renderer->readPixel(6, 60), kRed);
}

TEST_F(SpriteFrameTest, TexturesKeepTheDefaultPixelFormatOfWhenTheyWereMade) {
    // All eight hex digits differ, so a swapped channel or a wrongly kept low half would show.
    const Color4B odd(0x12, 0x34, 0x56, 0x78);
    mediatest::writePicture(folder() + "full.png", 2, 2, {{Rect(0, 0, 2, 2), odd}});
    mediatest::writePicture(folder() + "reduced.png", 2, 2, {{Rect(0, 0, 2, 2), odd}});
    EXPECT_EQ(Texture2D::getDefaultAlphaPixelFormat(), Texture2D::PixelFormat::RGBA8888);

    // The default is static and read when a texture is made. It is set back right after the two
    // loads, so that full.png and later tests get RGBA8888, while the two textures already made
    // must keep RGBA4444.
    Texture2D::setDefaultAlphaPixelFormat(Texture2D::PixelFormat::RGBA4444);
    Texture2D* reduced = TextureCache::getInstance()->addImage("reduced.png");
    Texture2D* placeholder = TextureCache::getInstance()->addImage("missing_in_4444.png");
    Texture2D::setDefaultAlphaPixelFormat(Texture2D::PixelFormat::RGBA8888);
    Texture2D* full = TextureCache::getInstance()->addImage("full.png");

    EXPECT_EQ(reduced->getPixelFormat(), Texture2D::PixelFormat::RGBA4444);
    EXPECT_EQ(placeholder->getPixelFormat(), Texture2D::PixelFormat::RGBA4444);
    EXPECT_EQ(full->getPixelFormat(), Texture2D::PixelFormat::RGBA8888);
    // Four bits a channel: the top half of each byte, spread over the whole range again.
    const Color4B kept = full->getPixel(0, 0);
    const Color4B cut = reduced->getPixel(0, 0);
    for (auto [before, after] : {std::pair{kept.r, cut.r}, {kept.g, cut.g}, {kept.b, cut.b}, {kept.a, cut.a}}) {
        // Multiplying a four-bit value by 0x11 repeats its digit: 0x12 keeps 1 and becomes 0x11,
        // 0x78 keeps 7 and becomes 0x77, and 0xF0 would become 0xFF, so full stays full.
        EXPECT_EQ(after, (before >> 4) * 0x11) << int(before);
    }
    for (int y = 0; y < placeholder->getPixelsHigh(); ++y) {
        for (int x = 0; x < placeholder->getPixelsWide(); ++x) {
            const Color4B p = placeholder->getPixel(x, y);
            // A channel spread from four bits is a multiple of 0x11. Remainders cannot be
            // negative, so the sum is 0 only if all four are. ASSERT stops at the first bad pixel
            // instead of reporting each one.
            ASSERT_EQ(p.r % 0x11 + p.g % 0x11 + p.b % 0x11 + p.a % 0x11, 0) << x << "," << y;
        }
    }
}
