// The no crash game on a 1080 x 1920 window: the halves as built, the first turn's column, the layouts and
// directions turn by turn, the side rule of the collision and the end it makes, the taps routed by half,
// the speed of the later turns, and the climbs that end exactly at the ends of the pole and score once each,
// in whichever order the engine steps the sweep and the climb.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "GameInfoManager.h"
#include "NoCrashTestSupport.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "scene/GuideNode.h"

using namespace nctest;

namespace {

// The runner's x in its half's space on a side.
float runnerX(bool up) { return up ? kPole + 40 : kPole - 40; }

// The obstacles' y in the column by turn count mod 4, before the mirroring of even turns.
std::array<float, 4> layoutFor(int turnCount) {
    switch (turnCount % 4) {
        case 1: return {0, 100, 200, 300};
        case 2: return {0, kH / 2, kH / 2 + 100, kH / 2 + 200};
        case 3: return {0, (kH - 300) / 2, kH - 300, kH - 200};
        default: return {0, (kH - 150) / 3, 2 * (kH - 150) / 3, kH - 150};
    }
}

// Which of the four side draws each obstacle takes, by turn count mod 4.
std::array<int, 4> drawIndexFor(int turnCount) {
    switch (turnCount % 4) {
        case 1: return {0, 0, 0, 0};
        case 2: return {0, 1, 1, 1};
        case 3: return {0, 1, 2, 2};
        default: return {0, 1, 2, 3};
    }
}

// Several fingers going down in one event.
void touchesDown(const std::vector<engine::TouchPoint>& points) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchTouches(engine::TouchPhase::Began, points);
}

}  // namespace

TEST_F(NoCrashGame, TheGameIsBuiltWithBothRunnersAtTheBottomAndTheObstaclesWaiting) {
    const GameInfo& info = GameInfoManager::getInstance()->getGameInfo(kPosition);
    EXPECT_EQ(info.m_type, kGameType);
    EXPECT_EQ(info.m_key, "NoCrash");
    open(clearTurns(1));
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getVisibleSize().width, kW);
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getVisibleSize().height, kH);
    EXPECT_EQ(half(kLeft)->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(half(kRight)->getPosition(), engine::Vec2(kW / 2, 0));
    for (int index : {kLeft, kRight}) {
        SCOPED_TRACE(index);
        NCRunner* r = runner(index);
        EXPECT_TRUE(r->getUp());
        EXPECT_TRUE(r->isClimbing());
        EXPECT_EQ(r->getPosition(), engine::Vec2(runnerX(true), kBottom));
        EXPECT_FALSE(r->isFlippedX());
        EXPECT_TRUE(r->isFlippedY());
        EXPECT_NEAR(r->getContentSize().width * r->getScaleX(), 80, 1e-3);
        EXPECT_EQ(r->getActionByTag(NCRunner::kClimbTag), nullptr);
        EXPECT_EQ(group(index)->getSmallLevel(), 0);
        EXPECT_EQ(group(index)->getBigLevel(), 1);
        for (int i = 0; i < NCEnemyGroup::kEnemyCount; ++i) {
            EXPECT_EQ(enemy(index, i)->getPosition(), engine::Vec2(-1000, -1000));
            EXPECT_NEAR(enemy(index, i)->getContentSize().height * enemy(index, i)->getScaleY(), 80, 1e-3);
        }
        // The pole: 10 wide and the window's height, its middle at a quarter of the window.
        engine::LayerColor* pole = nullptr;
        for (engine::Node* child : half(index)->getChildren()) {
            if (auto* colour = dynamic_cast<engine::LayerColor*>(child)) pole = colour;
        }
        ASSERT_NE(pole, nullptr);
        EXPECT_EQ(pole->getPosition(), engine::Vec2(kPole - 5, 0));
        EXPECT_EQ(pole->getContentSize(), engine::Size(10, kH));
    }
    EXPECT_TRUE(GuideNode::s_showing);
    // Nothing moves before the first tap.
    stage.step(60);
    EXPECT_EQ(runner(kLeft)->getPosition(), engine::Vec2(runnerX(true), kBottom));
    EXPECT_FALSE(layer()->isStarted());
}

