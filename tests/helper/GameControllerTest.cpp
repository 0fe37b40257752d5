// The remote configuration: defaults, storage, checks of outside values, the date gate; and the
// confirmation of ratings and shares on the return to the app and from the platform's share results.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HelperTestSupport.h"
#include "SceneManager.h"
#include "UserData.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Scheduler.h"
#include "engine/UserDefault.h"
#include "helper/GameController.h"

using Weights = std::vector<int>;

namespace {

// Gives the configuration tests a stage of their own, since googletest builds a new fixture object
// for each test. The tests send records in through resetGameInfos, or write the store directly and
// call refreshGameInfos, and then look at the result from two sides: the stored values through
// data() and the applied values through controller().
class Config : public ::testing::Test {
protected:
    testkit::Stage stage;
    GameController* controller() { return GameController::getInstance(); }
    UserData* data() { return UserData::getInstance(); }
};

}  // namespace

TEST_F(Config, FreshInstallDefaults) {
    EXPECT_EQ(controller()->getADShowTurn(), 10);
    // The getter answers in seconds while a record carries milliseconds, so 0.01 corresponds to a
    // delay of 10.
    EXPECT_FLOAT_EQ(controller()->getADShowDelay(), 0.01f);
    EXPECT_EQ(controller()->getCommentTurn(), 50);
    EXPECT_EQ(controller()->getBannerPrecent(), (Weights{0, 0, 100, 0}));
    EXPECT_EQ(controller()->getCpPercent(), (Weights{0, 100, 0, 0}));
    EXPECT_TRUE(controller()->getADAllow());
}

TEST_F(Config, RecordIsStoredInOrderAndApplied) {
    coretest::LogCapture log;
    // Seeds a count other than 0, so that the 0 expected after the record proves a reset and not
    // just an untouched store.
    data()->setValue(USERDATA_NOTICE_SHOWN, 7);
    controller()->resetGameInfos(3, 2500, 20, "10,30,60,0", "0,0,5,5", true, "hello", true);

    EXPECT_EQ(data()->getValue(USERDATA_AD_TURN), 3);
    EXPECT_EQ(data()->getValue(USERDATA_AD_DELAY_MS), 2500);
    EXPECT_EQ(data()->getValue(USERDATA_COMMENT_TURN), 20);
    EXPECT_EQ(data()->getStringValue(USERDATA_BANNER_WEIGHTS), "10,30,60,0");
    EXPECT_EQ(data()->getStringValue(USERDATA_INTERSTITIAL_WEIGHTS), "0,0,5,5");
    EXPECT_EQ(data()->getStringValue(USERDATA_NOTICE_TEXT), "hello");
    EXPECT_EQ(data()->getValue(USERDATA_NOTICE_SHOWN), 0);
    EXPECT_EQ(data()->getValue(USERDATA_AD_FORCE), 1);

    EXPECT_EQ(controller()->getADShowTurn(), 3);
    // The 2500 ms of the record are divided by 1000 on the way to the getter, while the store
    // keeps the whole number.
    EXPECT_FLOAT_EQ(controller()->getADShowDelay(), 2.5f);
    EXPECT_EQ(controller()->getCommentTurn(), 20);
    EXPECT_EQ(controller()->getBannerPrecent(), (Weights{10, 30, 60, 0}));
    EXPECT_EQ(controller()->getCpPercent(), (Weights{0, 0, 5, 5}));
    // The log lines name an entry by its index from 0: entry 2 of "10,30,60,0" is 60, and entry 3
    // of "0,0,5,5" is 5.
    EXPECT_TRUE(log.contains(":m_bannerPercent:2 60"));
    EXPECT_TRUE(log.contains(":m_cpPercent:3 5"));

    // A second record replaces both lists, and the same notice resets its count again.
    data()->setValue(USERDATA_NOTICE_SHOWN, 4);
    controller()->resetGameInfos(10, 10, 50, "1,0,0,0", "0,0,0,1", false, "hello", false);
    // Had the second list been added to the first, eight entries would be found here instead of
    // four.
    EXPECT_EQ(controller()->getBannerPrecent(), (Weights{1, 0, 0, 0}));
    EXPECT_EQ(controller()->getCpPercent(), (Weights{0, 0, 0, 1}));
    EXPECT_EQ(data()->getValue(USERDATA_NOTICE_SHOWN), 0);
    EXPECT_EQ(data()->getValue(USERDATA_AD_FORCE), 0);
}

