// Shared set-up of the queue game tests: the game at menu position 12 on a 1080 x 1920 window (W = 1080,
// H = 1920, so cells of 1080/11 and a board top at 1500), the food's draws scripted, and a driver that
// swipes the queue along a planned walk one tick (nine frames) at a time.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "GameTest.h"
#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "engine/Random.h"
#include "scene/GreedySnake/GSFood.h"
#include "scene/GreedySnake/GSScoreNode.h"
#include "scene/GreedySnake/GSSnake.h"
#include "scene/GreedySnake/GreedySnakeGameLayer.h"

namespace snaketest {

using gametest::effects;

inline constexpr int kPosition = 12;
inline constexpr int kGameType = 3;
inline constexpr float kW = 1080;
inline constexpr float kH = 1920;
inline constexpr float kCell = kW / 11;
// A one-cell walk of 1.6/11 s ends on the ninth frame; the next starts at once with the time left over, so
// the walks that follow end on frames 18, 27, 35, 44, ... (8 or 9 frames apart).
inline constexpr int kTickFrames = 9;

using Dir = GSStep::Direction;
inline constexpr Dir D = GSStep::DOWN;
inline constexpr Dir U = GSStep::UP;
inline constexpr Dir L = GSStep::LEFT;
inline constexpr Dir R = GSStep::RIGHT;

// The two draws that put the food on a cell.
inline std::vector<long> foodDraws(int row, int column) { return {row - 1, column - 1}; }

inline std::vector<long> join(std::initializer_list<std::vector<long>> parts) {
    std::vector<long> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

inline engine::Vec2 swipeVector(Dir direction) {
    switch (direction) {
        case D: return {0, -100};
        case U: return {0, 100};
        case L: return {-100, 0};
        case R: return {100, 0};
    }
    return {};
}

class SnakeGame : public ::testing::Test {
protected:
    testkit::Stage stage{testkit::Stage::Options{.width = 1080, .height = 1920}};

    void SetUp() override { stage.launch(); }

    // The game built with these draws for its food (the scene flow draws for itself before), on stage
    // after one frame.
    void start(const std::vector<long>& draws) {
        gametest::openGame<GreedySnakeGameLayer>(stage, kPosition, kGameType, draws);
    }

    GreedySnakeGameLayer* layer() const { return GreedySnakeGameLayer::shareGreedySnakeGameLayer(); }
    int score() const { return layer()->getScoreNode()->getCurrentScore(); }

    std::vector<GSSnake*> figures() const {
        std::vector<GSSnake*> all;
        for (engine::Node* child : layer()->getSnakeContainer()->getChildren()) {
            all.push_back(dynamic_cast<GSSnake*>(child));
        }
        return all;
    }

    // The cell whose centre the figure stands on.
    static GSPos cellAt(const engine::Vec2& p) {
        const float top = kH - (kH - 11 * kCell) / 2;
        return {static_cast<int>(std::lround((top - kCell / 2 - p.y) / kCell)) + 1,
                static_cast<int>(std::lround((p.x - kCell / 2) / kCell)) + 1};
    }
    // Where each figure stands, head first; meaningful right after a tick.
    std::vector<GSPos> cells() const {
        std::vector<GSPos> all;
        for (GSSnake* snake : figures()) all.push_back(cellAt(snake->getPosition()));
        return all;
    }

    void swipe(Dir direction) {
        const engine::Vec2 from(kW / 2, kH / 2);
        const engine::Vec2 to = from + swipeVector(direction);
        stage.touchDown(0, from.x, from.y);
        stage.touchMove(0, to.x, to.y);
        stage.touchUp(0, to.x, to.y);
    }
    // Until the walks under way end and the next ones begin (the head then adds a step to the history).
    void tick(int n = 1) {
        for (int i = 0; i < n && !layer()->isGameEnded(); ++i) {
            const std::size_t steps = GSSnake::s_vSteps.size();
            for (int frame = 0; frame < kTickFrames && GSSnake::s_vSteps.size() == steps; ++frame) {
                stage.step(1);
                if (layer()->isGameEnded()) break;
            }
        }
    }

    // Walks the head along `moves` (the way of each one-cell walk, the first one starting the game): a
    // turn is swiped in the walk before, since the tick that ends it appends the next step. Stops early
    // when the game ends; returns the ticks run. `afterTick` sees the state after each tick (from 1).
    int walk(const std::vector<Dir>& moves, const std::function<void(int)>& afterTick = {}) {
        swipe(moves[0]);
        if (moves.size() > 1 && moves[1] != moves[0]) swipe(moves[1]);
        int ticks = 0;
        for (std::size_t t = 1; t <= moves.size(); ++t) {
            tick();
            ++ticks;
            if (afterTick) afterTick(ticks);
            if (layer()->isGameEnded()) break;
            if (t + 1 < moves.size() && moves[t + 1] != moves[t]) swipe(moves[t + 1]);
        }
        return ticks;
    }
};

// The loop round the 2 x 4 cells of rows 6 and 7, columns 3 to 6, from the head's start.
inline std::vector<Dir> loops(int n) {
    std::vector<Dir> moves;
    for (int i = 0; i < n; ++i) moves.insert(moves.end(), {D, R, R, R, U, L, L, L});
    return moves;
}

}  // namespace snaketest

inline std::ostream& operator<<(std::ostream& out, const GSPos& pos) {
    return out << "(" << pos.row << ", " << pos.column << ")";
}
