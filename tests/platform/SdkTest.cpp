// The community SDK and sharing kit stand-ins: what they record, and callbacks fired from other threads.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include "Stage.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "platform/C2DXShareSDK.h"
#include "platform/CommunitySdk.h"
#include "platform/KTLeaderboardC.h"
#include "platform/KTPlayC.h"
#include "platform/ShareKit.h"

namespace {

using cn::sharesdk::C2DXDictionary;
using cn::sharesdk::C2DXShareSDK;

// What a well-behaved receiver does: note where it was called, and hand the work to the main thread.
std::thread::id g_calledOn;
std::thread::id g_workRanOn;
// -1 lies outside the values the callbacks hand over (0 or 1, and the share states below), so it
// can stand for "nothing has run yet".
std::atomic<int> g_value{-1};

// The value is captured by copy because the queued function runs after this call has returned.
// Only the calling thread is noted at once; g_value and g_workRanOn change when the scheduler runs
// the function.
void handOver(int value) {
    g_calledOn = std::this_thread::get_id();
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([value] {
        g_workRanOn = std::this_thread::get_id();
        g_value = value;
    });
}

void onActivity(bool hasNews) { handOver(hasNews ? 1 : 0); }
void onShareResult(int state, int, const C2DXDictionary&, const C2DXDictionary&) { handOver(state); }
// Gives 1 only for success without an error object; either sign of failure gives 0.
void onReported(bool success, const char*, long long, KTError* error) { handOver(success && !error ? 1 : 0); }

// Fires on a thread of its own and checks that nothing reached the game before the next frame.
template <class Fire>
void expectHandedToMainThread(testkit::Stage& stage, Fire fire, int expected) {
    // Cleared on each use, so a value left by an earlier firing can't pass the checks.
    g_value = -1;
    std::thread::id firing;
    std::thread sdkThread([&] {
        firing = std::this_thread::get_id();
        // True means a callback was there to be called; the fire functions return false otherwise.
        EXPECT_TRUE(fire());
    });
    // Joining first makes the plain thread ids safe to read, and it proves that the callback is
    // over while the value is still -1.
    sdkThread.join();
    EXPECT_EQ(g_calledOn, firing);
    EXPECT_EQ(g_value, -1);
    EXPECT_EQ(engine::Director::getInstance()->getScheduler()->pendingMainThreadFunctions(), 1u);
    // One frame is enough to run the queued function, and step runs it on the test's own thread.
    stage.step();
    EXPECT_EQ(g_value, expected);
    EXPECT_EQ(g_workRanOn, std::this_thread::get_id());
}

TEST(CommunitySdk, RecordsWhatTheGameHandsIt) {
    testkit::Stage stage;
    auto& sdk = platform::CommunitySdk::getInstance();
    EXPECT_TRUE(KTPlayC::isEnabled());
    KTPlayC::show();
    sdk.setEnabled(false);
    EXPECT_FALSE(KTPlayC::isEnabled());
    // Shown once while enabled and once while disabled; the count of 2 means the request is
    // recorded either way.
    KTPlayC::show();
    EXPECT_EQ(sdk.showCount(), 2);

    KTLeaderboardC::reportScore(6203, "zibbet03", onReported);
    KTLeaderboardC::reportScore(4550, "zibbet11", nullptr);
    auto reports = sdk.reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].score, 6203);
    EXPECT_EQ(reports[0].leaderboardId, "zibbet03");
    EXPECT_EQ(reports[1].leaderboardId, "zibbet11");
    EXPECT_FALSE(sdk.fireReportResult(1, true));  // no callback given
    // Two reports exist, at indices 0 and 1, so index 2 is out of range and yields false.
    EXPECT_FALSE(sdk.fireReportResult(2, true));
    EXPECT_FALSE(sdk.fireActivityStatusChanged(true));  // nothing registered yet
}

TEST(CommunitySdk, CallbacksFiredFromAnotherThreadReachTheMainThreadThroughTheQueue) {
    testkit::Stage stage;
    KTPlayC::setActivityStatusChangedCallback(onActivity);
    auto& sdk = platform::CommunitySdk::getInstance();
    expectHandedToMainThread(stage, [&] { return sdk.fireActivityStatusChanged(true); }, 1);
    expectHandedToMainThread(stage, [&] { return sdk.fireActivityStatusChanged(false); }, 0);

    // The stage reset the SDK when it was built, so this first report has index 0, the one fired
    // below.
    KTLeaderboardC::reportScore(10, "zibbet00", onReported);
    expectHandedToMainThread(stage, [&] { return sdk.fireReportResult(0, false); }, 0);
}

TEST(CommunitySdk, AppendsReportsToTheLeaderboardFile) {
    testkit::Stage stage;
    // Placed in the stage's temporary folder, so it disappears together with the stage.
    std::string file = stage.writableFolder() + "/leaderboard.txt";
    platform::CommunitySdk::getInstance().setLeaderboardFile(file);
    KTLeaderboardC::reportScore(120, "zibbet00", nullptr);
    KTLeaderboardC::reportScore(6203, "zibbet29", nullptr);
    // Read while the SDK still has the file set, so each report has to be written out by the time
    // reportScore returns.
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "zibbet00 120\nzibbet29 6203\n");
}

TEST(ShareKit, RecordsOpenConfigAndMenuAndFiresTheResultFromAnotherThread) {
    testkit::Stage stage;
    auto& kit = platform::ShareKit::getInstance();
    // No menu has been shown yet, so there is no callback to fire.
    EXPECT_FALSE(kit.fireResult(1, 22));

    C2DXShareSDK::open("0123456789ab", false);
    C2DXShareSDK::setPlatformConfig(22, {{"app_id", "wx0123456789abcdef"}});
    C2DXShareSDK::setPlatformConfig(23, {{"app_id", "wx0123456789abcdef"}});
    C2DXDictionary content{{"content", "text"}, {"image", "/tmp/a.png"}, {"type", "2"}};
    // The null platform list is recorded as an empty optional, which is checked below.
    C2DXShareSDK::showShareMenu(nullptr, content, engine::Vec2(100, 100), 2, onShareResult);

    ASSERT_EQ(kit.opens().size(), 1u);
    EXPECT_EQ(kit.opens()[0].appKey, "0123456789ab");
    EXPECT_FALSE(kit.opens()[0].useAppTrusteeship);
    ASSERT_EQ(kit.platformConfigs().size(), 2u);
    EXPECT_EQ(kit.platformConfigs()[1].platformType, 23);
    EXPECT_EQ(kit.platformConfigs()[1].config.at("app_id"), "wx0123456789abcdef");
    // Held in a local variable because menu refers to an element inside it.
    auto menus = kit.menus();
    ASSERT_EQ(menus.size(), 1u);
    const auto& menu = menus[0];
    EXPECT_FALSE(menu.platforms.has_value());
    EXPECT_EQ(menu.content, content);
    EXPECT_EQ(menu.point.x, 100);
    EXPECT_EQ(menu.point.y, 100);
    EXPECT_EQ(menu.arrowDirection, 2);

    // One menu serves all five firings, so its callback stays registered after a result. State 7
    // lies outside the run from 0 to 3 and must still arrive unchanged.
    for (int state : {0, 1, 2, 3, 7}) {
        expectHandedToMainThread(stage, [&] { return kit.fireResult(state, 22); }, state);
    }
}

}  // namespace
