// The queue game: set-up, swipes, the walk with its wrap-round, meals and growth, the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "GreedySnakeTestSupport.h"
#include "engine/DrawNode.h"
#include "scene/GuideNode.h"

using namespace snaketest;

namespace {

int count(const std::vector<std::string>& files, const std::string& file) {
    return static_cast<int>(std::count(files.begin(), files.end(), file));
}

// The cells of row 6 from a column rightwards.
std::vector<GSPos> row6From(int firstColumn, int n) {
    std::vector<GSPos> all;
    for (int k = 0; k < n; ++k) all.push_back({6, firstColumn + k});
    return all;
}

std::size_t distinct(const std::vector<GSPos>& cells) {
    std::set<std::pair<int, int>> seen;
    for (const GSPos& cell : cells) seen.insert({cell.row, cell.column});
    return seen.size();
}

}  // namespace

TEST_F(SnakeGame, SetUpLaysSevenFiguresAlongRowSixWithTheirHistoryAndDrawsTheFoodAwayFromTheHead) {
    // The first cell drawn is the head's own, (6, 3): drawn again.
    start(join({foodDraws(6, 3), foodDraws(2, 9)}));
    EXPECT_EQ(engine::random::scriptRemaining(), 0u);
    EXPECT_EQ(layer()->getFood()->getPos(), (GSPos{2, 9}));
    EXPECT_FLOAT_EQ(layer()->getFood()->getPosition().x, kCell / 2 + 8 * kCell);
    EXPECT_FLOAT_EQ(layer()->getFood()->getPosition().y, 1500 - kCell / 2 - kCell);
    EXPECT_NEAR(layer()->getFood()->getScale(), 3.0f / 11, 1e-6);

    EXPECT_EQ(cells(), row6From(3, 7));
    const std::vector<GSSnake*> queue = figures();
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(queue[k]->getStepIndex(), 6 - k);
        EXPECT_EQ(queue[k]->isHead(), k == 0);
        EXPECT_NEAR(queue[k]->getScale(), k == 0 ? 5.7f / 11 : 4.2f / 11, 1e-6);
        EXPECT_TRUE(queue[k]->isFlippedX());
        EXPECT_EQ(queue[k]->getCurrentAnimation(), -1);
        EXPECT_EQ(queue[k]->getNumberOfRunningActions(), 0u);
    }
    const std::vector<GSStep> history = {{6, 9, L}, {6, 8, L}, {6, 7, L}, {6, 6, L}, {6, 5, L}, {6, 4, L}};
    EXPECT_EQ(GSSnake::s_vSteps, history);

    // Ten lines each way across the board, the score at the top and the rule until the first touch.
    int lines = 0;
    for (engine::Node* child : layer()->getChildren()) lines += dynamic_cast<engine::DrawNode*>(child) != nullptr;
    EXPECT_EQ(lines, 20);
    EXPECT_FLOAT_EQ(layer()->getScoreNode()->getPosition().x, 540);
    EXPECT_FLOAT_EQ(layer()->getScoreNode()->getPosition().y, 1830);
    EXPECT_EQ(layer()->getScoreNode()->getLabel()->getColor(), (engine::Color3B{65, 59, 71}));
    EXPECT_TRUE(GuideNode::s_showing);
    EXPECT_FALSE(layer()->isStarted());
    stage.step(60);
    EXPECT_EQ(cells(), row6From(3, 7));
}

TEST_F(SnakeGame, GridPointsCoverTheCellsJustOutsideTheBoard) {
    start(foodDraws(1, 1));
    const float top = 1500;
    const struct {
        int row, column;
        float x, y;
    } cases[] = {
        {1, 1, kCell / 2, top - kCell / 2},
        {11, 11, kCell / 2 + 10 * kCell, top - kCell / 2 - 10 * kCell},
        {0, 0, -kCell / 2, top + kCell / 2},
        {12, 12, kCell / 2 + 11 * kCell, top - kCell / 2 - 11 * kCell},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << ", " << c.column);
        const engine::Vec2 p = layer()->getGridPoint(c.row, c.column);
        EXPECT_NEAR(p.x, c.x, 1e-3);
        EXPECT_NEAR(p.y, c.y, 1e-3);
    }
}

