// The platform facade: every Java request with its values, banners and interstitials by language, weights
// and turn, the after-game check, the daily configuration check, score reports, and the share texts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HelperTestSupport.h"
#include "UserData.h"
#include "ZibbetManager.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "helper/ADLayer.h"
#include "helper/GameController.h"
#include "helper/PlatformUtil.h"
#include "platform/CommunitySdk.h"
#include "scene/SelectHeroDialog.h"

using helpertest::event;
using helpertest::handlerMsg;
using helpertest::javaCall;
using platform::JavaCall;
using Calls = std::vector<JavaCall>;

namespace {

// Requests go in through the facade, and the tests compare the whole list of Java calls the stage
// recorded, so an extra, missing or reordered call fails. Records given to config() and the date
// and draws set on the stage decide which calls are due. Both shorthands ask for the singleton at
// each use, so no pointer is carried from one test's stage to the next.
PlatformUtil* facade() { return PlatformUtil::getInstance(); }
GameController* config() { return GameController::getInstance(); }

// The frame after runWithScene lets the scene take its place before a test searches it or counts
// its children.
void runEmptyScene(testkit::Stage& stage) {
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    stage.step();
}

// The language is an option of the stage's constructor, so it has to be chosen before the stage is
// built.
testkit::Stage::Options chineseStage() {
    testkit::Stage::Options options;
    options.chinese = true;
    return options;
}

}  // namespace

