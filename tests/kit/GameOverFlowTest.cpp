// The game-over flow: best scores and times, stars, the level chain's frontier and its offer, the hero of
// fifteen stars, leaderboard reports, the delayed after-game check and the screen's buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScreenFlowTestSupport.h"
#include "ZibbetManager.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "helper/GameController.h"
#include "scene/GLSimpleDialog.h"
#include "scene/GameOverLayer.h"
#include "scene/ReadyGameLayer.h"
#include "scene/RemarkStar.h"
#include "scene/SHGameOverLayer.h"

namespace {

constexpr const char* kNewRecord = "gl_newrecord.mp3";

class GameOverFlow : public kittest::ScreenFlowTest {
protected:
    // The lookups search the stage anew at each call, so after a screen change they give the new
    // screen's node, or null, and not a stale pointer.
    GameOverLayer* screen() const { return stage.find<GameOverLayer>(); }
    RemarkStar* rank() const { return stage.find<RemarkStar>(); }
    GLSimpleDialog* dialog() const { return stage.find<GLSimpleDialog>(); }
    int frontier() const { return UserData::getInstance()->getValue(USERDATA_LEVEL_FRONTIER); }
    void setFrontier(int position) { UserData::getInstance()->setValue(USERDATA_LEVEL_FRONTIER, position); }
    // The lit stars that show, and the one that drops in (-1 for none).
    int litStars() const {
        int lit = 0;
        // Goes through rank() unchecked, so a game-over screen must be up before this is called.
        for (int i = 0; i < RemarkStar::kStarCount; ++i) lit += rank()->getStar(i)->isVisible() ? 1 : 0;
        return lit;
    }
    int droppingStar() const {
        for (int i = 0; i < RemarkStar::kStarCount; ++i) {
            // The drop is recognised by its running action, so this has to be asked before the
            // animation is over.
            if (rank()->getStar(i)->getNumberOfRunningActions() > 0) return i;
        }
        return -1;
    }
    // Design point of the dialog's one button: the panel is centred, the button 200 above its bottom.
    static engine::Vec2 dialogButton() { return {540, 960 - 1141.0f / 2 + 200}; }
};

TEST_F(GameOverFlow, ScoreGamesKeepTheBestStoreTheStarsAndReportEveryResult) {
    // Position 3: thresholds 20, 40, 80, 160, 320; game type 16, leaderboard zibbet15.
    struct Case {
        const char* name;
        int storedBest;
        int score;
        int best;
        bool record;
        int stars;
    };
    // Stars follow the best, not the latest result. 170 lies between 160 and 320, so four stars;
    // the 30 afterwards would be worth one, but the best is still 170 and the four stay. Reaching
    // a threshold is enough, and equalling the best is not a record.
    const std::vector<Case> cases{
        {"first play with 0", 0, 0, 0, false, 0},
        {"a tie is no record", 50, 50, 50, false, 2},
        {"a new record", 50, 170, 170, true, 4},
        {"a lower score", 170, 30, 170, false, 4},
    };
    UserData* records = UserData::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written only where it differs: the first row thus meets a record that was never set, and
        // the last one uses the 170 that the screen itself stored in the row before.
        if (records->getMaxScore(3) != c.storedBest) records->setMaxScore(3, c.storedBest);
        // Sounds and reports pile up over the rows, so each row compares with the counts taken
        // just before its game.
        const std::size_t sounds = effectCount(kNewRecord);
        const std::size_t reports = leaderboardReports().size();
        endWithScore(3, c.score);
        ASSERT_NE(screen(), nullptr);
        EXPECT_EQ(records->getMaxScore(3), c.best);
        EXPECT_EQ(effectCount(kNewRecord) - sounds, c.record ? 1u : 0u);
        EXPECT_EQ(records->getStartNumber(3), c.stars);
        EXPECT_EQ(litStars(), c.stars);
        EXPECT_EQ(screen()->getScoreTitleLabel()->getString(), "SCORE");
        EXPECT_EQ(screen()->getScoreLabel()->getString(), std::to_string(c.score));
        EXPECT_EQ(screen()->getBestTitleLabel()->getString(), "BEST");
        EXPECT_EQ(screen()->getBestLabel()->getString(), std::to_string(c.best));
        ASSERT_EQ(leaderboardReports().size(), reports + 1);
        // The result is reported, not the best: the last row sends 30 while the best is 170.
        EXPECT_EQ(leaderboardReports().back().score, c.score);
        EXPECT_EQ(leaderboardReports().back().leaderboardId, "zibbet15");
        const auto java = javaArgs("reportScore");
        ASSERT_FALSE(java.empty());
        // The Java side gets both values as text, and the leaderboard as its bare number without
        // the prefix.
        EXPECT_EQ(java.back(), (std::vector<std::string>{std::to_string(c.score), "15"}));
    }
    EXPECT_TRUE(stage.find<engine::Menu>() != nullptr);
}

