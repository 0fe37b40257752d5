// The walk and run game in the scene flow: a whole game from its start to the game-over screen with its
// record, a stop that a pause and resume does not undo, and the same scripted game played twice.
#include <gtest/gtest.h>

#include <vector>

#include "GameTest.h"
#include "UserData.h"
#include "WalkAndRunTestSupport.h"
#include "scene/GameLayerBase.h"
#include "scene/GameOverLayer.h"
#include "scene/GuideNode.h"

using namespace walktest;

namespace {

struct FinalState {
    int score = 0;
    bool stopped = false;
    float groupX = 0;
    std::vector<float> ballXs;
    std::vector<float> ballYs;
    bool operator==(const FinalState&) const = default;
};

}  // namespace

TEST_F(WalkAndRunGame, AWholeGameFromItsStartToTheGameOverScreenStoresItsRecord) {
    // The same value for every draw, the scene flow's own included: every gap is half a window and every
    // bounce 600 high.
    engine::random::script(std::vector<long>(200, 0));
    GlobalData::getInstance()->m_curPosition = kPosition;
    SceneManager::getInstance()->gotoScene(SCENE_GAME, kPosition);
    stage.step(1);
    ASSERT_NE(stage.find<WalkAndRunGameLayer>(), nullptr);
    EXPECT_TRUE(GuideNode::s_showing);

    // One ball held high over the figure's back scores; then walking on until a ball is touched.
    stage.tap(kW / 2, kH / 2);
    pose(0, back() - 40, 400);
    stage.step(3);
    ASSERT_EQ(score(), 1);
    for (int frame = 0; frame < 60 * 60 && !layer()->isStopped(); ++frame) stage.step(1);
    ASSERT_TRUE(layer()->isStopped());
    const int final = score();
    ASSERT_GE(final, 1);

    // The death animation of 0.5 s, then the game-over screen 0.3 s later.
    stage.runFor(0.6f);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME);
    stage.runFor(0.4f);
    stage.step(2);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, final);
    GameOverLayer* screen = stage.find<GameOverLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getScoreLabel()->getString(), std::to_string(final));
    EXPECT_EQ(UserData::getInstance()->getMaxScore(kPosition), final);
}

TEST_F(WalkAndRunGame, APauseAndResumeAfterTheStopGivesNoTouchesBack) {
    start();
    stage.tap(kW / 2, kH / 2);
    pose(0, 400, 0);
    for (int frame = 0; frame < 60 && !layer()->isStopped(); ++frame) stage.step(1);
    ASSERT_TRUE(layer()->isStopped());
    for (int pause = 0; pause < 2; ++pause) {
        gametest::pauseGame();
        gametest::resumeGame(stage);
    }
    const float stoppedAt = group()->getPositionX();
    stage.touchDown(0, kW / 2, kH / 2);
    stage.step(10);
    EXPECT_FLOAT_EQ(group()->getPositionX(), stoppedAt);
}

TEST_F(WalkAndRunGame, TheSameScriptedGamePlayedTwiceEndsTheSame) {
    auto play = [this] {
        WalkAndRunGameLayer::s_stepToggle = false;
        start({0.3, 0.7, 0.1, 0.9, 0.4, 0.2, 0.6, 0.8, 0.5, 0.35, 0.65, 0.15, 0.85});
        stage.touchDown(0, kW / 2, kH / 2);
        stage.runFor(0.8f);
        stage.touchUp(0, kW / 2, kH / 2);
        stage.runFor(1.3f);
        stage.touchDown(0, kW / 2, kH / 2);
        stage.runFor(0.5f);
        stage.touchUp(0, kW / 2, kH / 2);
        stage.runFor(2);
        FinalState state{score(), layer()->isStopped(), group()->getPositionX(), {}, {}};
        for (int i = 0; i < 5; ++i) {
            state.ballXs.push_back(ball(i)->getPositionX());
            state.ballYs.push_back(ball(i)->getPositionY());
        }
        return state;
    };
    const FinalState first = play();
    const FinalState second = play();
    EXPECT_EQ(first, second);
}

TEST_F(WalkAndRunGame, AFingerHeldAtThePauseLiftsThereAndTheResumedFigureWalks) {
    start();
    stage.tap(kW / 2, kH / 2);
    stage.step(5);
    float x = group()->getPositionX();
    stage.step(30);
    const float walked = group()->getPositionX() - x;
    stage.touchDown(0, kW / 2, kH / 2);
    stage.step(30);
    gametest::pauseGame();
    stage.touchUp(0, kW / 2, kH / 2);
    gametest::resumeGame(stage);
    x = group()->getPositionX();
    stage.step(30);
    EXPECT_NEAR(group()->getPositionX() - x, walked, 0.5f);
    EXPECT_EQ(gametest::heldTouches(layer()), 0u);
}