// The bad texts cover an empty list, too few and too many entries, a sum of 0, a negative weight,
// letters, empty entries and a very long list. A single bad list costs only itself its values: it
// is replaced by its default and the record is still applied.
TEST_F(Config, UnusableWeightsAreReplacedByTheStoredDefault) {
    std::string longText;
    for (int i = 0; i < 2000; ++i) longText += "1,";
    const std::string bad[] = {"", "1,2,3", "1,2,3,4,5", "0,0,0,0", "-1,2,3,4", "a,b,c,d", ",,,", longText};
    for (const std::string& text : bad) {
        SCOPED_TRACE(text.substr(0, 20));
        // Valid weights that differ from the defaults go in first. Without them, defaults left
        // over from the previous round would pass for a replacement.
        controller()->resetGameInfos(10, 10, 50, "0,1,0,0", "0,0,1,0", false, "", false);
        // The capture starts after the valid record, so the single line expected for each list
        // belongs to the bad record alone.
        coretest::LogCapture log;
        controller()->resetGameInfos(10, 10, 50, text, text, false, "", false);
        EXPECT_EQ(data()->getStringValue(USERDATA_BANNER_WEIGHTS), "0,0,100,0");
        EXPECT_EQ(data()->getStringValue(USERDATA_INTERSTITIAL_WEIGHTS), "0,100,0,0");
        EXPECT_EQ(controller()->getBannerPrecent(), (Weights{0, 0, 100, 0}));
        EXPECT_EQ(controller()->getCpPercent(), (Weights{0, 100, 0, 0}));
        EXPECT_EQ(log.linesStartingWith("GameController: banner weights").size(), 1u);
        EXPECT_EQ(log.linesStartingWith("GameController: interstitial weights").size(), 1u);
    }
}

TEST_F(Config, UnusableStoredWeightsLoadAsTheDefault) {
    // Writing to the store directly goes round the checks of resetGameInfos, so refreshGameInfos
    // has to check the lists itself: the first has five entries, the second only one.
    data()->setStringValue(USERDATA_BANNER_WEIGHTS, "0,0,0,0,100");
    data()->setStringValue(USERDATA_INTERSTITIAL_WEIGHTS, "7");
    controller()->refreshGameInfos();
    EXPECT_EQ(controller()->getBannerPrecent(), (Weights{0, 0, 100, 0}));
    EXPECT_EQ(controller()->getCpPercent(), (Weights{0, 100, 0, 0}));
}

// The getters hand out 0 and -4 unchanged, so code that uses a turn must handle such values itself
// before dividing or comparing.
TEST_F(Config, TurnsOfZeroOrLessAreKeptAsNever) {
    controller()->resetGameInfos(0, 10, -4, "0,0,100,0", "0,100,0,0", false, "", false);
    EXPECT_EQ(controller()->getADShowTurn(), 0);
    EXPECT_EQ(controller()->getCommentTurn(), -4);
}

TEST_F(Config, DateGateAndForcedAds) {
    struct Case {
        int year, month, day;
        bool force;
        bool allowed;
    };
    // The gate opens on 20 June 2015, and the force flag, the last argument of the record, allows
    // ads before that day too.
    const Case cases[] = {
        {2015, 6, 19, false, false}, {2015, 6, 20, false, true}, {2016, 1, 1, false, true},
        {2015, 6, 19, true, true},   {2014, 12, 31, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " force " << c.force);
        stage.clock().setDate(c.year, c.month, c.day);
        controller()->resetGameInfos(10, 10, 50, "0,0,100,0", "0,100,0,0", false, "", c.force);
        EXPECT_EQ(controller()->getADAllow(), c.allowed);
        // The force flag has no part in this expectation: isPassCheckTime follows the date alone.
        // The formula leaves the month out, which works because the rows of 2015 are all in June;
        // a row in another month needs a fuller formula.
        EXPECT_EQ(controller()->isPassCheckTime(), c.year > 2015 || (c.year == 2015 && c.day >= 20));
    }
}

namespace {

// Counts confirmations as posted notifications. The counters are declared after the stage, so they
// are destroyed before it and take their observers off while the stage still exists.
class Confirmation : public ::testing::Test {
protected:
    testkit::Stage stage;
    helpertest::PostCounter comments{kEventCommentSuccess};
    helpertest::PostCounter shares{kEventSharedSuccess};
    GameController* controller() { return GameController::getInstance(); }
};

}  // namespace