TEST_F(GameOverFlow, TimedGamesKeepTheLongestTimeAndShowItAtSize90) {
    // Position 9: game type 4, thresholds 10 s, 20 s, 40 s, 80 s, 160 s, leaderboard zibbet03.
    struct Case {
        const char* name;
        const char* storedBest;
        const char* time;
        const char* best;
        bool record;
        int stars;
        // The time as one number: 00:15:30 is 15 * 100 + 30 = 1530, and 01:00:00:00 is 3600 * 100
        // = 360000.
        long long reported;                  // to the community service, hundredths
        // The time goes out as its text as long as it has no hours; with hours it goes out in
        // hundredths, as text.
        std::vector<std::string> javaReport;  // to the Java side
    };
    // Times must be compared by value. As plain text "01:00:00:00" sorts before "59:59:99", yet it
    // is the longer one, 360000 hundredths against 359999. Stars change exactly at a threshold:
    // 19:99 earns one, 20:00 earns two.
    const std::vector<Case> cases{
        {"first time", "00:00:00", "00:09:99", "00:09:99", true, 0, 999, {"00:09:99", "3"}},
        {"longer", "00:09:99", "00:15:30", "00:15:30", true, 1, 1530, {"00:15:30", "3"}},
        {"a tie", "00:15:30", "00:15:30", "00:15:30", false, 1, 1530, {"00:15:30", "3"}},
        {"shorter", "00:15:30", "00:12:00", "00:15:30", false, 1, 1200, {"00:12:00", "3"}},
        {"just below 20 s", "00:15:30", "00:19:99", "00:19:99", true, 1, 1999, {"00:19:99", "3"}},
        {"20 s", "00:19:99", "00:20:00", "00:20:00", true, 2, 2000, {"00:20:00", "3"}},
        {"an hour beats the longest hourless time", "59:59:99", "01:00:00:00", "01:00:00:00", true, 5, 360000,
         {"360000", "3"}},
        {"an hourless time stays below an hour", "01:00:00:00", "59:59:99", "01:00:00:00", false, 5, 359999,
         {"59:59:99", "3"}},
        // A damaged stored best (its hours overflowed the arithmetic once) reads as no best at all.
        {"a damaged best", "1000:0:0:0", "00:09:99", "00:09:99", true, 0, 999, {"00:09:99", "3"}},
    };
    UserData* records = UserData::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set in each row, so that no row depends on what the previous one left behind.
        records->setBestTime(9, c.storedBest);
        const std::size_t sounds = effectCount(kNewRecord);
        endWithTime(9, c.time);
        ASSERT_NE(screen(), nullptr);
        EXPECT_EQ(records->getBestTime(9), c.best);
        EXPECT_EQ(effectCount(kNewRecord) - sounds, c.record ? 1u : 0u);
        // Taken from the best again: the shorter run of 12 s keeps the star that 15.30 s earned.
        EXPECT_EQ(records->getStartNumber(9), c.stars);
        EXPECT_EQ(screen()->getScoreTitleLabel()->getString(), "TIME");
        EXPECT_EQ(screen()->getScoreLabel()->getString(), c.time);
        EXPECT_EQ(screen()->getBestLabel()->getString(), c.best);
        EXPECT_FLOAT_EQ(screen()->getScoreLabel()->getSystemFontSize(), 90);
        EXPECT_FLOAT_EQ(screen()->getBestLabel()->getSystemFontSize(), 90);
        EXPECT_FLOAT_EQ(screen()->getBestTitleLabel()->getTTFFontSize(), 50);
        EXPECT_EQ(leaderboardReports().back().score, c.reported);
        EXPECT_EQ(leaderboardReports().back().leaderboardId, "zibbet03");
        EXPECT_EQ(javaArgs("reportScore").back(), c.javaReport);
    }
}

