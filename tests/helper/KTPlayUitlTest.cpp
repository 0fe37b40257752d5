// The community service wrapper: leaderboard ids, times in hundredths, the window, and the news signal
// arriving on a thread of the service.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "HelperTestSupport.h"
#include "helper/KTPlayUitl.h"
#include "platform/CommunitySdk.h"

// The index is padded to two digits: 9 gives "09", while 10 stands as it is.
TEST(KTPlayUitl, LeaderboardIdsByGameIndex) {
    const std::pair<int, const char*> cases[] = {{0, "zibbet00"}, {9, "zibbet09"}, {10, "zibbet10"}, {29, "zibbet29"}};
    for (const auto& [index, id] : cases) EXPECT_EQ(KTPlayUitl::getLeaderboardId(index), id) << index;
}

// The last field is hundredths, not seconds: "01:02:03" is 1 minute, 2 seconds and 3 hundredths,
// 6000 + 200 + 3 = 6203. With four fields, "02:03:04:05" gives 720000 + 18000 + 400 + 5 = 738405.
TEST(KTPlayUitl, TimeTextsInHundredths) {
    const std::pair<const char*, long long> cases[] = {
        {"01:02:03", 6203},
        {"00:45:50", 4550},
        {"00:00:00", 0},
        {"59:59:99", 359999},
        // From one hour on the text carries an hours field in front.
        {"01:00:00:00", 360000},
        {"02:03:04:05", 738405},
    };
    for (const auto& [text, hundredths] : cases) EXPECT_EQ(KTPlayUitl::getTimeHundredths(text), hundredths) << text;
}

TEST(KTPlayUitl, ReportsGoToTheGamesLeaderboard) {
    testkit::Stage stage;
    KTPlayUitl::getInstance()->reportScore(0, 42LL);
    // The text overload converts before reporting: 45 seconds and 50 hundredths become 4550.
    KTPlayUitl::getInstance()->reportScore(29, std::string("00:45:50"));
    const auto reports = platform::CommunitySdk::getInstance().reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].leaderboardId, "zibbet00");
    EXPECT_EQ(reports[0].score, 42);
    EXPECT_NE(reports[0].callback, nullptr);
    EXPECT_EQ(reports[1].leaderboardId, "zibbet29");
    EXPECT_EQ(reports[1].score, 4550);
    // The result callback does nothing, from any thread.
    std::thread([] { platform::CommunitySdk::getInstance().fireReportResult(0, false); }).join();
}

// The service is asked at each show(), so enabling it later takes effect on the same instance.
TEST(KTPlayUitl, WindowOpensOnlyWhenTheServiceIsEnabled) {
    testkit::Stage stage;
    auto& sdk = platform::CommunitySdk::getInstance();
    sdk.setEnabled(false);
    KTPlayUitl::getInstance()->show();
    EXPECT_EQ(sdk.showCount(), 0);
    EXPECT_FALSE(KTPlayUitl::getInstance()->isEnabled());
    sdk.setEnabled(true);
    KTPlayUitl::getInstance()->show();
    EXPECT_EQ(sdk.showCount(), 1);
}

TEST(KTPlayUitl, NewsFromTheServiceThreadIsPostedOnTheMainThread) {
    testkit::Stage stage;
    helpertest::PostCounter news(kEventKTPlayNews);
    // The instance is created before the service fires, so that it is there to receive the
    // signals.
    KTPlayUitl::getInstance();
    auto& sdk = platform::CommunitySdk::getInstance();
    std::thread([&sdk] {
        sdk.fireActivityStatusChanged(false);
        sdk.fireActivityStatusChanged(true);
    }).join();
    // The thread has already been joined, yet nothing is posted until the next frame. Of the two
    // signals only the `true` one counts as news.
    EXPECT_EQ(news.count(), 0);
    stage.step();
    EXPECT_EQ(news.count(), 1);
}