TEST(SnakeSteps, NextCellsWrapThroughTheCellsOutsideTheBoard) {
    const struct {
        GSStep step;
        GSPos next;
    } cases[] = {
        {{6, 5, L}, {6, 4}}, {{6, 5, R}, {6, 6}}, {{6, 5, U}, {5, 5}}, {{6, 5, D}, {7, 5}},
        {{4, 1, L}, {4, 12}}, {{4, 12, L}, {4, 11}}, {{4, 11, R}, {4, 0}}, {{4, 0, R}, {4, 1}},
        {{1, 7, U}, {12, 7}}, {{12, 7, U}, {11, 7}}, {{11, 7, D}, {0, 7}}, {{0, 7, D}, {1, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.step.row << ", " << c.step.column << " way " << c.step.direction);
        EXPECT_EQ(GSSnake::getNextPos(c.step, GSStep{}), c.next);
    }
    EXPECT_TRUE(GSSnake::isReverseDirection(U, D));
    EXPECT_TRUE(GSSnake::isReverseDirection(D, U));
    EXPECT_TRUE(GSSnake::isReverseDirection(L, R));
    EXPECT_TRUE(GSSnake::isReverseDirection(R, L));
    EXPECT_FALSE(GSSnake::isReverseDirection(L, U));
    EXPECT_FALSE(GSSnake::isReverseDirection(L, L));
}

TEST_F(SnakeGame, TheFirstSwipeChoosesByItsAngleAndATapCountsAsRight) {
    const struct {
        engine::Vec2 delta;
        Dir expected;
    } cases[] = {
        {{100, 0}, R}, {{100, 99}, R}, {{99, 100}, U}, {{-99, 100}, U}, {{-100, 99}, L},
        {{-100, -99}, L}, {{-99, -100}, D}, {{99, -100}, D}, {{100, -99}, R}, {{0, 0}, R},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delta.x << ", " << c.delta.y);
        start(foodDraws(1, 1));
        stage.touchDown(0, 300, 900);
        stage.touchUp(0, 300 + c.delta.x, 900 + c.delta.y);
        EXPECT_TRUE(layer()->isStarted());
        EXPECT_EQ(GSSnake::s_currentDirection, c.expected);
        // The head's first step starts where it stands, the way just chosen.
        ASSERT_EQ(GSSnake::s_vSteps.size(), 7u);
        EXPECT_EQ(GSSnake::s_vSteps.back(), (GSStep{6, 3, c.expected}));
    }
}

TEST_F(SnakeGame, TheFirstTouchRemovesTheGuideKicksAndAShortMoveWaitsUntilTheFingerLifts) {
    start(foodDraws(1, 1));
    stage.touchDown(0, 500, 900);
    EXPECT_FALSE(GuideNode::s_showing);
    EXPECT_EQ(effects(stage), std::vector<std::string>{"gl_kick.mp3"});
    stage.touchMove(0, 500, 909);
    EXPECT_FALSE(layer()->isStarted());
    // Ten units up decide at once; the lift then does nothing more.
    stage.touchMove(0, 500, 910);
    EXPECT_TRUE(layer()->isStarted());
    EXPECT_EQ(GSSnake::s_currentDirection, U);
    stage.touchUp(0, 400, 910);
    EXPECT_EQ(GSSnake::s_currentDirection, U);
}