TEST_F(GameOverFlow, TheFrontierMovesOnlyWhenItsGameRisesToExactlyTwoStars) {
    // Position 0: thresholds 200, 400, 600, 800, 1000. Position 29: 4, 8, 12, 24, 48.
    struct Case {
        const char* name;
        int position;
        int frontier;
        int storedBest;
        int score;
        int frontierAfter;
        bool offer;
        int dropping;
    };
    // The frontier moves when three things hold: the game played is the one at the frontier, its
    // stars rise to two in this very game, and there is a next position. With thresholds 200, 400
    // and 600, going from 250 to 450 is one star to two and moves it; going from 0 to 650 lands on
    // three and does not. A star drops in whenever the number rises, at index stars - 1, offer or
    // not.
    const std::vector<Case> cases{
        {"one star to two at the frontier", 0, 0, 250, 450, 1, true, 1},
        {"none to two at the frontier", 0, 0, 0, 450, 1, true, 1},
        {"the same at a replayed earlier game", 0, 3, 250, 450, 3, false, 1},
        {"a first result worth three stars", 0, 0, 0, 650, 0, false, 2},
        {"two to three at the frontier", 0, 0, 450, 650, 0, false, 2},
        {"a tie at two stars", 0, 0, 450, 450, 0, false, -1},
        {"the last game offers nothing", 29, 29, 5, 9, 29, false, 1},
        {"the game before the last offers the last", 28, 28, 0, 10, 29, true, 1},
    };
    UserData* records = UserData::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Frontier and best have to be in place before the game ends, because the screen works out
        // the rise while it is being built. The star number an earlier row stored is not reset, so
        // the rise has to come from the best.
        setFrontier(c.frontier);
        records->setMaxScore(c.position, c.storedBest);
        endWithScore(c.position, c.score);
        ASSERT_NE(screen(), nullptr);
        EXPECT_EQ(frontier(), c.frontierAfter);
        EXPECT_EQ(dialog() != nullptr, c.offer);
        EXPECT_EQ(droppingStar(), c.dropping);
        // Without a dropping star the index is -1, which is no star to ask for.
        if (c.dropping >= 0) {
            // The falling star is lifted above the others so that they do not cover it.
            EXPECT_EQ(rank()->getStar(c.dropping)->getLocalZOrder(), 10);
        }
    }
}

TEST_F(GameOverFlow, TheOfferShowsAboveTheScreenAndTakesTheTouches) {
    setFrontier(0);
    endWithScore(0, 450);
    GLSimpleDialog* offer = dialog();
    ASSERT_NE(offer, nullptr);
    // The dialog is a sibling of the screen, not its child, so the order of the scene's children
    // decides which is on top.
    EXPECT_EQ(offer->getParent(), stage.scene());
    engine::Node* layer = screen();
    ASSERT_EQ(layer->getParent(), stage.scene());
    // The child list is put into drawing order lazily. Without this call the positions compared
    // below could still be the order of adding.
    stage.scene()->sortAllChildren();
    const auto& children = stage.scene()->getChildren();
    const auto layerAt = std::find(children.begin(), children.end(), layer);
    const auto offerAt = std::find(children.begin(), children.end(), offer);
    EXPECT_LT(layerAt, offerAt);  // drawn after the screen, so over it
    bool found = false;
    // A depth-first walk with its own stack, so the label is found however deeply the dialog nests
    // it.
    std::vector<engine::Node*> pending{offer};
    while (!pending.empty()) {
        engine::Node* node = pending.back();
        pending.pop_back();
        if (auto* label = dynamic_cast<engine::Label*>(node)) {
            found = found || label->getString() == "Pass!!!Do you want to challenge next level?";
        }
        for (engine::Node* child : node->getChildren()) pending.push_back(child);
    }
    EXPECT_TRUE(found);

    // The screen's home button lies under the dialog's shade: the dialog keeps the touch.
    stage.tap(540, 380);
    // A scene change takes effect with a frame, so without this step a touch that did get through
    // would go unnoticed.
    stage.step(1);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    EXPECT_NE(dialog(), nullptr);
}

