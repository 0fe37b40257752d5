// The loading screen: the splash, the nine steps in their order and frames, the atlases at 16 bits a pixel,
// the bar, the switch to the main menu, and the back key that waits for the end of loading.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "AnimManager.h"
#include "HubTestSupport.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "platform/CommunitySdk.h"
#include "scene/LoadingScene.h"

namespace {

using engine::Texture2D;

// Atlas n holds one frame "atlas<n>.png" of a picture that is missing (a placeholder).
void writeAtlas(const std::string& folder, int n) {
    // The number is in both the file name and the frame name, so a frame found in the cache tells
    // which plist was loaded. The stream closes on return, which leaves the file complete on disk.
    std::ofstream out(folder + std::to_string(n) + ".plist");
    out << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>frames</key><dict>)"
        << "<key>atlas" << n << ".png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string>"
        << "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
        << "<key>sourceSize</key><string>{8,8}</string></dict></dict>"
        << "<key>metadata</key><dict><key>format</key><integer>2</integer>"
        << "<key>textureFileName</key><string>atlas" << n << "_texture.png</string></dict></dict></plist>";
}

engine::SpriteFrame* atlasFrame(int n) {
    // A null result means the atlas has not been loaded yet; the step test relies on that to see
    // what is still missing.
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("atlas" + std::to_string(n) + ".png");
}

class LoadingSceneTest : public hubtest::HubTest {
protected:
    // Null as soon as another screen is shown, so this also tells whether loading has been left.
    LoadingScene* loading() const { return hubtest::shownScreen<LoadingScene>(stage); }
};

TEST_F(LoadingSceneTest, NineStepsInOrderEachInAFrameOfItsOwnThenTheMainMenu) {
    const std::string folder = stage.writableFolder() + "/";
    // The six atlases are on disk before launch, and their folder joins the search path before the
    // frame loop reaches the first step. Added later, the first steps would not find their plists.
    for (int n = 1; n <= 6; ++n) writeAtlas(folder, n);
    launch();
    engine::FileUtils::getInstance()->addSearchPath(folder, true);
    stage.step();
    ASSERT_NE(loading(), nullptr);
    EXPECT_NE(loading()->getSplash(), nullptr);

    std::vector<int> stepFrames;
    // Counting starts at 1 because the frame stepped above, which shows the splash, is the first
    // one.
    int frame = 1;
    int seen = 0;
    // The ninth step is expected in frame 62 (30 + 8 * 4), so 200 frames leave ample room and
    // still end the loop if loading hangs.
    while (seen < LoadingScene::kStepCount && frame < 200) {
        stage.step();
        ++frame;
        LoadingScene* screen = loading();
        ASSERT_NE(screen, nullptr);
        // Frames in which no step ran are skipped; the checks below run once for each step, right
        // after it.
        if (screen->getStep() == seen) continue;
        ASSERT_EQ(screen->getStep(), seen + 1) << "two steps in one frame";
        seen = screen->getStep();
        stepFrames.push_back(frame);
        SCOPED_TRACE(seen);
        EXPECT_EQ(screen->getSplash(), nullptr);
        // The bar moves by one ninth a step, for example to 33.3 percent after step 3.
        EXPECT_FLOAT_EQ(screen->getProgress()->getPercentage(), 100.0f * static_cast<float>(seen) / 9.0f);
        // The atlases are loaded at 16 bits, but the default must be back at RGBA8888 after every
        // step. Otherwise the logos of step 7 would be loaded at the reduced depth too.
        EXPECT_EQ(Texture2D::getDefaultAlphaPixelFormat(), Texture2D::PixelFormat::RGBA8888);
        // What this step loads is there, and nothing of the next step yet.
        for (int n = 1; n <= 6; ++n) EXPECT_EQ(atlasFrame(n) != nullptr, n <= seen) << "atlas " << n;
        if (seen <= 6) {
            EXPECT_TRUE(Texture2D::getPVRImagesHavePremultipliedAlpha());
            EXPECT_EQ(atlasFrame(seen)->getTexture()->getPixelFormat(), Texture2D::PixelFormat::RGBA4444);
        }
        auto* textures = engine::TextureCache::getInstance();
        Texture2D* logo = textures->getTextureForKey("main_logo_26.png");
        // From here on each later step is known by one thing it leaves behind: the logos by step
        // 7, the streak picture by step 8, the animations and the community callback by step 9.
        // Each must be absent before its step and stay afterwards.
        EXPECT_EQ(logo != nullptr, seen >= 7);
        if (logo) {
            EXPECT_EQ(logo->getPixelFormat(), Texture2D::PixelFormat::RGBA8888);
        }
        EXPECT_EQ(textures->getTextureForKey("streak.png") != nullptr, seen >= 8);
        EXPECT_EQ(AnimManager::getInstance()->getAnimation(ANIM_SHOW, 4) != nullptr, seen >= 9);
        EXPECT_EQ(platform::CommunitySdk::getInstance().activityCallback() != nullptr, seen >= 9);
    }
    ASSERT_EQ(seen, LoadingScene::kStepCount);
    // The splash's half second, then 0.05 s + 0.01 s between steps: 3 frames and 1.
    EXPECT_EQ(stepFrames.front(), 30);
    // The steps therefore fall in frames 30, 34, 38 and so on up to 62.
    for (std::size_t i = 1; i < stepFrames.size(); ++i) EXPECT_EQ(stepFrames[i] - stepFrames[i - 1], 4);
    EXPECT_TRUE(loading()->getProgress()->isComplete());

    // The step-7 logos are those of the eight menu games' types.
    for (int position = 0; position < hubtest::kMenuGameCount; ++position) {
        const int type = GameInfoManager::getInstance()->getGameInfo(position).m_type;
        EXPECT_NE(engine::TextureCache::getInstance()->getTextureForKey("main_logo_" + std::to_string(type) + ".png"),
                  nullptr);
    }

    // The full bar shows for 0.2 s, then the main menu.
    stage.step(11);
    // At 60 frames a second 0.2 s is 12 frames. After 11 the loading screen must still stand; the
    // two frames that follow carry the test past the switch.
    EXPECT_NE(loading(), nullptr);
    stage.step(2);
    EXPECT_EQ(loading(), nullptr);
    EXPECT_NE(hubtest::shownScreen<MainLayer>(stage), nullptr);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_MAIN);
}

