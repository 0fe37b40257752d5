// The queue game's end and its place in the scene flow: the failure with its sounds, a pause over the
// end, a whole game from its start to the game-over screen with its record, and a repeatable run.
#include <gtest/gtest.h>

#include "GreedySnakeTestSupport.h"
#include "UserData.h"
#include "scene/GameOverLayer.h"
#include "scene/PauseLayer.h"

using namespace snaketest;

TEST_F(SnakeGame, ATapStartsTheQueueRightIntoItsBodyAndTheGameEndsAfterTheFirstStep) {
    start(foodDraws(1, 1));
    stage.tap(kW / 2, kH / 2);
    EXPECT_EQ(GSSnake::s_currentDirection, R);
    stage.step(kTickFrames - 1);
    EXPECT_FALSE(layer()->isGameEnded());
    stage.step(1);
    EXPECT_TRUE(layer()->isGameEnded());
    EXPECT_EQ(effects(stage), (std::vector<std::string>{"gl_kick.mp3", "gl_hit.mp3"}));
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 0);
    // The tick under way still appended the head's next step; the figures stay where they stopped.
    EXPECT_EQ(GSSnake::s_vSteps.size(), 8u);
    const std::vector<GSPos> stopped = cells();
    EXPECT_EQ(stopped[0], (GSPos{6, 4}));
    // Touches after the end do nothing.
    stage.tap(kW / 2, kH / 2);
    stage.step(29);
    EXPECT_EQ(cells(), stopped);
    EXPECT_EQ(effects(stage).size(), 2u);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME);
    stage.step(2);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
}

TEST_F(SnakeGame, TwoSwipesWithinOneStepTurnTheQueueBackOntoItself) {
    start(foodDraws(1, 1));
    swipe(L);
    tick();
    swipe(U);
    swipe(R);
    tick();
    EXPECT_FALSE(layer()->isGameEnded());
    EXPECT_EQ(GSSnake::s_vSteps.back(), (GSStep{6, 1, R}));
    tick();
    EXPECT_TRUE(layer()->isGameEnded());
}

TEST_F(SnakeGame, APauseAndResumeAfterTheEndKeepTheQueueStillAndEndTheGameOnce) {
    start(foodDraws(1, 1));
    stage.tap(kW / 2, kH / 2);
    tick();
    ASSERT_TRUE(layer()->isGameEnded());
    const std::vector<GSPos> stopped = cells();
    stage.back();
    ASSERT_NE(stage.find<PauseLayer>(), nullptr);
    PauseLayer::resumeGame();
    stage.find<PauseLayer>()->removeFromParent();
    stage.step(20);
    EXPECT_EQ(cells(), stopped);
    EXPECT_EQ(GSSnake::s_vSteps.size(), 8u);
    EXPECT_EQ(effects(stage), (std::vector<std::string>{"gl_kick.mp3", "gl_hit.mp3"}));
    stage.step(20);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
}

TEST_F(SnakeGame, APauseWhileWalkingHoldsTheQueueAndAResumeWalksItOn) {
    start(foodDraws(1, 1));
    swipe(L);
    stage.step(4);
    stage.back();
    const engine::Vec2 held = figures()[0]->getPosition();
    stage.step(30);
    EXPECT_EQ(figures()[0]->getPosition(), held);
    PauseLayer::resumeGame();
    stage.find<PauseLayer>()->removeFromParent();
    stage.step(kTickFrames - 4);
    EXPECT_EQ(cells(), (std::vector<GSPos>{{6, 2}, {6, 3}, {6, 4}, {6, 5}, {6, 6}, {6, 7}, {6, 8}}));
    // The touch listener is back.
    swipe(U);
    EXPECT_EQ(GSSnake::s_currentDirection, U);
}

TEST(SnakeWholeGame, FromTheGameStartToTheGameOverScreenWithItsRecordStored) {
    testkit::Stage stage{testkit::Stage::Options{.width = 1080, .height = 1920}};
    stage.launch();
    // The same value in every slot, whatever the scene flow draws for itself first: the food lands on
    // (6, 6), under the queue, and its next cell is drawn off the walk.
    engine::random::script({5, 5, 5, 5, 0, 0});
    GlobalData::getInstance()->m_curPosition = kPosition;
    SceneManager::getInstance()->gotoScene(SCENE_GAME, kPosition);
    stage.step(1);
    GreedySnakeGameLayer* game = stage.find<GreedySnakeGameLayer>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game, GreedySnakeGameLayer::shareGreedySnakeGameLayer());
    EXPECT_TRUE(UserData::getInstance()->getGameSigned(kPosition));
    EXPECT_EQ(game->getFood()->getPos(), (GSPos{6, 6}));

    // One loop round rows 6 and 7 eats the food on its fifth step; then up and right within one step
    // turn the head back, and the step after it walks into the queue.
    auto swipeWay = [&](Dir way) {
        const engine::Vec2 to = engine::Vec2(kW / 2, kH / 2) + swipeVector(way);
        stage.touchDown(0, kW / 2, kH / 2);
        stage.touchMove(0, to.x, to.y);
        stage.touchUp(0, to.x, to.y);
    };
    const std::vector<Dir> moves = loops(1);
    swipeWay(moves[0]);
    swipeWay(moves[1]);
    for (std::size_t t = 1; t <= moves.size(); ++t) {
        stage.step(kTickFrames);
        if (t + 1 < moves.size() && moves[t + 1] != moves[t]) swipeWay(moves[t + 1]);
    }
    ASSERT_FALSE(game->isGameEnded());
    ASSERT_EQ(game->getScoreNode()->getCurrentScore(), 1);
    swipeWay(U);
    swipeWay(R);
    stage.step(kTickFrames);
    ASSERT_FALSE(game->isGameEnded());
    stage.step(kTickFrames);
    ASSERT_TRUE(game->isGameEnded());
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 1);

    stage.step(31);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    GameOverLayer* screen = stage.find<GameOverLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getScoreLabel()->getString(), "1");
    EXPECT_EQ(UserData::getInstance()->getMaxScore(kPosition), 1);
    // Below the first threshold of 5 points.
    EXPECT_EQ(UserData::getInstance()->getStartNumber(kPosition), 0);
}

TEST_F(SnakeGame, TheSameScriptedRunTwiceEndsInTheSameState) {
    struct State {
        std::vector<GSPos> cells;
        std::vector<GSStep> history;
        GSPos food;
        int score = 0;
        bool ended = false;
    };
    auto run = [&] {
        start(join({foodDraws(6, 6), foodDraws(2, 2), foodDraws(9, 9)}));
        std::vector<Dir> moves = loops(2);
        moves.insert(moves.end(), {D, D, L, L, L, U, U, U, U, R});
        walk(moves);
        return State{cells(), GSSnake::s_vSteps, layer()->getFood()->getPos(), score(), layer()->isGameEnded()};
    };
    const State first = run();
    const State second = run();
    EXPECT_EQ(first.cells, second.cells);
    EXPECT_EQ(first.history, second.history);
    EXPECT_EQ(first.food, second.food);
    EXPECT_EQ(first.score, second.score);
    EXPECT_EQ(first.ended, second.ended);
    EXPECT_GE(first.score, 1);
}