TEST_F(NoCrashGame, TheFirstTurnSendsATightColumnFromTheTopWhileTheRunnerClimbs) {
    // The left half's four draws, then the right half's: only the first of each counts in the first turn.
    std::vector<long> draws{kRightSide, kLeftSide, kLeftSide, kLeftSide, kLeftSide, kRightSide, kRightSide, kRightSide};
    std::vector<std::string> lines;
    const engine::LogSink previous = engine::setLogSink([&lines](std::string_view line) { lines.emplace_back(line); });
    start(draws);
    engine::setLogSink(previous);
    EXPECT_TRUE(layer()->isStarted());
    EXPECT_FALSE(GuideNode::s_showing);
    const std::string speedLine = "=== 第1轮 速率 1.000000";
    int speedLines = 0;
    for (const std::string& line : lines) speedLines += line == speedLine;
    EXPECT_EQ(speedLines, 2);
    for (int index : {kLeft, kRight}) {
        SCOPED_TRACE(index);
        const bool side = index == kLeft;
        EXPECT_EQ(group(index)->getSmallLevel(), 1);
        EXPECT_EQ(group(index)->getColumn()->getPosition(), engine::Vec2(kPole, kH + 100));
        for (int i = 0; i < NCEnemyGroup::kEnemyCount; ++i) {
            EXPECT_EQ(enemy(index, i)->getUp(), side);
            EXPECT_EQ(enemy(index, i)->getPosition(),
                      engine::Vec2(side ? 50.0f : -50.0f, 100.0f * static_cast<float>(i)));
        }
        // The first tap changes no side; the runner climbs from the bottom on the right.
        EXPECT_TRUE(runner(index)->getUp());
        EXPECT_TRUE(runner(index)->isClimbing());
        EXPECT_NE(runner(index)->getActionByTag(NCRunner::kClimbTag), nullptr);
        EXPECT_FLOAT_EQ(runner(index)->getClimbEnd(), kTop);
    }
    stage.step(1);
    EXPECT_NEAR(group(kLeft)->getColumn()->getPositionY(), kH + 100 - 800.0f / 60, 1e-2);
    EXPECT_NEAR(runner(kLeft)->getPositionY(), kBottom + (kH - 100) / kSlowTurnFrames, 1e-3);
}

TEST_F(NoCrashGame, TurnsAlternateDirectionsAndLayTheColumnOutByTheTurnCount) {
    // Sides drawn so that every layout shows which draw each obstacle takes; a player keeps the runners
    // out of the way.
    std::vector<long> draws;
    for (int t = 0; t < 9; ++t) {
        for (int i = 0; i < 8; ++i) draws.push_back(((t * 8 + i) * 5 + t) % 3 == 0 ? kRightSide : kLeftSide);
    }
    start(draws);
    for (int count = 1; count <= 9; ++count) {
        SCOPED_TRACE(count);
        ASSERT_EQ(turn(), count);
        ASSERT_FALSE(layer()->isGameOver());
        const bool odd = count % 2 == 1;
        const std::array<float, 4> ys = layoutFor(count);
        const std::array<int, 4> drawOf = drawIndexFor(count);
        for (int index : {kLeft, kRight}) {
            SCOPED_TRACE(index);
            EXPECT_EQ(group(index)->getColumn()->getPosition(), engine::Vec2(kPole, odd ? kH + 100 : -100));
            for (std::size_t i = 0; i < 4; ++i) {
                NCEnemy* e = enemy(index, static_cast<int>(i));
                const bool up = draws[static_cast<std::size_t>((count - 1) * 8 + index * 4 + drawOf[i])] == kRightSide;
                EXPECT_EQ(e->getUp(), up);
                EXPECT_FLOAT_EQ(e->getPositionX(), up ? 50 : -50);
                EXPECT_FLOAT_EQ(e->getPositionY(), odd ? ys[i] : -ys[i]);
            }
            // Odd turns climb while the column comes down, even ones descend while it comes up.
            EXPECT_EQ(runner(index)->isClimbing(), odd);
            EXPECT_EQ(runner(index)->isFlippedY(), odd);
            EXPECT_FLOAT_EQ(runner(index)->getPositionY(), odd ? kBottom : kTop);
        }
        const float columnY = group(kLeft)->getColumn()->getPositionY();
        playFrame();
        EXPECT_EQ(group(kLeft)->getColumn()->getPositionY() < columnY, odd);
        for (int i = 0; i < 2 * kSlowTurnFrames && turn() == count && !layer()->isGameOver(); ++i) playFrame();
    }
    EXPECT_EQ(score(), 9);
}

