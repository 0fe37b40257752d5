// The no crash game in the scene flow: whole games from the start through the game-over screen with the
// best stored, the same scripted game played twice, and pauses during and after a game.
#include <gtest/gtest.h>

#include <vector>

#include "NoCrashTestSupport.h"
#include "UserData.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "scene/GameOverLayer.h"

using namespace nctest;

namespace {

struct Outcome {
    int score = 0;
    int frames = 0;
    int turns = 0;
    std::vector<float> positions;

    bool operator==(const Outcome&) const = default;
};

}  // namespace

TEST_F(NoCrashGame, WholeGamesReachTheGameOverScreenAndKeepTheBest) {
    // The player dodges until the score is reached, then lets an obstacle come; the same script is played
    // twice to the same end, and a shorter third game leaves the best as it was.
    auto play = [&](int target) {
        Outcome outcome;
        start(mixedTurns(20));
        playTo(target);
        EXPECT_EQ(score(), target);
        outcome.frames = runToEnd();
        EXPECT_TRUE(layer()->isGameOver());
        outcome.score = score();
        outcome.turns = turn();
        for (int index : {kLeft, kRight}) {
            outcome.positions.push_back(runner(index)->getPositionY());
            outcome.positions.push_back(group(index)->getColumn()->getPositionY());
        }
        EXPECT_EQ(GlobalData::getInstance()->m_lastScore, outcome.score);
        stage.runFor(0.6f);
        EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
        GameOverLayer* screen = stage.find<GameOverLayer>();
        EXPECT_NE(screen, nullptr);
        if (screen) {
            EXPECT_EQ(screen->getScoreLabel()->getString(), std::to_string(outcome.score));
        }
        return outcome;
    };
    const Outcome first = play(4);
    EXPECT_EQ(UserData::getInstance()->getMaxScore(kPosition), first.score);
    EXPECT_EQ(gametest::countEffects(stage, "gl_hit.mp3"), 1);
    const Outcome second = play(4);
    EXPECT_EQ(first, second);
    const Outcome third = play(1);
    EXPECT_LT(third.score, first.score);
    EXPECT_EQ(UserData::getInstance()->getMaxScore(kPosition), first.score);
    GameOverLayer* screen = stage.find<GameOverLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getBestLabel()->getString(), std::to_string(first.score));
    EXPECT_EQ(gametest::countEffects(stage, "gl_hit.mp3"), 3);
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getScheduler()->getTimeScale(), 1);
}

TEST_F(NoCrashGame, APauseWhilePlayingFreezesTheGameAndAHeldFingerHoldsNothingAfterTheResume) {
    start(clearTurns(4));
    stage.step(30);
    // A finger goes down on the left half and stays there through the pause.
    stage.touchDown(5, kW / 4, kH / 2);
    EXPECT_FALSE(runner(kLeft)->getUp());
    const float column = group(kLeft)->getColumn()->getPositionY();
    const float climb = runner(kLeft)->getPositionY();
    // Nothing moves in 30 paused frames.
    gametest::pauseAndResume(stage, 30);
    EXPECT_EQ(gametest::heldTouches(layer()), 0u);
    EXPECT_FLOAT_EQ(group(kLeft)->getColumn()->getPositionY(), column);
    EXPECT_FLOAT_EQ(runner(kLeft)->getPositionY(), climb);
    stage.step(1);
    EXPECT_LT(group(kLeft)->getColumn()->getPositionY(), column);
    EXPECT_GT(runner(kLeft)->getPositionY(), climb);
    // The held finger's release does nothing; the next tap switches again, once.
    stage.touchUp(5, kW / 4, kH / 2);
    EXPECT_FALSE(runner(kLeft)->getUp());
    tapHalf(kLeft);
    EXPECT_TRUE(runner(kLeft)->getUp());
    toNextTurn();
    EXPECT_EQ(score(), 1);
}

TEST_F(NoCrashGame, AFingerDownAtThePauseAndLiftedDuringItLeavesNothingHeld) {
    start(clearTurns(4));
    stage.step(30);
    stage.touchDown(5, kW / 4, kH / 2);
    const bool side = runner(kLeft)->getUp();
    gametest::pauseGame();
    stage.touchUp(5, kW / 4, kH / 2);
    gametest::resumeGame(stage);
    EXPECT_EQ(gametest::heldTouches(layer()), 0u);
    EXPECT_EQ(runner(kLeft)->getUp(), side);
    tapHalf(kLeft);
    EXPECT_NE(runner(kLeft)->getUp(), side);
}

TEST_F(NoCrashGame, AfterTheEndPausesResumesAndATapChangeNothingAndOneGameOverScreenComes) {
    start(mixedTurns(4));
    runToEnd();
    ASSERT_TRUE(layer()->isGameOver());
    const int result = score();
    // The helper's tap lands in the right half.
    const engine::RefPtr<NCRunner> right(runner(kRight));
    const bool side = right->getUp();
    gametest::expectEndStaysStopped(stage, [] { return score(); });
    EXPECT_EQ(right->getUp(), side);
    EXPECT_EQ(gametest::countEffects(stage, "gl_hit.mp3"), 1);
    EXPECT_EQ(UserData::getInstance()->getMaxScore(kPosition), result);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, result);
}