TEST(PlatformUtil, EveryJavaRequestAndItsValues) {
    testkit::Stage stage;
    struct Case {
        std::function<void()> request;
        JavaCall expected;
    };
    // Banner codes are 100 plus the network and interstitial codes 200 plus the network. For a
    // numbered score the Java call takes the score first and the board second, the reverse of the
    // facade. The LL suffix and std::string pick the overload. 4294967297 is 2^32 + 1, so its low
    // 32 bits leave 1.
    const Case cases[] = {
        {[] { facade()->checkGameInfo(); }, javaCall("checkGameInfo", "()V")},
        {[] { facade()->showBanner(RZADTYPE_2); }, handlerMsg(102)},
        {[] { facade()->removeBanner(); }, handlerMsg(4)},
        {[] { facade()->showInterstitial(RZADTYPE_3); }, handlerMsg(203)},
        {[] { facade()->showLeaderBoard(0); }, handlerMsg(10)},
        {[] { facade()->quitGame(); }, handlerMsg(3)},
        {[] { facade()->showRateRemind(); }, handlerMsg(2)},
        {[] { facade()->gotoAlbum(); }, handlerMsg(5)},
        {[] { facade()->evaluate(true); }, javaCall("evaluate", "()V")},
        {[] { facade()->openApp("com.tarvolo.zibbet", "com.tarvolo.zibbet"); },
         javaCall("showappInStore", "(Ljava/lang/String;)V", {"com.tarvolo.zibbet"})},
        {[] { facade()->showapp("market://details?id=x"); },
         javaCall("showappInStore", "(Ljava/lang/String;)V", {"market://details?id=x"})},
        {[] { facade()->showGameInStore("com.x"); },
         javaCall("showGameInGoogleplay", "(Ljava/lang/String;)V", {"com.x"})},
        {[] { facade()->share("text", "/w/capture.jpg"); },
         javaCall("share", "(Ljava/lang/String;Ljava/lang/String;)V", {"text", "/w/capture.jpg"})},
        {[] { facade()->reportScore(5, 1234LL); }, javaCall("reportScore", "(II)V", {"1234", "5"})},
        // The score goes over as a 32-bit int.
        {[] { facade()->reportScore(5, 4294967297LL); }, javaCall("reportScore", "(II)V", {"1", "5"})},
        {[] { facade()->reportScore(11, std::string("01:02:03")); },
         javaCall("reportScore", "(Ljava/lang/String;I)V", {"01:02:03", "11"})},
        {[] { facade()->reportScore(77LL); }, javaCall("reportScore", "(I)V", {"77"})},
        {[] { facade()->setMultTouchEnabled(true); }, javaCall("setMultTouchEnabled", "(I)V", {"1"})},
        {[] { facade()->setMultTouchEnabled(false); }, javaCall("setMultTouchEnabled", "(I)V", {"0"})},
        {[] { facade()->event(401); }, event(401)},
        {[] { facade()->endEvent(7); }, javaCall("endEvent", "(I)V", {"7"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::describe(c.expected));
        // The record of calls is emptied before each request, so that each row is compared with
        // its own call alone.
        stage.javaSide().clear();
        c.request();
        EXPECT_EQ(stage.javaCalls(), Calls{c.expected});
    }
}

TEST(PlatformUtil, BannersAndInterstitialsOnAnEnglishDeviceAreAlwaysNetworkZero) {
    testkit::Stage stage;
    for (const char* weights : {"0,0,100,0", "0,0,0,1", "5,5,5,5"}) {
        // On a Chinese device the first two lists would give networks 2 and 3. Here the weights
        // are not used, and the codes stay 100 and 200.
        config()->resetGameInfos(1, 10, 50, weights, weights, false, "", false);
        stage.javaSide().clear();
        facade()->readyShowBanner();
        facade()->readyShowInterstitial();
        EXPECT_EQ(stage.javaCalls(), (Calls{handlerMsg(100), event(204), handlerMsg(200)})) << weights;
    }
}

// The default weights leave no choice to chance: the only entry above 0 is number 2 for banners
// and number 1 for interstitials, hence 102 and 201.
TEST(PlatformUtil, ChineseDeviceDrawsByTheWeightsAndFixesTheBannerForTheRun) {
    testkit::Stage stage(chineseStage());
    facade()->readyShowBanner();
    facade()->readyShowInterstitial();
    EXPECT_EQ(stage.javaCalls(), (Calls{handlerMsg(102), event(204), handlerMsg(201)}));

    // A new record changes the next interstitial at once, the banner network not.
    config()->resetGameInfos(10, 10, 50, "1,0,0,0", "0,0,0,1", false, "", false);
    stage.javaSide().clear();
    facade()->readyShowBanner();
    facade()->readyShowInterstitial();
    // The new weights would give banner 100, but the network drawn at the first request is kept.
    // The interstitial follows the new list to 203.
    EXPECT_EQ(stage.javaCalls(), (Calls{handlerMsg(102), event(204), handlerMsg(203)}));
    EXPECT_EQ(facade()->getBannerIndex(), 2);
}

TEST(PlatformUtil, InterstitialIsDrawnAnewAtEveryRequest) {
    testkit::Stage stage(chineseStage());
    config()->resetGameInfos(10, 10, 50, "0,0,100,0", "10,30,60,0", false, "", false);
    // The weights 10, 30, 60 and 0 add up to 100 and end at 10, 40 and 100. So 5 falls to network
    // 0, 25 to 1 and 75 to 2. The last draw, 40, sits on a limit and belongs to the next network,
    // 2. The script is set just before the requests, so that nothing else uses up its values.
    helpertest::scriptDraws(stage, {5, 25, 75, 40});
    for (int i = 0; i < 4; ++i) facade()->readyShowInterstitial();
    EXPECT_EQ(stage.javaCalls(), (Calls{event(204), handlerMsg(200), event(204), handlerMsg(201), event(204),
                                        handlerMsg(202), event(204), handlerMsg(202)}));
}

TEST(PlatformUtil, AdsNotAllowedSendOnlyTheInterstitialEvent) {
    testkit::Stage stage(chineseStage());
    stage.clock().setDate(2015, 6, 19);
    // The date alone is not enough: the configuration is loaded again so that the permission is
    // worked out for the day before the gate opens.
    config()->refreshGameInfos();
    ASSERT_FALSE(config()->getADAllow());
    facade()->readyShowBanner();
    facade()->readyShowInterstitial();
    // The event marks the request for an interstitial, whether or not an ad may be shown; the
    // banner leaves no trace at all.
    EXPECT_EQ(stage.javaCalls(), Calls{event(204)});
}

namespace {

// The after-game check on a running scene; the recorded offers are the hero dialogs put on it.
class AfterGame : public ::testing::Test {
protected:
    // The stage is declared further down but already exists here, because members are built before
    // the constructor's body runs.
    AfterGame() { runEmptyScene(stage); }

    testkit::Stage stage;

    // Sets the count before the coming game. The check adds that game first and then decides, so
    // 49 makes the next check play 50.
    void setPlays(int plays) { UserData::getInstance()->setValue(USERDATA_GAMES_FINISHED, plays); }
    // Runs the check and tells what it did: "dialog N", "interstitial" or "".
    std::string check() {
        stage.javaSide().clear();
        // An offer is noticed by the growth of the scene's child list, and the newest child is
        // taken from its end. The dialog is removed again, so that each check starts from the same
        // scene.
        const std::size_t before = stage.scene()->getChildrenCount();
        facade()->checkRateAndAd();
        std::string what;
        if (stage.scene()->getChildrenCount() > before) {
            auto* dialog = dynamic_cast<SelectHeroDialog*>(stage.scene()->getChildren().back());
            what = dialog ? "dialog " + std::to_string(dialog->getHeroId()) : "other";
            dialog->removeFromParent();
        }
        const Calls calls = stage.javaCalls();
        // The stage is English by default, so an interstitial is network 0, with its event in
        // front.
        if (calls == Calls{event(204), handlerMsg(200)}) {
            what += what.empty() ? "interstitial" : " + interstitial";
        } else if (!calls.empty()) {
            // Any other call makes the text differ from what the tests expect, so it cannot pass
            // unnoticed.
            what += " + unexpected Java calls";
        }
        return what;
    }
};

}  // namespace

TEST_F(AfterGame, InterstitialEveryTenthGameOfTheRun) {
    std::vector<std::string> seen;
    // The store starts empty and 21 games stay below play 50, so no dialog interferes. The
    // interstitial comes at games 10 and 20.
    for (int i = 1; i <= 21; ++i) seen.push_back(check());
    for (int i = 1; i <= 21; ++i) {
        EXPECT_EQ(seen[i - 1], i % 10 == 0 ? "interstitial" : "") << "game " << i;
    }
    EXPECT_EQ(UserData::getInstance()->getValue(USERDATA_GAMES_FINISHED), 21);
}

TEST_F(AfterGame, DialogOnEveryFiftiethGameWhileAHeroIsLocked) {
    setPlays(48);
    EXPECT_EQ(check(), "");
    // The offer goes to the lowest hero still locked: 1 here, and 2 once hero 1 is open.
    EXPECT_EQ(check(), "dialog 1");  // play 50
    ZibbetManager::getInstance()->unLock(1);
    setPlays(99);
    EXPECT_EQ(check(), "dialog 2");  // play 100, hero 1 unlocked
    ZibbetManager::getInstance()->unLock(2);
    setPlays(149);
    EXPECT_EQ(check(), "");  // both unlocked: nothing, and the interstitial turn goes on
    // Four checks ran and four are counted: a dialog game counts toward the interstitial as long
    // as the interstitial is not due in that same game.
    EXPECT_EQ(facade()->getAdCount(), 4);
}

TEST_F(AfterGame, DialogPutsTheInterstitialOffByOneGame) {
    setPlays(40);
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(check(), "");
    EXPECT_EQ(check(), "dialog 1");      // play 50 and the tenth game-over of the run
    EXPECT_EQ(check(), "interstitial");  // the eleventh
    // Eleven checks but a count of 10. The game where both were due is held back by one, so the
    // next game reaches 10 again and shows the interstitial.
    EXPECT_EQ(facade()->getAdCount(), 10);
}

TEST_F(AfterGame, TurnsOfZeroOrLessNeverCome) {
    for (int turn : {0, -3}) {
        config()->resetGameInfos(turn, 10, turn, "0,0,100,0", "0,100,0,0", false, "", false);
        setPlays(0);
        // Sixty games pass the default turns of 10 and 50, so a fallback to the defaults would
        // show. A turn of 0 must also never be used as a divisor. ASSERT ends the test at the
        // first wrong game instead of reporting each one.
        for (int i = 0; i < 60; ++i) ASSERT_EQ(check(), "") << "turn " << turn << " game " << i;
    }
}

// A count of games at the int limit stays there instead of overflowing, and a damaged negative count
// starts again from 0.
TEST_F(AfterGame, GamesFinishedCountNeverOverflows) {
    // One more game would overflow a 32-bit int. What the check shows is ignored here, only the
    // stored count matters.
    setPlays(2147483647);
    check();
    EXPECT_EQ(UserData::getInstance()->getValue(USERDATA_GAMES_FINISHED), 2147483647);
    setPlays(-7);
    check();
    // From -7 the count goes to 0 and then takes this game; plain counting would have left -6.
    EXPECT_EQ(UserData::getInstance()->getValue(USERDATA_GAMES_FINISHED), 1);
}

// The dialog at game 4 does not fall on an interstitial turn, so it delays nothing and the next
// interstitial still comes at game 6.
TEST_F(AfterGame, CustomTurns) {
    config()->resetGameInfos(3, 10, 4, "0,0,100,0", "0,100,0,0", false, "", false);
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) seen.push_back(check());
    // Plays 1-6: dialog at 4; game-overs 1-6: interstitial at 3, at 6.
    EXPECT_EQ(seen, (std::vector<std::string>{"", "", "interstitial", "dialog 1", "", "interstitial"}));
}

// The day of the check is stored with the configuration the answer brings: a run that gets no answer asks
// again at the next start, and a run asks at most once.
TEST(PlatformUtil, ConfigurationIsAskedForOncePerDay) {
    testkit::Stage stage;
    stage.clock().setDate(2024, 2, 28, 9);
    facade()->readyCheckGameInfo();
    facade()->readyCheckGameInfo();
    EXPECT_EQ(stage.javaCalls(), Calls{javaCall("checkGameInfo", "()V")});
    // Asking alone stores no day. The second request was held back by what the run remembers, not
    // by the store.
    EXPECT_EQ(UserData::getInstance()->getStringValue(USERDATA_CONFIG_CHECK_DAY), "");
    // Plays the part of the answer; applying the record stores the day.
    GameController::getInstance()->resetGameInfos(10, 10, 50, "0,0,100,0", "0,100,0,0", false, "", false);
    EXPECT_EQ(UserData::getInstance()->getStringValue(USERDATA_CONFIG_CHECK_DAY), "2024-02-28");
    stage.clock().setDate(2024, 2, 28, 23, 59);
    facade()->readyCheckGameInfo();
    EXPECT_EQ(stage.javaCalls().size(), 1u);
    // Two minutes later the date is new, so the same run asks once more. The limit is one request
    // for each date, not one for the whole run.
    stage.clock().setDate(2024, 2, 29, 0, 1);
    facade()->readyCheckGameInfo();
    facade()->readyCheckGameInfo();
    // The list was never cleared, so 2 is the total of both days. No answer came for the second
    // request, which leaves the stored day at the 28th.
    EXPECT_EQ(stage.javaCalls().size(), 2u);
    EXPECT_EQ(UserData::getInstance()->getStringValue(USERDATA_CONFIG_CHECK_DAY), "2024-02-28");
}

TEST(PlatformUtil, ScoresGoToTheJavaSideAndTheCommunityService) {
    testkit::Stage stage;
    facade()->reportScoreForAllPlatform(3, 1234LL);
    facade()->reportScoreForAllPlatform(11, std::string("01:02:03"));
    EXPECT_EQ(stage.javaCalls(), (Calls{javaCall("reportScore", "(II)V", {"1234", "3"}),
                                        javaCall("reportScore", "(Ljava/lang/String;I)V", {"01:02:03", "11"})}));
    const auto reports = platform::CommunitySdk::getInstance().reports();
    // An ASSERT, since the lines below index into the list and must not run if it is shorter.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].score, 1234);
    EXPECT_EQ(reports[0].leaderboardId, "zibbet03");
    // The community service takes a number, so the time is turned into hundredths of a second: 1
    // minute is 6000, 2 seconds are 200, and 3 more make 6203. The board number is padded to two
    // digits, 3 becoming "zibbet03".
    EXPECT_EQ(reports[1].score, 6203);
    EXPECT_EQ(reports[1].leaderboardId, "zibbet11");
}

TEST(PlatformUtil, ShareTextsInEnglish) {
    testkit::Stage stage;
    EXPECT_EQ(facade()->getAppShareText(),
              "#Quorvantic 3# An amazing new creation of 8 zibbet games, all available in one download！\nAppstore:  "
              "https://itunes.apple.com/us/app/id7318264059?ls=1&mt=8 \n Google Play:  "
              "https://play.google.com/store/apps/details?id=com.tarvolo.zibbet3");
    // The name is passed first and the result second, but the English sentence puts the result
    // first. The result is inserted as text, so a count and a time both fit.
    EXPECT_EQ(facade()->getResultShareText("Mr Jump", "123"),
              "I got 123 ! My reaction is so great! Who can beat me? #Quorvantic 3【Mr Jump】#\nAppstore:  "
              "https://itunes.apple.com/us/app/id7318264059?ls=1&mt=8 \n Google Play:  "
              "https://play.google.com/store/apps/details?id=com.tarvolo.zibbet3");
    EXPECT_EQ(facade()->getGameTitle(), "Quorvantic 3");
}

TEST(PlatformUtil, ShareTextsInChinese) {
    testkit::Stage stage(chineseStage());
    // The Chinese texts carry no store links, and the title in them is written without the space
    // of the English one.
    EXPECT_EQ(facade()->getAppShareText(),
              "#Quorvantic3# 这是一款能把你虐哭，让你抓狂的zibbet游戏合集。快来挑战我吧！");
    EXPECT_EQ(facade()->getResultShareText("跳跳先生", "00:45:50"),
              "我在#Quorvantic3#中的【跳跳先生】的成绩是00:45:50，有谁敢挑战我吗？");
    EXPECT_EQ(facade()->getGameTitle(), "Quorvantic3");
}

TEST(PlatformUtil, AdPushPutsItsLayerOnTheRunningScene) {
    testkit::Stage stage;
    runEmptyScene(stage);
    // The empty address leaves no picture to load, so the layer is put on the scene without
    // children.
    facade()->showadLayer("", "ad.png", "com.x", true);
    auto* layer = stage.find<ADLayer>();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    stage.step(30);
    // The same pointer after 30 more frames shows that the layer was neither removed nor replaced.
    EXPECT_EQ(stage.find<ADLayer>(), layer);  // it waits, empty, for the end of the screen
}