TEST_F(SnakeGame, TheQueueWalksWOverOnePointSixUnitsASecondWithoutLosingTheFrameRest) {
    start(foodDraws(1, 1));
    swipe(D);  // straight down, through the board's edge and in again on the other side
    const std::size_t first = GSSnake::s_vSteps.size();
    int frames = 0;
    while (GSSnake::s_vSteps.size() < first + 22 && frames < 400 && !layer()->isGameEnded()) {
        stage.step(1);
        ++frames;
    }
    ASSERT_FALSE(layer()->isGameEnded());
    // 22 cells of W/11 at W/1.6 a second: 3.2 s, 192 frames (a step begun only with the next frame would
    // take 9 frames each, 198).
    EXPECT_NEAR(frames, 192, 1);
}

TEST_F(SnakeGame, EveryFigureWalksACellPerTickBehindTheHead) {
    start(foodDraws(1, 1));
    swipe(L);
    stage.step(kTickFrames - 1);
    EXPECT_EQ(GSSnake::s_vSteps.size(), 7u);
    // Walking: a cell's move is under way for every figure, under the move tag, with its walk frames.
    for (GSSnake* snake : figures()) {
        EXPECT_NE(snake->getActionByTag(GSSnake::kMoveActionTag), nullptr);
        EXPECT_EQ(snake->getCurrentAnimation(), ANIM_WALK);
    }
    EXPECT_NEAR(figures()[0]->getPosition().x, layer()->getGridPoint(6, 3).x - kCell * 8 / 60 / (1.6f / 11), 0.01);
    stage.step(1);
    EXPECT_EQ(GSSnake::s_vSteps.size(), 8u);
    EXPECT_EQ(cells(), row6From(2, 7));
    tick();
    EXPECT_EQ(cells(), row6From(1, 7));
    EXPECT_EQ(figures()[0]->getStepIndex(), 8);
    EXPECT_EQ(figures()[6]->getStepIndex(), 2);
    EXPECT_FALSE(layer()->isGameEnded());
}

TEST_F(SnakeGame, AQueueLeavingTheTopComesBackFromTheBottomAndTurnsOnlyOnTheBoard) {
    start(foodDraws(1, 11));
    swipe(U);
    tick(5);
    EXPECT_EQ(cells()[0], (GSPos{1, 3}));
    // Right, while the head walks off the board: the step outside keeps the way up.
    swipe(R);
    tick();
    EXPECT_EQ(GSSnake::s_vSteps.back(), (GSStep{12, 3, U}));
    EXPECT_EQ(cells()[0], (GSPos{12, 3}));
    tick();
    EXPECT_EQ(GSSnake::s_vSteps.back(), (GSStep{11, 3, R}));
    EXPECT_EQ(cells()[0], (GSPos{11, 3}));
    EXPECT_EQ(figures()[0]->getCurrentAnimation(), ANIM_WALK);
    EXPECT_FALSE(figures()[0]->isFlippedX());
    tick();
    EXPECT_EQ(cells()[0], (GSPos{11, 4}));
    EXPECT_EQ(cells()[1], (GSPos{11, 3}));
    EXPECT_EQ(cells()[2], (GSPos{12, 3}));
    EXPECT_EQ(cells()[3], (GSPos{1, 3}));
    EXPECT_FALSE(layer()->isGameEnded());
}

TEST_F(SnakeGame, ASwipeBackIsIgnoredButLeavesTheFingerArmedForAnotherWay) {
    start(foodDraws(1, 1));
    swipe(L);
    tick();
    stage.touchDown(0, 500, 900);
    stage.touchMove(0, 600, 900);
    EXPECT_EQ(GSSnake::s_currentDirection, L);
    stage.touchMove(0, 530, 1100);
    EXPECT_EQ(GSSnake::s_currentDirection, U);
    stage.touchUp(0, 530, 1100);
    tick();
    EXPECT_EQ(cells()[0], (GSPos{6, 1}));
    tick();
    EXPECT_EQ(cells()[0], (GSPos{5, 1}));
}