TEST_F(GameOverFlow, YesOpensTheReadyScreenOfTheNextPosition) {
    setFrontier(7);
    UserData::getInstance()->setMaxScore(7, 15);  // thresholds 10, 20, ...: one star
    // 25 reaches the second threshold, 20, so the game goes from one star to two at the frontier.
    endWithScore(7, 25);
    ASSERT_NE(dialog(), nullptr);
    // Already 8 before the button is pressed: the answer decides about the next screen, not about
    // the frontier.
    EXPECT_EQ(frontier(), 8);
    // The panel is 1141 high and centred on 960, so its bottom is at 389.5 and the button at
    // 589.5.
    stage.tap(dialogButton().x, dialogButton().y);
    stage.step(1);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_READY);
    EXPECT_EQ(GlobalData::getInstance()->m_curPosition, 8);
    // Accepting also stores the position as the last one played, besides making it the current
    // one.
    EXPECT_EQ(UserData::getInstance()->getValue(USERDATA_LAST_POSITION), 8);
    ReadyGameLayer* ready = stage.find<ReadyGameLayer>();
    ASSERT_NE(ready, nullptr);
    EXPECT_NE(ready->getFullText().find(GameInfoManager::getInstance()->getGameInfo(8).m_rule), std::string::npos);
    EXPECT_NE(ready->getFullText().find("Get 6 points"), std::string::npos);
}

TEST_F(GameOverFlow, ClosingTheOfferKeepsTheFrontierMoved) {
    setFrontier(0);
    endWithScore(0, 450);
    ASSERT_NE(dialog(), nullptr);
    // The close button sits on the panel's top-right corner.
    stage.tap(540 + 745.0f / 2, 960 + 1141.0f / 2);
    stage.step(1);
    // Closing removes just the dialog; the screen beneath stays and its game remains the current
    // one.
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(frontier(), 1);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    EXPECT_EQ(GlobalData::getInstance()->m_curPosition, 0);
}

TEST_F(GameOverFlow, TheGameThatBringsTheMenuGamesToFifteenStarsUnlocksHeroThree) {
    UserData* records = UserData::getInstance();
    // Seven games with two stars each, one short of the fifteen. The numbers are written directly,
    // without playing.
    for (int position = 1; position <= 7; ++position) records->setStartNumber(position, 2);  // 14 stars
    EXPECT_FALSE(ZibbetManager::getInstance()->getUnLock(3));
    endWithScore(12, 50);  // stars beyond the menu games do not count: still 14
    EXPECT_FALSE(ZibbetManager::getInstance()->getUnLock(3));
    // 250 is past the first threshold of 200 and short of the second, so it adds exactly the one
    // star that is missing.
    endWithScore(0, 250);  // one star at position 0: fifteen
    EXPECT_TRUE(ZibbetManager::getInstance()->getUnLock(3));
    std::vector<std::string> sent = events();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "103"), 1);
    // Three stars here make seventeen in all. The hero is unlocked already, so the event must not
    // be sent again.
    endWithScore(0, 650);
    sent = events();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "103"), 1);
}

TEST_F(GameOverFlow, TheAfterGameCheckWaitsTheConfiguredDelayHeldTo10To500Ms) {
    // configured milliseconds -> seconds waited
    const std::vector<std::pair<int, float>> cases{{0, 0.01f},  {5, 0.01f},  {10, 0.01f}, {11, 0.011f},
                                                   {200, 0.2f}, {499, 0.499f}, {500, 0.5f}, {2000, 0.5f}};
    for (const auto& [ms, seconds] : cases) {
        // The second argument is the delay in milliseconds. It is held to the range before the
        // conversion: 5 becomes 10 and gives 0.01 s, 2000 becomes 500 and gives 0.5 s.
        GameController::getInstance()->resetGameInfos(10, ms, 50, "0,0,100,0", "0,100,0,0", false, "", false);
        EXPECT_FLOAT_EQ(GameOverLayer::afterGameDelay(), seconds) << ms << " ms";
    }

    GameController::getInstance()->resetGameInfos(10, 200, 50, "0,0,100,0", "0,100,0,0", false, "", false);
    UserData* store = UserData::getInstance();
    // At 200 ms the check is due after 12 frames of 1/60 s. Ending the game runs one frame itself,
    // which counts too.
    endWithScore(3, 10);
    stage.step(9);  // 10 frames in: not yet
    EXPECT_EQ(store->getValue(USERDATA_GAMES_FINISHED), 0);
    // 14 frames in, about 0.23 s, so the delay is over.
    stage.step(4);
    EXPECT_EQ(store->getValue(USERDATA_GAMES_FINISHED), 1);
    stage.runFor(1.0f);
    // The check fires once per screen and does not repeat while the screen stays open.
    EXPECT_EQ(store->getValue(USERDATA_GAMES_FINISHED), 1);

    // Leaving within the delay drops the check with the screen.
    endWithScore(3, 10);
    stage.step(3);
    // Four frames in, still before the 12 that the delay takes. The check belongs to the screen,
    // so replacing the screen has to cancel it, and the count stays at 1.
    screen()->again();
    stage.runFor(1.0f);
    EXPECT_EQ(store->getValue(USERDATA_GAMES_FINISHED), 1);
}

