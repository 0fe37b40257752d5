// The swing rope game in the scene flow: a whole game from the game's start to the game-over screen with
// its record, and the level chain from the game-over screen of position 7 through the ready screen of
// position 8 into this game.
#include <gtest/gtest.h>

#include <vector>

#include "GameTest.h"
#include "SwingRopeTestSupport.h"
#include "UserData.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "platform/CommunitySdk.h"
#include "scene/GuideNode.h"
#include "scene/GameOverLayer.h"

using namespace swingtest;

namespace {

// One odd value for every draw: whatever the scene flow and the screens draw for themselves, each rope
// comes out 40 degrees left of the vertical (a uniform number of 0.5, and an odd sign draw).
std::vector<long> sameDrawEverywhere() { return std::vector<long>(200, (1L << 30) + 1); }

}  // namespace

TEST_F(SwingRopeGame, AWholeGameFromItsStartToTheGameOverScreenStoresItsRecord) {
    engine::random::script(sameDrawEverywhere());
    GlobalData::getInstance()->m_curPosition = kPosition;
    SceneManager::getInstance()->gotoScene(SCENE_GAME, kPosition);
    stage.step(1);
    ASSERT_NE(stage.find<SwingRopeGameLayer>(), nullptr);
    EXPECT_TRUE(UserData::getInstance()->getGameSigned(kPosition));
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(ropes()->getRope(i)->getStartOffset(), -40, 1e-4);

    // A catch (launches of about 20 to 28 degrees reach a rope resting 40 degrees left), the scroll,
    // then a jump while the new rope swings back left.
    stepToSwing(24, true);
    ASSERT_GT(tapAndFly(), 0);
    ASSERT_EQ(score(), 1);
    stage.step(90);
    ASSERT_TRUE(layer()->getTouchEnabled());
    stepToSwing(20, false);
    ASSERT_GT(tapAndFly(), 0);
    EXPECT_TRUE(layer()->isGameEnded());
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 1);

    stage.step(2);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    GameOverLayer* screen = stage.find<GameOverLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getScoreLabel()->getString(), "1");
    EXPECT_EQ(UserData::getInstance()->getMaxScore(kPosition), 1);
    // Below the first threshold of 3 points.
    EXPECT_EQ(UserData::getInstance()->getStartNumber(kPosition), 0);
    const auto reports = platform::CommunitySdk::getInstance().reports();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().score, 1);
    EXPECT_EQ(reports.back().leaderboardId, "zibbet07");
}

namespace {

// A window taller than 16:9, where the game's fixed width (1080 x 2160) and the screens' fixed height
// (960 x 1920) give different design sizes.
class SwingRopeChain : public ::testing::Test {
protected:
    testkit::Stage stage{testkit::Stage::Options{.width = 1080, .height = 2160}};

    void SetUp() override { stage.launch(); }

    static engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }
};

}  // namespace

TEST_F(SwingRopeChain, TheOfferAfterPositionSevenAtTheFrontierLeadsThroughTheReadyScreenIntoThisGame) {
    engine::random::script(sameDrawEverywhere());
    // One star so far at position 7 (thresholds 10, 20, ...); this result brings the second.
    gametest::playOnThroughTheChain(stage, 7, 15, 25, kPosition);
    ASSERT_FALSE(HasFatalFailure());
    SwingRopeGameLayer* game = stage.find<SwingRopeGameLayer>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game, SwingRopeGameLayer::shareSwingRopeGameLayer());
    // The game plays at the fixed width: the play square lies (2160 - 1080) / 2 from the top.
    EXPECT_FLOAT_EQ(window().width, 1080);
    EXPECT_FLOAT_EQ(window().height, 2160);
    EXPECT_FLOAT_EQ(game->getRopeLine()->getRope(0)->getPosition().y, 2160 - 540);
    EXPECT_TRUE(GuideNode::s_showing);
}