TEST_F(SnakeGame, EatingScoresPopsAndGrowsTheQueueByOneBehindTheTail) {
    start(join({foodDraws(6, 1), foodDraws(1, 1)}));
    swipe(L);
    tick();
    EXPECT_EQ(score(), 0);
    tick();
    EXPECT_EQ(score(), 1);
    EXPECT_EQ(layer()->getScoreNode()->getLabel()->getString(), "1");
    EXPECT_EQ(layer()->getScoreNode()->getLabel()->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(count(effects(stage), "gl_score.mp3"), 1);
    // Drawn again away from the cell just eaten.
    EXPECT_EQ(layer()->getFood()->getPos(), (GSPos{1, 1}));
    // The newcomer stands right behind the tail and walks on with the queue.
    EXPECT_EQ(cells(), row6From(1, 8));
    EXPECT_FALSE(figures()[7]->isHead());
    EXPECT_EQ(figures()[7]->getStepIndex(), figures()[0]->getStepIndex() - 7);
    tick();
    EXPECT_EQ(cells()[0], (GSPos{6, 12}));
    EXPECT_EQ(cells()[7], (GSPos{6, 7}));
}

TEST_F(SnakeGame, AMealOnTheVeryFirstStepPutsTheNewcomerBehindTheTailWithoutReadingBeforeTheHistory) {
    // The three cells next to the head that the food can take, each reached by the first step.
    const struct {
        GSPos food;
        Dir way;
    } cases[] = {{{6, 2}, L}, {{5, 3}, U}, {{7, 3}, D}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.food);
        start(join({foodDraws(c.food.row, c.food.column), foodDraws(1, 11)}));
        swipe(c.way);
        tick();
        EXPECT_EQ(score(), 1);
        std::vector<GSPos> expected{c.food};
        for (const GSPos& cell : row6From(3, 7)) expected.push_back(cell);
        EXPECT_EQ(cells(), expected);
        // The entry behind the old first one walks the tail's way, and every figure still has the entry
        // it stands on.
        EXPECT_EQ(GSSnake::s_vSteps.front(), (GSStep{6, 10, L}));
        const std::vector<GSSnake*> queue = figures();
        for (std::size_t k = 0; k < queue.size(); ++k) {
            EXPECT_EQ(queue[k]->getStepIndex(), queue[0]->getStepIndex() - static_cast<int>(k));
        }
        EXPECT_EQ(queue[7]->getStepIndex(), 1);
        // The longer queue walks on closed up.
        tick(3);
        EXPECT_FALSE(layer()->isGameEnded());
        const std::vector<GSPos> later = cells();
        EXPECT_EQ(distinct(later), later.size());
        EXPECT_EQ(later[7], (GSPos{6, 6}));
    }
}

TEST_F(SnakeGame, FoodUnderTheQueueWaitsForTheHeadAndTheHeadMayTakeTheCellTheTailIsLeaving) {
    // The food starts under the fourth figure; the walk round rows 6 and 7 reaches it with the fifth step.
    start(join({foodDraws(6, 6), foodDraws(1, 1)}));
    std::vector<int> scores;
    std::vector<std::vector<GSPos>> after;
    EXPECT_EQ(walk(loops(3),
                   [&](int) {
                       scores.push_back(score());
                       after.push_back(cells());
                   }),
              24);
    EXPECT_EQ(scores, std::vector<int>({0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    // Eight figures round eight cells: with the eighth step the head walks into (6, 3) as the tail walks
    // out of it, and so on every step.
    EXPECT_EQ(after[6].back(), (GSPos{6, 3}));
    EXPECT_EQ(after[7].front(), (GSPos{6, 3}));
    EXPECT_EQ(after[7].back(), (GSPos{7, 3}));
    EXPECT_FALSE(layer()->isGameEnded());
    std::set<std::pair<int, int>> covered;
    for (const GSPos& cell : cells()) covered.insert({cell.row, cell.column});
    EXPECT_EQ(covered, (std::set<std::pair<int, int>>{{6, 3}, {6, 4}, {6, 5}, {6, 6}, {7, 3}, {7, 4}, {7, 5}, {7, 6}}));
}
