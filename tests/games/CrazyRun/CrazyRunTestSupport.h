// Shared set-up of the zig-zag road tests: the game at menu position 4 on a 1080 x 1920 window (W = 1080,
// H = 1920), the road's random draws scripted, the figure's place on the road, and a pilot that turns
// wherever the road turns.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "engine/Random.h"
#include "scene/CrazyRun/CRRoadGroup.h"
#include "scene/CrazyRun/CRRoadNode.h"
#include "scene/CrazyRun/CRRoadPoint.h"
#include "scene/CrazyRun/CRRoleSprite.h"
#include "scene/CrazyRun/CrazyRunGameLayer.h"
#include "scene/ScoreNode.h"

namespace crazyruntest {

using gametest::effects;

inline constexpr int kPosition = 4;
inline constexpr int kGameType = 27;
inline constexpr float kW = 1080;
inline constexpr float kH = 1920;

// The raw lrand48() value whose uniform number is r (r = 1 gives 2^31 - 1, which rounds to exactly 1).
inline long uniformDraw(double r) {
    const auto value = static_cast<long>(std::llround(r * 2147483648.0));
    return std::min(value, 2147483647L);
}
inline constexpr long kTurnLeft = 0;
inline constexpr long kTurnRight = 1;
// lrand48() & 7 == 0 places a rice.
inline constexpr long kRice = 0;
inline constexpr long kNoRice = 1;

// The draws of one segment, in the generator's order.
inline std::vector<long> firstSegmentDraws(long turn, double exitR) { return {turn, uniformDraw(exitR)}; }
inline std::vector<long> upSegmentDraws(double lengthR, long turn, double exitR,
                                        std::optional<double> riceR = std::nullopt) {
    std::vector<long> draws{uniformDraw(lengthR), turn, uniformDraw(exitR), riceR ? kRice : kNoRice};
    if (riceR) draws.push_back(uniformDraw(*riceR));
    return draws;
}
inline std::vector<long> sideSegmentDraws(double lengthR, double exitR, std::optional<double> riceR = std::nullopt) {
    std::vector<long> draws{uniformDraw(lengthR), uniformDraw(exitR), riceR ? kRice : kNoRice};
    if (riceR) draws.push_back(uniformDraw(*riceR));
    return draws;
}
inline std::vector<long> joined(std::initializer_list<std::vector<long>> parts) {
    std::vector<long> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}
// One value fits any draw of the generator: r = 1 (the longest, widest segments), a right turn after
// every up segment, never a rice.
inline constexpr long kLongRightRoad = 2147483647L;
inline std::vector<long> filler(std::size_t n = 4000) { return std::vector<long>(n, kLongRightRoad); }

inline int countEffect(const testkit::Stage& stage, const std::string& file) {
    const auto files = effects(stage);
    return static_cast<int>(std::count(files.begin(), files.end(), file));
}

class CrazyRunGame : public ::testing::Test {
protected:
    testkit::Stage stage{testkit::Stage::Options{.width = 1080, .height = 1920}};

    void SetUp() override { stage.launch(); }

    // The game at position 4 with the road's draws scripted as it is built, then the long right road; on
    // stage after one frame (the start follows 0.1 s later). The scene flow's own draws come before.
    void build(std::vector<long> draws) {
        std::vector<long> script = std::move(draws);
        const std::vector<long> rest = filler();
        script.insert(script.end(), rest.begin(), rest.end());
        gametest::openGame<CrazyRunGameLayer>(stage, kPosition, kGameType, script);
        m_road.clear();
        m_segment = 0;
    }
    // The same, stepped to the start.
    void start(std::vector<long> draws) {
        build(std::move(draws));
        stepUntil([this] { return layer()->getRunning(); }, 30);
    }

    CrazyRunGameLayer* layer() const { return CrazyRunGameLayer::shareCrazyRunGameLayer(); }
    CRRoleSprite* figure() const { return layer()->getRoleSprite(); }
    int score() const { return layer()->getNewScoreNode()->getCurrentScore(); }
    // Where the figure stands in the road's own frame.
    engine::Vec2 onRoad() const {
        return figure()->getPosition() - layer()->getGameBase()->getPosition() -
               layer()->getRoadGroup()->getPosition();
    }

    // Steps until the condition holds; false when it has not after `limit` frames.
    template <class Pred>
    bool stepUntil(Pred pred, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            stage.step(1);
        }
        return pred();
    }

    void tapLeft() { stage.tap(100, kH / 2); }
    void tapRight() { stage.tap(kW - 100, kH / 2); }

    // Every segment made so far, oldest first, as the road group's segments show them.
    const std::vector<CRRoadPoint>& road() {
        for (engine::Node* child : layer()->getRoadGroup()->getChildren()) {
            const CRRoadPoint point = static_cast<CRRoadNode*>(child)->getRoadPoint();
            const bool known = std::any_of(m_road.begin(), m_road.end(), [&](const CRRoadPoint& seen) {
                return seen.m_p0 == point.m_p0 && seen.m_p2 == point.m_p2 && seen.m_direction == point.m_direction;
            });
            if (!known) m_road.push_back(point);
        }
        return m_road;
    }

    // One frame, with a tap first when the figure has reached the middle of the next segment's crossing.
    // Returns the number of turns made so far.
    int pilotStep() {
        const std::vector<CRRoadPoint>& segments = road();
        if (m_segment + 1 < segments.size()) {
            const CRRoadPoint& current = segments[m_segment];
            const CRRoadPoint& next = segments[m_segment + 1];
            const engine::Vec2 at = onRoad();
            // Half a frame's walk, so the tap comes within a few units of the middle.
            constexpr float kTolerance = 10;
            if (current.m_direction == CRRoadPoint::UP) {
                if (at.y >= (next.m_p0.y + next.m_p2.y) / 2 - kTolerance) {
                    next.m_direction == CRRoadPoint::LEFT ? tapLeft() : tapRight();
                    ++m_segment;
                }
            } else {
                const float middle = (next.m_p0.x + next.m_p2.x) / 2;
                if (current.m_direction == CRRoadPoint::RIGHT && at.x >= middle - kTolerance) {
                    tapLeft();
                    ++m_segment;
                } else if (current.m_direction == CRRoadPoint::LEFT && at.x <= middle + kTolerance) {
                    tapRight();
                    ++m_segment;
                }
            }
        }
        stage.step(1);
        return static_cast<int>(m_segment);
    }

    std::vector<CRRoadPoint> m_road;
    std::size_t m_segment = 0;
};

}  // namespace crazyruntest
