// The road-crossing game's steady state allocates nothing: while the roads scroll and their traffic
// crosses, the frames in which nothing happens make no allocation.
#include <gtest/gtest.h>

#include <vector>

#include "AllocationCount.h"
#include "CrossRoadTestSupport.h"

QV_COUNT_CPP_ALLOCATIONS()

using crossroadtest::CrossRoadTest;

namespace {

constexpr int kWarmUpFrames = 60;
constexpr int kFrames = 400;
constexpr int kMinSteadyFrames = 100;

int nodesIn(const engine::Node* node) {
    int n = 1;
    for (const engine::Node* child : node->getChildren()) n += nodesIn(child);
    return n;
}

int occupantsOn(const std::vector<CR2RoadNode*>& roads) {
    int n = 0;
    for (const CR2RoadNode* road : roads) n += static_cast<int>(road->getCarContainer()->getChildrenCount());
    return n;
}

}  // namespace

TEST_F(CrossRoadTest, SteadyFramesAllocateNothingWhileTheTrafficCrosses) {
    // A car in every lane; the player stands below the first road, so the game goes on.
    startGame();
    int steadyFrames = 0, allocatingFrames = 0, framesWithTraffic = 0;
    for (int frame = 0; frame < kFrames && !layer()->isStopped(); ++frame) {
        const int nodes = nodesIn(stage.scene());
        const int points = score();
        const std::size_t sounds = stage.audio().size();
        const long before = testkit::allocationCount();
        stage.step(1);
        const long made = testkit::allocationCount() - before;
        // Frames in which something happens may allocate (a road or an occupant comes or goes, a score, a
        // sound, the end); the others only move the traffic and check it against the figures.
        const bool eventful = layer()->isStopped() || nodesIn(stage.scene()) != nodes || score() != points ||
                              stage.audio().size() != sounds;
        if (frame < kWarmUpFrames || eventful) continue;
        ++steadyFrames;
        if (occupantsOn(roads()) > 0) ++framesWithTraffic;
        if (made != 0) {
            ++allocatingFrames;
            ADD_FAILURE() << "frame " << frame << " made " << made << " allocations";
        }
    }
    EXPECT_EQ(allocatingFrames, 0);
    EXPECT_GT(steadyFrames, kMinSteadyFrames);
    EXPECT_GT(framesWithTraffic, kMinSteadyFrames);
}
