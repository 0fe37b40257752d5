// The sharing-kit wrapper: what it hands the kit, and the kit's results turned into share confirmations.
#include <gtest/gtest.h>

#include <thread>

#include "HelperTestSupport.h"
#include "helper/BridgeSettings.h"
#include "helper/GameController.h"
#include "helper/ShareSDKUtil.h"
#include "platform/ShareKit.h"

using Dictionary = cn::sharesdk::C2DXDictionary;

TEST(ShareSDKUtil, OpensTheKitAndConfiguresBothChatTargets) {
    testkit::Stage stage;
    // Constructing the wrapper is enough to open and configure the kit; no share is asked for in
    // this test.
    ShareSDKUtil util;
    auto& kit = platform::ShareKit::getInstance();
    ASSERT_EQ(kit.opens().size(), 1u);
    EXPECT_EQ(kit.opens()[0].appKey, bridgesettings::kShareSdkAppKey);
    EXPECT_FALSE(kit.opens()[0].useAppTrusteeship);
    const auto configs = kit.platformConfigs();
    ASSERT_EQ(configs.size(), 2u);
    // The order of the two configurations is checked too: 22 comes before 23, and both carry the
    // same app id.
    EXPECT_EQ(configs[0].platformType, 22);
    EXPECT_EQ(configs[1].platformType, 23);
    for (const auto& config : configs) EXPECT_EQ(config.config, (Dictionary{{"app_id", bridgesettings::kWeChatAppId}}));
}

TEST(ShareSDKUtil, ShareMenuContent) {
    for (bool chinese : {false, true}) {
        testkit::Stage stage(coretest::stageOptions(chinese));
        // Menus recorded in the previous round are dropped, so the count of one below holds for
        // each language.
        platform::ShareKit::getInstance().reset();
        ShareSDKUtil().share("the text", "/w/share_icon.png");
        const auto menus = platform::ShareKit::getInstance().menus();
        ASSERT_EQ(menus.size(), 1u);
        EXPECT_FALSE(menus[0].platforms.has_value());
        // The text goes out twice, as content and as description. Between the two languages just
        // the title differs, by the space before the 3.
        EXPECT_EQ(menus[0].content, (Dictionary{{"content", "the text"},
                                                {"image", "/w/share_icon.png"},
                                                {"title", chinese ? "Quorvantic3" : "Quorvantic 3"},
                                                {"description", "the text"},
                                                {"url", "http://www.tarvolo.com/zibbet3/share_link"},
                                                {"type", "2"}}));
        EXPECT_EQ(menus[0].point, engine::Vec2(100, 100));
        EXPECT_EQ(menus[0].arrowDirection, 2);
    }
}

TEST(ShareSDKUtil, ResultsFromTheKitThreadConfirmOrClearTheShare) {
    testkit::Stage stage;
    helpertest::PostCounter shares(kEventSharedSuccess);
    // The wrapper is a temporary that is destroyed at the end of this statement, so the results
    // fired below must be handled without that object.
    ShareSDKUtil().share("t", "/p");
    auto& kit = platform::ShareKit::getInstance();
    GameController* controller = GameController::getInstance();
    struct Case {
        int state;
        int confirmations;
        int pendingAfter;
    };
    // State 1 confirms the share and clears the pending count. States 2 and 3 clear it without a
    // confirmation. State 0 and the unknown 9 change nothing, so the share stays pending.
    for (const Case& c : {Case{0, 0, 1}, Case{1, 1, 0}, Case{2, 0, 0}, Case{3, 0, 0}, Case{9, 0, 1}}) {
        SCOPED_TRACE(c.state);
        // Clearing and then adding one gives each case exactly one pending share, whatever the
        // case before left behind.
        controller->clearCountDatas();
        controller->addReadyShareCount();
        const int before = shares.count();
        // The result is fired from a second thread, and join makes sure it was delivered before
        // the count is read. What is still unchanged then must be changed by the next frame on the
        // test's own thread.
        std::thread([&kit, state = c.state] { kit.fireResult(state, 22); }).join();
        EXPECT_EQ(controller->getReadyShareCount(), 1);  // nothing happens on the kit's thread
        stage.step();
        EXPECT_EQ(shares.count() - before, c.confirmations);
        EXPECT_EQ(controller->getReadyShareCount(), c.pendingAfter);
    }
}