TEST_F(NoCrashGame, OnlyAnObstacleOnTheRunnersSideCollides) {
    for (int index : {kLeft, kRight}) {
        SCOPED_TRACE(index);
        start(clearTurns(4));
        stage.step(30);
        NCRunner* r = runner(index);
        NCEnemy* e = enemy(index, 2);
        // The obstacle right on the runner (or `above` over it), but on the other side of the pole: their
        // boxes overlap.
        auto overlap = [&](float above = 0) {
            const engine::Vec2 column = group(index)->getColumn()->getPosition();
            e->setPosition(r->getPosition() - column + engine::Vec2(0, above));
        };
        overlap();
        e->setUp(!r->getUp());
        stage.step(1);
        ASSERT_TRUE(e->getWorldBoundBox().intersectsRect(r->getWorldBoundBox()));
        EXPECT_FALSE(layer()->isGameOver());
        EXPECT_EQ(gametest::countEffects(stage, "gl_hit.mp3"), index);
        // On the runner's side, above it by more than their hit boxes (0.8 of their heights) reach once this
        // frame's moves (13.3 and 6.3) have brought them together, but less than their full heights.
        const float heights = r->getBoundingBox().size.height + e->getBoundingBox().size.height;
        constexpr float kClosing = 13.3f + 6.3f;
        overlap((0.8f * heights / 2 + heights / 2) / 2 + kClosing);
        e->setUp(r->getUp());
        stage.step(1);
        EXPECT_FALSE(layer()->isGameOver());
        // The same obstacle on the runner's side.
        overlap();
        e->setUp(r->getUp());
        stage.step(1);
        EXPECT_TRUE(layer()->isGameOver());
        EXPECT_EQ(gametest::countEffects(stage, "gl_hit.mp3"), index + 1);
        stage.runFor(0.6f);
        ASSERT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    }
}

TEST_F(NoCrashGame, AGameOverActsOnceForEveryCollisionOfTheFrameInBothHalves) {
    start(clearTurns(4));
    playTo(1);
    ASSERT_EQ(score(), 1);
    stage.step(10);
    // Two obstacles of the left half and one of the right meet their runners in the same frame.
    for (auto [index, i] : {std::pair{kLeft, 0}, std::pair{kLeft, 3}, std::pair{kRight, 1}}) {
        NCRunner* r = runner(index);
        NCEnemy* e = enemy(index, i);
        e->setPosition(r->getPosition() - group(index)->getColumn()->getPosition());
        e->setUp(r->getUp());
    }
    stage.step(1);
    ASSERT_TRUE(layer()->isGameOver());
    EXPECT_EQ(gametest::countEffects(stage, "gl_hit.mp3"), 1);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 1);
    // Both halves stop where they are.
    const engine::Vec2 runners[2] = {runner(kLeft)->getPosition(), runner(kRight)->getPosition()};
    const engine::Vec2 columns[2] = {group(kLeft)->getColumn()->getPosition(),
                                     group(kRight)->getColumn()->getPosition()};
    const float spin = enemy(kLeft, 1)->getRotation();
    stage.step(20);
    for (int index : {kLeft, kRight}) {
        EXPECT_EQ(runner(index)->getPosition(), runners[index]);
        EXPECT_EQ(group(index)->getColumn()->getPosition(), columns[index]);
    }
    EXPECT_FLOAT_EQ(enemy(kLeft, 1)->getRotation(), spin);
    EXPECT_EQ(gametest::countEffects(stage, "gl_hit.mp3"), 1);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME);
    stage.runFor(0.5f);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
}

