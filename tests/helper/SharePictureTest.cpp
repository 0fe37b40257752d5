// Screenshot and resource-picture sharing: the file is in the writable folder before the share is asked for,
// the white flash over everything, the share one second later, and names the savers do not know.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HelperTestSupport.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "helper/PlatformUtil.h"

using helpertest::javaCall;
using platform::JavaCall;

namespace {

// Each test starts on a running scene that holds one solid colour layer, so whatever is on top of
// it later was put there by the share call, and the screenshot has a known content.
class SharePicture : public ::testing::Test {
protected:
    SharePicture() {
        engine::Scene* scene = engine::Scene::create();
        // The screenshot test looks for this colour again: blue 200 and red 20 in the middle
        // pixel.
        scene->addChild(engine::LayerColor::create(engine::Color4B(20, 40, 200, 255)));
        engine::Director::getInstance()->runWithScene(scene);
        stage.step();
    }

    // As a member, the stage is built before the constructor body runs, which already needs the
    // Director.
    testkit::Stage stage{coretest::stageOptions(false, 540, 960)};

    std::string written(const std::string& name) const {
        return engine::FileUtils::getInstance()->getWritablePath() + name;
    }
    engine::LayerColor* flash() const {
        // The flash is recognised by its z-order of 1000. The result is null when no child has
        // that order, and also when the child that has it is not a LayerColor.
        for (engine::Node* child : stage.scene()->getChildren()) {
            if (child->getLocalZOrder() == 1000) return dynamic_cast<engine::LayerColor*>(child);
        }
        return nullptr;
    }
    JavaCall shareCall(const std::string& text, const std::string& path) const {
        return javaCall("share", "(Ljava/lang/String;Ljava/lang/String;)V", {text, path});
    }
};

}  // namespace

TEST_F(SharePicture, ScreenshotIsSavedThenSharedAfterTheFlash) {
    coretest::LogCapture log;
    PlatformUtil::getInstance()->captrue("my result", "capture.jpg");
    const std::string path = written("capture.jpg");
    // No frame has run since the call, so the file must have been written before captrue returned.
    // The later share passes just the path, which has to lead to a finished picture.
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(log.contains("save path:" + path));
    engine::LayerColor* white = flash();
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(white->getOpacity(), 255);
    EXPECT_EQ(white->getContentSize(), engine::Director::getInstance()->getWinSize());

    // The two runs bracket the one-second delay: at 0.9 s nothing may have reached Java, at 1.05 s
    // the call must be there and the flash gone.
    stage.runFor(0.9f);
    EXPECT_TRUE(stage.javaCalls().empty());
    EXPECT_NE(flash(), nullptr);
    stage.runFor(0.15f);
    EXPECT_EQ(stage.javaCalls(), std::vector<JavaCall>{shareCall("my result", path)});
    EXPECT_EQ(flash(), nullptr);

    // The screenshot is the window in design units, with what the scene showed.
    engine::TextureCache::getInstance()->removeTextureForKey(path);
    engine::Texture2D* picture = engine::TextureCache::getInstance()->addImage(path);
    ASSERT_FALSE(picture->isPlaceholder());
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    EXPECT_EQ(picture->getPixelsWide(), static_cast<int>(window.width));
    EXPECT_EQ(picture->getPixelsHigh(), static_cast<int>(window.height));
    const engine::Color4B middle = picture->getPixel(picture->getPixelsWide() / 2, picture->getPixelsHigh() / 2);
    // JPG is lossy, so the colour is compared with a tolerance of 8 instead of exactly.
    EXPECT_NEAR(middle.b, 200, 8);
    EXPECT_NEAR(middle.r, 20, 8);
}

TEST_F(SharePicture, ResourcePictureIsCopiedAtItsOwnSizeAndShared) {
    PlatformUtil::getInstance()->catchShareImageFromResource("app text", "share_icon.png");
    const std::string path = written("share_icon.png");
    ASSERT_TRUE(std::filesystem::exists(path));
    engine::Texture2D* copy = engine::TextureCache::getInstance()->addImage(path);
    engine::Sprite* source = engine::Sprite::create("share_icon.png");
    EXPECT_EQ(copy->getContentSize(), source->getContentSize());
    ASSERT_NE(flash(), nullptr);
    stage.runFor(1.05f);
    EXPECT_EQ(stage.javaCalls(), std::vector<JavaCall>{shareCall("app text", path)});
}

TEST_F(SharePicture, NamesWithoutAPictureEndingShareNothing) {
    // The ending is matched with its case and at the very end of the name: "capture.JPG" fails on
    // case, and "capture.jpg.txt" fails although it contains ".jpg".
    for (const char* name : {"capture.bmp", "capture", "capture.JPG", "capture.jpg.txt"}) {
        SCOPED_TRACE(name);
        coretest::LogCapture log;
        PlatformUtil::getInstance()->captrue("text", name);
        EXPECT_TRUE(log.contains("the image can only be saved as JPG or PNG format"));
        EXPECT_FALSE(std::filesystem::exists(written(name)));
        EXPECT_EQ(flash(), nullptr);
    }
    // Running past the one-second delay would bring out a share that had been scheduled in spite
    // of the error message.
    stage.runFor(1.5f);
    EXPECT_TRUE(stage.javaCalls().empty());
}
