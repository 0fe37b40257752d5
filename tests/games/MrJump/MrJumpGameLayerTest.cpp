// The parkour game as a whole: from the game's start to the game-over screen, the score's rate, the guide
// and the first touch, the pause button and the pause during the end, and a replayed run.
#include <tuple>

#include "GameTest.h"
#include "MrJumpTestSupport.h"
#include "UserData.h"
#include "scene/MrJump/MJPowerNode.h"

using mrjumptest::ParkourTest;
using mrjumptest::unit;

TEST_F(ParkourTest, UntouchedGameRunsOffTheFlatStartAndEndsOnTheGameOverScreen) {
    // The stage after the flat start stands 600 high, as high as the figure's feet: it falls into the gap
    // and meets that stage's side.
    MrJumpGameLayer* game = startGame();
    ASSERT_NE(game, nullptr);
    const auto* next = static_cast<MJStageNode*>(group()->getChildren()[1]);
    ASSERT_FLOAT_EQ(next->getPositionX(), 2160 + 180);
    ASSERT_FLOAT_EQ(next->getChildren()[0]->getContentSize().height, 600);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME);
    // (2160 - 300) / 600 = 3.1 s on the flat start.
    stage.step(185);
    EXPECT_FALSE(role()->getJumping());
    stage.step(2);
    EXPECT_TRUE(role()->getJumping());
    const int frames = stepUntil([&] { return role()->isCrashed(); }, 60);
    EXPECT_TRUE(role()->isCrashed());
    EXPECT_NEAR(187 + frames, 201, 1);
    EXPECT_TRUE(game->getGameOver());
    // 200 frames of counting, a point every 6.
    EXPECT_EQ(score(), 33);
    EXPECT_EQ(game->getNewScoreNode()->getLabel()->getString(), "33");

    stepUntil([&] { return onGameOverScreen(); }, 120);
    ASSERT_TRUE(onGameOverScreen());
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 33);
    // The screen shows and stores the record: 33 is below the first star's 200 points.
    EXPECT_EQ(stage.find<GameOverLayer>()->getScoreLabel()->getString(), "33");
    EXPECT_EQ(UserData::getInstance()->getMaxScore(0), 33);
    EXPECT_EQ(UserData::getInstance()->getStartNumber(0), 0);
    EXPECT_EQ(effects("gl_crash"), 1u);
    EXPECT_EQ(effects("gl_jump"), 0u);
}

TEST_F(ParkourTest, ScoreCountsOnePointEveryTenthOfASecond) {
    startGame();
    int frames = 1;
    for (const auto& [until, points] : {std::pair{6, 1}, {30, 5}, {60, 10}, {150, 25}}) {
        stage.step(until - frames);
        frames = until;
        EXPECT_EQ(score(), points) << until;
    }
    EXPECT_EQ(layer()->getNewScoreNode()->getSoundId(), -1) << "silent";
    EXPECT_EQ(effects("gl_score"), 0u);
    layer()->stopGame();
    stage.step(60);
    EXPECT_EQ(score(), 25);
}

TEST_F(ParkourTest, FirstTapRemovesTheGuideAndJumps) {
    startGame();
    EXPECT_TRUE(GuideNode::s_showing);
    ASSERT_NE(stage.find<GuideNode>(), nullptr);
    stage.tap(100, 100);
    EXPECT_FALSE(GuideNode::s_showing);
    EXPECT_TRUE(role()->getJumping());
    EXPECT_EQ(effects("gl_jump"), 1u);
    stage.step();
    EXPECT_EQ(stage.find<GuideNode>(), nullptr);
}

TEST_F(ParkourTest, PauseButtonTakesItsTapBeforeTheGame) {
    startGame();
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    // The button's top-right corner is 30 units in from the window's; the placeholder is 64 square.
    stage.tap(win.width - 30 - 32, win.height - 30 - 32);
    EXPECT_EQ(effects("gl_jump"), 0u);
    EXPECT_FALSE(layer()->isRunning()) << "paused";
    EXPECT_NE(stage.find<PauseLayer>(), nullptr);
    EXPECT_TRUE(GuideNode::s_showing);
}

TEST_F(ParkourTest, ResumedGameHearsEachTapOnceAndRunsOn) {
    startGame();
    for (int pause = 0; pause < 2; ++pause) {
        GameLayerBase::pauseGame();
        const float x = group()->getPositionX();
        const int points = score();
        stage.step(30);
        EXPECT_EQ(group()->getPositionX(), x) << "the stages stand while paused";
        EXPECT_EQ(score(), points);
        resumeFromPause();
        stage.step();
    }
    stage.step(20);
    stage.tap(540, 960);
    EXPECT_EQ(effects("gl_jump"), 1u);
    EXPECT_EQ(role()->getJumpCount(), 1);
    EXPECT_FALSE(GuideNode::s_showing);
}

TEST_F(ParkourTest, PauseDuringTheDeathDropHoldsTheGameOverScreenUntilTheResume) {
    startGame();
    crashOnABlock();
    stage.step(10);
    GameLayerBase::pauseGame();
    const float y = role()->getPositionY();
    stage.step(300);
    EXPECT_FALSE(onGameOverScreen());
    EXPECT_EQ(role()->getPositionY(), y);
    resumeFromPause();
    const int frames = stepUntil([&] { return onGameOverScreen(); }, 120);
    EXPECT_TRUE(onGameOverScreen());
    EXPECT_LT(frames, 50);
    EXPECT_EQ(effects("gl_crash"), 1u);
}

TEST_F(ParkourTest, SameScriptedRunGivesTheSameGame) {
    const auto run = [this] {
        startGame(mrjumptest::quietStart(), 77);
        // Taps at fixed frames, the rest of the chain drawn from the seeded generator.
        for (int frame = 0; frame < 900 && !layer()->getGameOver(); ++frame) {
            if (frame % 23 == 0 && frame > 170) stage.tap(540, 960);
            stage.step();
        }
        return std::tuple(score(), role()->getPositionY(), role()->isCrashed(), group()->getPositionX(),
                          group()->getStageCount(), layer()->getGameOver());
    };
    const auto first = run();
    const auto second = run();
    EXPECT_EQ(first, second);
    EXPECT_GT(std::get<0>(first), 0);
}

TEST_F(ParkourTest, AFingerHeldAtThePauseIsLetGoThereAndNothingIsHeldAfterTheResume) {
    startGame();
    stage.touchDown(0, 540, 960);
    stage.step(5);
    ASSERT_EQ(gametest::heldTouches(layer()), 1u);
    gametest::pauseGame();
    EXPECT_EQ(gametest::heldTouches(layer()), 0u);
    stage.touchUp(0, 540, 960);
    gametest::resumeGame(stage);
    stage.step(5);
    EXPECT_EQ(gametest::heldTouches(layer()), 0u);
}