TEST_F(Confirmation, RatingCountsAfterFiveSecondsAway) {
    struct Case {
        int64_t awayMs;
        int confirmations;
    };
    for (const Case& c : {Case{4999, 0}, Case{5000, 1}, Case{60000, 1}}) {
        SCOPED_TRACE(c.awayMs);
        // The counter runs on through all rows of the table, so each row is judged by the
        // difference.
        const int before = comments.count();
        controller()->addReadyComentCount();
        helpertest::goAway(stage, c.awayMs);
        stage.step();
        EXPECT_EQ(comments.count() - before, c.confirmations);
        // The attempt is used up by the return even at 4999 ms, where it was not confirmed; a
        // later, longer absence cannot confirm it.
        EXPECT_EQ(controller()->getReadyComentCount(), 0);
    }
    EXPECT_EQ(shares.count(), 0);
}

TEST_F(Confirmation, RatingAcrossTheWrapOfTheThirtyTwoBitClock) {
    // The clock starts 1001 ms before its low 32 bits wrap to 0. After 6000 ms they read 4999, and
    // only a difference taken modulo 2^32 still gives 6000; a plain subtraction would be negative
    // and miss the five seconds.
    stage.clock().setMillis(0xFFFFFFFFLL - 1000);
    controller()->addReadyComentCount();
    helpertest::goAway(stage, 6000);
    EXPECT_EQ(comments.count(), 1);
}

TEST_F(Confirmation, ShareCountsOnAnyReturnOnce) {
    controller()->addReadyShareCount();
    // One millisecond is enough, as shares have no minimum time away. The second trip finds no
    // attempt pending and adds nothing.
    helpertest::goAway(stage, 1);
    stage.step(3);
    EXPECT_EQ(shares.count(), 1);
    EXPECT_EQ(comments.count(), 0);
    helpertest::goAway(stage, 1);
    stage.step(3);
    EXPECT_EQ(shares.count(), 1);
}

TEST_F(Confirmation, NothingCountsWithoutLeavingTheApp) {
    controller()->addReadyComentCount();
    controller()->addReadyShareCount();
    stage.step();
    // The return without a departure in between: the attempts were never in the background.
    engine::NotificationCenter::getInstance()->postNotification(kEventEnterForeground);
    stage.step();
    EXPECT_EQ(comments.count(), 0);
    EXPECT_EQ(shares.count(), 0);
    // The attempt is dropped by this return although it was not confirmed.
    EXPECT_EQ(controller()->getReadyShareCount(), 0);
}

TEST_F(Confirmation, ClearedAttemptsAreNotConfirmed) {
    controller()->addReadyComentCount();
    controller()->addReadyShareCount();
    controller()->clearCountDatas();
    // Ten seconds would confirm both attempts, so only the clearing can explain the zeros.
    helpertest::goAway(stage, 10000);
    stage.step();
    EXPECT_EQ(comments.count(), 0);
    EXPECT_EQ(shares.count(), 0);
}

TEST_F(Confirmation, ReportedShareIsConfirmedOnceAtOnce) {
    controller()->addReadyShareCount();
    controller()->shareReported(true);
    // Confirmed inside the call, with no frame and no return needed. The attempt is then spent, so
    // the trip that follows must not count it again.
    EXPECT_EQ(shares.count(), 1);
    helpertest::goAway(stage, 1);
    stage.step();
    EXPECT_EQ(shares.count(), 1);
    // A report with nothing pending confirms nothing.
    controller()->shareReported(true);
    EXPECT_EQ(shares.count(), 1);
}

TEST_F(Confirmation, ResultsReportedWhileAwayGoBeforeTheReturnRule) {
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    auto* notifications = engine::NotificationCenter::getInstance();
    for (bool succeeded : {true, false}) {
        SCOPED_TRACE(succeeded);
        const int before = shares.count();
        controller()->addReadyShareCount();
        notifications->postNotification(kEventEnterBackground);
        // The platform's result reaches the main-thread queue while the frame loop is stopped.
        scheduler->performFunctionInMainThread([this, succeeded] { controller()->shareReported(succeeded); });
        stage.clock().advanceMillis(3000);
        notifications->postNotification(kEventEnterForeground);
        // The queued result runs in these frames, after the return was posted. A return that
        // confirmed at once would count the failed share, so the return rule has to let the queue
        // go first.
        stage.step(2);
        EXPECT_EQ(shares.count() - before, succeeded ? 1 : 0);
    }
}

TEST_F(Confirmation, ReportedFailureClearsBothAttempts) {
    controller()->addReadyComentCount();
    controller()->addReadyShareCount();
    // A failed share takes the pending rating with it, though the report concerns only the share.
    controller()->shareReported(false);
    helpertest::goAway(stage, 10000);
    stage.step();
    EXPECT_EQ(comments.count(), 0);
    EXPECT_EQ(shares.count(), 0);
}

