// Shared set-up of the no crash tests: the game at menu position 29 (game type 9, the row that names it) on
// a 1080 x 1920 window (W = 1080, H = 1920), started through the scene flow's layer seam with the side draws
// scripted, and a player who moves a runner away from an obstacle coming at it on its side.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "AnimManager.h"
#include "GameTest.h"
#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "engine/Director.h"
#include "scene/NoCrash/NCEnemy.h"
#include "scene/NoCrash/NCEnemyGroup.h"
#include "scene/NoCrash/NCGameBase.h"
#include "scene/NoCrash/NCRunner.h"
#include "scene/NoCrash/NoCrashGameLayer.h"
#include "scene/ScoreNode.h"

namespace nctest {

inline constexpr int kPosition = 29;
inline constexpr int kGameType = 9;
// No game type selects the game: position 29's type 9 falls back to the stick game's layer, type 1, whose
// factory the tests replace.
inline constexpr int kLayerType = 1;
inline constexpr float kW = 1080;
inline constexpr float kH = 1920;
inline constexpr float kPole = kW / 4;
inline constexpr float kBottom = 50;
inline constexpr float kTop = kH - 50;
inline constexpr int kLeft = 0;
inline constexpr int kRight = 1;
// Side draws (& 1): the left or the right side of the pole.
inline constexpr long kLeftSide = 0;
inline constexpr long kRightSide = 1;
// Frames of a turn at 800 units a second: 2H / 800 = 4.8 s.
inline constexpr int kSlowTurnFrames = 288;

// Side draws for `turns` turns of both halves, left half first in each turn, all on the left of the pole:
// the runners, on the right, meet nothing.
inline std::vector<long> clearTurns(int turns) {
    return std::vector<long>(static_cast<std::size_t>(8 * turns), kLeftSide);
}

// Side draws from a fixed pattern that puts obstacles on both sides of the poles.
inline std::vector<long> mixedTurns(int turns) {
    std::vector<long> draws;
    for (int i = 0; i < 8 * turns; ++i) draws.push_back((i * 7 + 3) % 5 < 2 ? kRightSide : kLeftSide);
    return draws;
}

class NoCrashGame : public ::testing::Test {
protected:
    testkit::Stage stage{testkit::Stage::Options{.width = 1080, .height = 1920}};

    void SetUp() override { stage.launch(); }

    // The hero's run frames and animations, as the loading screen builds them. Without them the runners
    // run no animation, and their climbs are stepped after the sweeps instead of before them.
    static void loadAnimations() { AnimManager::getInstance()->load(); }

    // The game at position 29 with its draws scripted as the layer is built; on stage after one frame.
    void open(const std::vector<long>& draws) {
        gametest::openGame<NoCrashGameLayer>(stage, kPosition, kLayerType, draws);
        ASSERT_NE(layer(), nullptr);
    }
    // Opens the game and makes the first tap, which starts the first turn of both halves.
    void start(const std::vector<long>& draws) {
        open(draws);
        stage.tap(kW / 4, kH / 4);
    }

    static NoCrashGameLayer* layer() { return NoCrashGameLayer::shareNoCrashGameLayer(); }
    static NCGameBase* half(int index) { return index == kLeft ? layer()->getLeftHalf() : layer()->getRightHalf(); }
    static NCRunner* runner(int index) { return half(index)->getRunner(); }
    static NCEnemyGroup* group(int index) { return half(index)->getEnemyGroup(); }
    static NCEnemy* enemy(int index, int i) { return group(index)->getEnemy(i); }
    static int score() { return layer()->getScoreNode()->getCurrentScore(); }
    static int turn() { return group(kLeft)->getSmallLevel(); }

    // A tap in the middle of a half.
    void tapHalf(int index) { stage.tap(index == kLeft ? kW / 4 : 3 * kW / 4, kH / 2); }

    // Steps until the next turn has started (or the game has ended), at most `limit` frames; the frames taken.
    int toNextTurn(int limit = 2 * kSlowTurnFrames) {
        const int from = turn();
        return gametest::stepUntil(stage, [from] { return turn() != from || layer()->isGameOver(); }, limit);
    }

    // True when an obstacle on the runner's side is about to meet it.
    static bool threatened(int index) {
        NCRunner* r = runner(index);
        engine::Rect near = r->getWorldBoundBox();
        near.origin.y -= kLookAhead;
        near.size.height += 2 * kLookAhead;
        for (int i = 0; i < NCEnemyGroup::kEnemyCount; ++i) {
            NCEnemy* e = enemy(index, i);
            if (e->getUp() == r->getUp() && e->getWorldBoundBox().intersectsRect(near)) return true;
        }
        return false;
    }
    // One frame of a player who moves each runner away from an obstacle coming at it on its side.
    void playFrame() {
        for (int index : {kLeft, kRight}) {
            if (threatened(index)) tapHalf(index);
        }
        stage.step(1);
    }
    // Plays until the score reaches `target`, at most `limit` frames.
    void playTo(int target, int limit = 20000) {
        for (int i = 0; i < limit && score() < target && !layer()->isGameOver(); ++i) playFrame();
    }
    // Steps without playing until the game ends, at most `limit` frames; the frames taken.
    int runToEnd(int limit = 2000) {
        return gametest::stepUntil(stage, [] { return layer()->isGameOver(); }, limit);
    }

private:
    // More than an obstacle and a runner close in on each other in two frames at the top speed.
    static constexpr float kLookAhead = 90;
};

}  // namespace nctest