TEST_F(GameOverFlow, TheTenthCheckedGameOfARunShowsAnInterstitial) {
    for (int game = 1; game <= 10; ++game) {
        endWithScore(3, 10);
        // Each screen has to outlive its delay. Otherwise the next game would replace it before
        // the check, and the count would fall short of ten.
        stage.runFor(0.1f);
    }
    const auto messages = javaArgs("handlerMsg");
    // Exactly one such message over the ten games: none of the first nine may send it.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), std::vector<std::string>{"200"}), 1);
    EXPECT_EQ(UserData::getInstance()->getValue(USERDATA_GAMES_FINISHED), 10);
}

TEST_F(GameOverFlow, ButtonsLeadHomeAgainAndToTheShareSheet) {
    endWithScore(12, 30);
    // The three buttons share the height 380: share at x 240, home at 540, again at 840.
    stage.tap(540, 380);  // home
    stage.step(1);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_MAIN);
    EXPECT_NE(stage.find<kittest::StandInMenu>(), nullptr);

    endWithScore(12, 30);
    stage.tap(540 + 300, 380);  // again: the same game, at once
    stage.step(1);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME);
    EXPECT_NE(stage.find<kittest::StandInGame>(), nullptr);
    EXPECT_EQ(GlobalData::getInstance()->m_curPosition, 12);
    // Playing again goes straight into the game; the ready screen must not come in between.
    EXPECT_EQ(stage.find<ReadyGameLayer>(), nullptr);

    endWithScore(12, 30);
    // The back key has to do the same as the home button.
    stage.back();
    stage.step(1);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_MAIN);

    endWithScore(12, 30);
    stage.tap(540 - 300, 380);  // share
    // The share is given 1.2 s of frames to reach the Java side before the calls are read.
    stage.runFor(1.2f);
    const auto shares = javaArgs("share");
    ASSERT_EQ(shares.size(), 1u);
    // The two arguments are the text and the path of the picture; their number is checked first,
    // since both are indexed below.
    ASSERT_EQ(shares[0].size(), 2u);
    const std::string name = GameInfoManager::getInstance()->getGameInfo(12).m_name;
    // rfind with start 0 can match only at the very beginning, so this tests a prefix and leaves
    // what follows the line break open.
    EXPECT_EQ(shares[0][0].rfind("I got 30 ! My reaction is so great! Who can beat me? #Quorvantic 3【" + name + "】#\n", 0),
              0u);
    EXPECT_TRUE(shares[0][1].ends_with("capture.jpg")) << shares[0][1];
}

TEST_F(GameOverFlow, TheScreenIsBuiltInItsOrderWithTheGameNameAndTheVariantBuildsTheSame) {
    endWithScore(3, 10);
    GameOverLayer* layer = screen();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(stage.audio().size() > 0);
    bool stopped = false;
    // It is enough that the music was stopped at some point, so the whole record of audio calls is
    // searched.
    for (const auto& call : stage.audio()) stopped = stopped || call.op == "stopMusic";
    EXPECT_TRUE(stopped);
    const std::string title = "【" + GameInfoManager::getInstance()->getGameInfo(3).m_name + "】";
    engine::Label* name = nullptr;
    for (engine::Node* child : layer->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(child);
        if (label && label->getString() == title) name = label;
        // With the same z order throughout, the order of adding is the drawing order. Giving one
        // child another value, or adding it elsewhere, changes what covers what.
        EXPECT_EQ(child->getLocalZOrder(), 0);
    }
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getFontName(), "Arial");
    EXPECT_EQ(name->getColor(), engine::Color3B(120, 116, 133));
    EXPECT_EQ(name->getPosition(), engine::Vec2(540, 1920 - 304));
    EXPECT_EQ(rank()->getPosition(), engine::Vec2(540, 1920 - 450));
    EXPECT_EQ(layer->getScoreLabel()->getPosition(), engine::Vec2(540, 960 + 80));
    EXPECT_EQ(layer->getBestLabel()->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(layer->getScoreTitleLabel()->getColor(), engine::Color3B(183, 181, 184));

    // The variant is created without ending another game and without being shown, so its 10 has to
    // come from the result the last game left behind.
    SHGameOverLayer* variant = SHGameOverLayer::create();
    ASSERT_NE(variant, nullptr);
    EXPECT_EQ(variant->getScoreLabel()->getString(), "10");
}

}  // namespace