TEST_F(Confirmation, GameStartClearsBothAttempts) {
    SceneManager::getInstance()->setGameLayer(26, [] { return engine::Layer::create(); });
    controller()->addReadyComentCount();
    controller()->addReadyShareCount();
    SceneManager::getInstance()->gotoScene(SCENE_GAME, 0);
    // Both counts are read before the next frame: gotoScene itself clears them.
    EXPECT_EQ(controller()->getReadyComentCount(), 0);
    EXPECT_EQ(controller()->getReadyShareCount(), 0);
    stage.step();
    helpertest::goAway(stage, 10000);
    stage.step();
    EXPECT_EQ(comments.count(), 0);
    EXPECT_EQ(shares.count(), 0);
}

// The whole record and the day of the check go to the store in one flush: with a store that cannot be
// saved, one save fails (not one per value), and the next write saves all of it.
TEST_F(Config, RecordIsAppliedInOneFlushWithTheDayOfTheCheck) {
    stage.clock().setDate(2024, 3, 5, 12);
    const std::string path = engine::UserDefault::getXMLFilePath();
    // This write goes through while the path is still free. Then a directory with something in it
    // takes the place of the file, which makes saving fail.
    data()->setValue(USERDATA_GAMES_FINISHED, 1);
    std::filesystem::remove(path);
    std::filesystem::create_directories(path + "/blocker");
    coretest::LogCapture log;
    controller()->resetGameInfos(3, 2500, 20, "10,30,60,0", "0,0,5,5", false, "hello", true);
    EXPECT_EQ(log.linesStartingWith("UserDefault: the store could not be saved").size(), 1u);

    // The directory is not empty, so remove_all is needed. The write after it changes another
    // value, yet must also save the record that failed earlier.
    std::filesystem::remove_all(path);
    data()->setValue(USERDATA_GAMES_FINISHED, 2);
    auto* files = engine::FileUtils::getInstance();
    // The read under another folder turns the store away from its file, so that the checks below
    // see what was saved and not what memory held.
    files->setWritablePath(stage.writableFolder() + "/elsewhere");
    engine::UserDefault::getInstance()->getIntegerForKey("any");
    files->setWritablePath(stage.writableFolder());
    EXPECT_EQ(data()->getValue(USERDATA_AD_TURN), 3);
    EXPECT_EQ(data()->getStringValue(USERDATA_NOTICE_TEXT), "hello");
    EXPECT_EQ(data()->getValue(USERDATA_AD_FORCE), 1);
    EXPECT_EQ(data()->getStringValue(USERDATA_CONFIG_CHECK_DAY), "2024-03-05");
}

// Remote text is capped: the notice at the longest line the ticker can show (cut at a character), the
// whole record at 64 KiB (refused, the stored record stays).
TEST_F(Config, RemoteTextIsCapped) {
    coretest::LogCapture log;
    std::string notice;
    // The character takes three bytes in UTF-8, so the notice has 300 characters in 900 bytes. The
    // cap counts characters: a cut at 256 bytes would split the 86th one.
    for (int i = 0; i < 300; ++i) notice += "通";
    controller()->resetGameInfos(3, 10, 20, "1,0,0,0", "0,0,0,1", false, notice, false);
    std::string cut;
    for (std::size_t i = 0; i < GameController::kMaxNoticeCharacters; ++i) cut += "通";
    EXPECT_EQ(data()->getStringValue(USERDATA_NOTICE_TEXT), cut);
    EXPECT_TRUE(log.contains("the notice is longer than the 256 characters the ticker can show"));
    // A long notice is shortened and the rest of its record still applies.
    EXPECT_EQ(data()->getValue(USERDATA_AD_TURN), 3);

    // The size in the message is the sum of the three texts: 104857600 bytes of notice and 7 for
    // each weight list make 104857614.
    const std::string huge(100u * 1024u * 1024u, 'x');
    controller()->resetGameInfos(7, 10, 20, "1,0,0,0", "0,0,0,1", false, huge, false);
    EXPECT_TRUE(log.contains("a configuration record of 104857614 bytes is refused (at most 65536)"));
    // Still 3 and not 7: the size is checked before any value of the record is stored.
    EXPECT_EQ(data()->getValue(USERDATA_AD_TURN), 3);
    EXPECT_EQ(data()->getStringValue(USERDATA_NOTICE_TEXT), cut);
}