TEST_F(NoCrashGame, ATapSwitchesTheSideOfTheHalfWhereItBegins) {
    start(clearTurns(4));
    tapHalf(kLeft);
    EXPECT_FALSE(runner(kLeft)->getUp());
    EXPECT_TRUE(runner(kRight)->getUp());
    EXPECT_EQ(runner(kLeft)->getPosition().x, runnerX(false));
    EXPECT_TRUE(runner(kLeft)->isFlippedX());
    // A finger beginning on the right and moving to the left switches the right runner only.
    stage.touchDown(1, 3 * kW / 4, kH / 2);
    stage.touchMove(1, kW / 4, kH / 2);
    stage.touchUp(1, kW / 4, kH / 2);
    EXPECT_FALSE(runner(kLeft)->getUp());
    EXPECT_FALSE(runner(kRight)->getUp());
    EXPECT_EQ(runner(kRight)->getPosition().x, runnerX(false));
    // The middle of the window belongs to the right half.
    stage.tap(kW / 2, kH / 2);
    EXPECT_TRUE(runner(kRight)->getUp());
    EXPECT_FALSE(runner(kRight)->isFlippedX());
    // Two thumbs at once, one in each half (multi-touch is on at this position).
    touchesDown({{2, engine::Vec2(kW / 4, kH / 3)}, {3, engine::Vec2(3 * kW / 4, kH / 3)}});
    EXPECT_TRUE(runner(kLeft)->getUp());
    EXPECT_FALSE(runner(kRight)->getUp());
}

TEST_F(NoCrashGame, EveryTurnOfTheLeftRunnerScoresOnceAndTheRightRunnerNever) {
    // Obstacles on both sides: the runners change sides on the way, and their climbs still count.
    start(mixedTurns(6));
    int leftSwitches = 0;
    for (int completed = 1; completed <= 5; ++completed) {
        SCOPED_TRACE(completed);
        for (int i = 0; i < 2 * kSlowTurnFrames && turn() == completed && !layer()->isGameOver(); ++i) {
            const bool side = runner(kLeft)->getUp();
            playFrame();
            leftSwitches += runner(kLeft)->getUp() != side;
        }
        ASSERT_EQ(turn(), completed + 1);
        EXPECT_EQ(score(), completed);
        EXPECT_EQ(gametest::countEffects(stage, "gl_score.mp3"), completed);
    }
    EXPECT_GT(leftSwitches, 0);
}

TEST_F(NoCrashGame, FromTheSixthTurnTheColumnSweepsAtAbout1053) {
    // The speed by turn: (1 + min(1, sqrt((big - 1) / 10))) x 800 with big = (turn - 2) / 4 + 1.
    struct Case {
        int turn;
        float speed;
    };
    const std::vector<Case> cases{{1, 800},        {5, 800},        {6, 1052.982f}, {9, 1052.982f},
                                  {10, 1157.771f}, {41, 1558.947f}, {42, 1600},     {43, 1600}};
    start(clearTurns(44));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        while (turn() < c.turn) toNextTurn();
        ASSERT_EQ(turn(), c.turn);
        ASSERT_FALSE(layer()->isGameOver());
        const float from = group(kRight)->getColumn()->getPositionY();
        stage.step(1);
        EXPECT_NEAR(std::abs(group(kRight)->getColumn()->getPositionY() - from), c.speed / 60, 2e-3);
        // The turn lasts 2H at that speed, and the climb with it.
        const int frames = toNextTurn() + 1;
        EXPECT_NEAR(frames, 2 * kH / c.speed * 60, 1.0);
        EXPECT_EQ(score(), c.turn);
    }
}

class NoCrashStepOrder : public NoCrashGame, public ::testing::WithParamInterface<bool> {};

TEST_P(NoCrashStepOrder, ClimbsEndExactlyAtTheEndsOfThePoleAndScoreOnceEach) {
    if (GetParam()) loadAnimations();
    start(clearTurns(12));
    for (int completed = 1; completed <= 11; ++completed) {
        SCOPED_TRACE(completed);
        toNextTurn();
        ASSERT_EQ(turn(), completed + 1);
        EXPECT_EQ(score(), completed);
        for (int index : {kLeft, kRight}) {
            // The new climb starts from the very end of the last one, and goes to the other end.
            const float end = completed % 2 == 1 ? kTop : kBottom;
            EXPECT_EQ(runner(index)->getPositionY(), end);
            EXPECT_EQ(runner(index)->getClimbEnd(), completed % 2 == 1 ? kBottom : kTop);
            EXPECT_EQ(runner(index)->getNumberOfRunningActions(), GetParam() ? 2u : 1u);
        }
    }
}

// With the animations the runners are stepped before the sweeps, without them after.
INSTANTIATE_TEST_SUITE_P(BothOrders, NoCrashStepOrder, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("ClimbFirst") : std::string("SweepFirst");
                         });