TEST_F(LoadingSceneTest, TheBarNeverPassesItsEnd) {
    ProgressNode* bar = ProgressNode::create(9);
    // Nine steps of 1 on a bar made for 9 fill it exactly.
    for (int i = 1; i <= 9; ++i) bar->addValue(1);
    EXPECT_TRUE(bar->isComplete());
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100.0f);
    // A tenth step goes beyond the total. The percentage is held at 100, yet isComplete turns
    // false, so code that waits for a complete bar must add exactly the total.
    bar->addValue(1);
    EXPECT_FALSE(bar->isComplete());
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100.0f);
}

TEST_F(LoadingSceneTest, TheBackKeyWaitsForTheEndOfLoading) {
    launch();
    stage.step();
    // The back key is pressed before every frame until the last step is done. The limit of 120
    // frames lies well above the 62 that loading takes.
    for (int frame = 0; frame < 120 && loading()->getStep() < LoadingScene::kStepCount; ++frame) {
        stage.back();
        stage.step();
        ASSERT_NE(loading(), nullptr) << "left the loading screen before step " << loading()->getStep();
    }
    ASSERT_EQ(loading()->getStep(), LoadingScene::kStepCount);
    // Loading is done: the back key is the screen's own again and opens the main menu at once.
    stage.back();
    stage.step();
    EXPECT_NE(hubtest::shownScreen<MainLayer>(stage), nullptr);
}

struct WindowCase {
    int width;
    int height;
};

class SplashTest : public hubtest::HubTest, public ::testing::WithParamInterface<WindowCase> {
protected:
    // GetParam is static, so the window size can be read here while the HubTest base, which builds
    // the stage, is still being constructed.
    SplashTest() : HubTest({.width = GetParam().width, .height = GetParam().height}) {}
};

TEST_P(SplashTest, CoversTheWindowWhateverItsRatio) {
    launch();
    stage.step();
    LoadingScene* screen = hubtest::shownScreen<LoadingScene>(stage);
    ASSERT_NE(screen, nullptr);
    engine::Sprite* splash = screen->getSplash();
    ASSERT_NE(splash, nullptr);
    const engine::Size picture = splash->getContentSize();
    // The larger of the two ratios is used, so one side fits exactly and the other may stick out.
    // A picture of 100 x 200 in a view of 1080 x 1920 would get max(10.8, 9.6) = 10.8 and be drawn
    // 1080 x 2160.
    EXPECT_FLOAT_EQ(splash->getScale(), std::max(width() / picture.width, height() / picture.height));
    EXPECT_GE(picture.width * splash->getScale(), width());
    EXPECT_GE(picture.height * splash->getScale(), height());
    EXPECT_EQ(splash->getPosition(), engine::Vec2(width() / 2, height() / 2));
    EXPECT_EQ(splash->getLocalZOrder(), 1);
}

// One upright and one wide window, so that the ratio of width and the ratio of height are both put
// to the test.
INSTANTIATE_TEST_SUITE_P(Windows, SplashTest, ::testing::Values(WindowCase{1080, 1920}, WindowCase{1920, 1080}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) {
                             // Test names may hold just letters, digits and underscores, hence the
                             // plain "x" between the numbers.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
