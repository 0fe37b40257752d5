// The loading screen's read-ahead pictures: the textures they make are those the texture cache makes of the
// same files, and whatever was not read ahead or cannot be decoded is left to the cache's own loading.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Stage.h"
#include "engine/FileUtils.h"
#include "engine/Texture2D.h"
#include "scene/LoadingPictures.h"

namespace {

using engine::Texture2D;
using engine::TextureCache;

// A copy of what a texture holds, so that it can still be compared after the texture has left the
// cache.
struct Taken {
    std::string path;
    int width = 0, height = 0;
    bool opaque = false;
    Texture2D::PixelFormat format = Texture2D::PixelFormat::RGBA8888;
    std::vector<engine::Color4B> pixels;  // every third pixel of every third row
};

Taken take(const Texture2D* texture) {
    // The values follow the order of the struct's members; a member moved or inserted there has to
    // be moved here too.
    Taken taken{texture->getPath(), texture->getPixelsWide(), texture->getPixelsHigh(), texture->isOpaque(),
                texture->getPixelFormat(), {}};
    // Samples about one pixel in nine to keep the comparison short: a 10 by 10 picture gives rows
    // and columns 0, 3, 6 and 9, so 16 pixels.
    for (int y = 0; y < taken.height; y += 3) {
        for (int x = 0; x < taken.width; x += 3) taken.pixels.push_back(texture->getPixel(x, y));
    }
    return taken;
}

class LoadingPicturesTest : public ::testing::Test {
protected:
    static std::string full(const std::string& name) { return engine::FileUtils::getInstance()->fullPathForFilename(name); }

    testkit::Stage stage;
};

TEST_F(LoadingPicturesTest, TexturesAreThoseTheCacheMakesOfTheSameFiles) {
    // A background without alpha under a .jpg name, a translucent picture, an atlas at 16 bits a pixel.
    const struct {
        std::string name;
        Texture2D::PixelFormat format;
    } cases[] = {
        {"other/home_bg.jpg", Texture2D::PixelFormat::RGBA8888},
        {"other/cc_circle.png", Texture2D::PixelFormat::RGBA8888},
        {full("plist/6.png"), Texture2D::PixelFormat::RGBA4444},
    };
    std::vector<std::string> names;
    for (const auto& c : cases) names.push_back(c.name);
    // All names are handed over at once, before any case sets its pixel format. The format in
    // force when addToCache is called is therefore the one the texture must get.
    LoadingPictures pictures(names);
    auto* cache = TextureCache::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(full(c.name).empty());
        Texture2D::setDefaultAlphaPixelFormat(c.format);
        ASSERT_TRUE(pictures.addToCache(c.name));
        Texture2D* ahead = cache->getTextureForKey(c.name);
        ASSERT_NE(ahead, nullptr);
        // Copied before the removal below, after which the pointer may no longer be valid.
        const Taken fromAhead = take(ahead);
        // Without this, addImage would find the texture just added and the test would compare it
        // with itself.
        cache->removeTextureForKey(c.name);
        Texture2D* own = cache->addImage(c.name);
        // Put back once both textures are made, ahead of the assertions below that can end the
        // test.
        Texture2D::setDefaultAlphaPixelFormat(Texture2D::PixelFormat::RGBA8888);
        ASSERT_NE(own, nullptr);
        ASSERT_FALSE(own->isPlaceholder());
        const Taken fromCache = take(own);
        EXPECT_EQ(fromAhead.path, fromCache.path);
        EXPECT_EQ(fromAhead.width, fromCache.width);
        EXPECT_EQ(fromAhead.height, fromCache.height);
        EXPECT_EQ(fromAhead.opaque, fromCache.opaque);
        // Checked against the case as well, since two textures could agree with each other on the
        // wrong format.
        EXPECT_EQ(fromAhead.format, c.format);
        EXPECT_EQ(fromCache.format, c.format);
        EXPECT_TRUE(fromAhead.pixels == fromCache.pixels);
    }
}

TEST_F(LoadingPicturesTest, WhatWasNotReadAheadOrCannotBeDecodedIsLeftToTheCache) {
    const std::string broken = stage.writableFolder() + "/broken.png";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // reading ahead starts.
    std::ofstream(broken) << "not a picture";
    auto* cache = TextureCache::getInstance();
    // Loaded before the pictures are requested, so that this name is both read ahead and already
    // cached.
    Texture2D* cached = cache->addImage("other/streak.png");
    ASSERT_NE(cached, nullptr);

    LoadingPictures pictures({"other/no_such_picture.png", broken, "other/streak.png", "other/gl_box.png"});
    // A refusal must leave no entry behind, not even a placeholder, or the cache would not try its
    // own loading later.
    EXPECT_FALSE(pictures.addToCache("other/no_such_picture.png"));
    EXPECT_EQ(cache->getTextureForKey("other/no_such_picture.png"), nullptr);
    EXPECT_FALSE(pictures.addToCache(broken));
    EXPECT_EQ(cache->getTextureForKey(broken), nullptr);
    // In the cache already: the texture there stays.
    EXPECT_FALSE(pictures.addToCache("other/streak.png"));
    EXPECT_EQ(cache->getTextureForKey("other/streak.png"), cached);
    // A name that was not asked for.
    EXPECT_FALSE(pictures.addToCache("other/gl_ground.png"));
    EXPECT_EQ(cache->getTextureForKey("other/gl_ground.png"), nullptr);
    EXPECT_TRUE(pictures.addToCache("other/gl_box.png"));
    // Taken once.
    EXPECT_FALSE(pictures.addToCache("other/gl_box.png"));
}

// The object is destroyed right after it was given six atlases, when work may still be going on.
// The test passes only if the destructor returns, and pictures nobody took must not show up in the
// cache.
TEST_F(LoadingPicturesTest, GoingAwayBeforeAnythingIsTakenStopsTheWorkers) {
    std::vector<std::string> names;
    for (int n = 1; n <= 6; ++n) names.push_back(full("plist/" + std::to_string(n) + ".png"));
    { LoadingPictures pictures(names); }
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(names.front()), nullptr);
}

}  // namespace
