// The thief runner's steady state allocates nothing: while it scrolls, its frames (logic and drawing at
// 1080 x 1920) make no allocation unless something happens.
#include <algorithm>
#include <vector>

#include "AllocationCount.h"
#include "ThiefTestSupport.h"
#include "engine/Director.h"
#include "engine/Renderer.h"

QV_COUNT_CPP_ALLOCATIONS()

using namespace thieftest;

namespace {

constexpr int kWarmUpFrames = 60;
constexpr int kMaxFrames = 400;
constexpr int kMinSteadyFrames = 100;

int nodesIn(const engine::Node* node) {
    int n = 1;
    for (const engine::Node* child : node->getChildren()) n += nodesIn(child);
    return n;
}

}  // namespace

class ThiefAllocations : public ThiefGame {
protected:
    void SetUp() override {
        // Before the stage, so that SDL's allocations are counted too; in a process that has used SDL
        // already, only the C++ allocations are.
        engine::startCountingSdlAllocations();
        ThiefGame::SetUp();
    }
};

TEST_F(ThiefAllocations, ScrollingFramesAllocateNothingBetweenEvents) {
    auto renderer = engine::Renderer::createSoftware(1080, 1920);
    engine::Director::getInstance()->setRenderer(renderer);
    start();
    // Onto the second stage and on: the run lasts over 200 frames (see the flow tests).
    const std::vector<int> taps = {0, 87, 131};
    int steadyFrames = 0, allocatingFrames = 0;
    for (int frame = 0; frame < kMaxFrames && !layer()->isGameEnded(); ++frame) {
        if (std::find(taps.begin(), taps.end(), frame) != taps.end()) tap();
        int nodes = nodesIn(stage.scene());
        bool jumping = role()->getJumping();
        int points = score();
        std::size_t sounds = stage.audio().size();
        long before = testkit::allocationCount();
        stage.step(1);
        long made = testkit::allocationCount() - before;
        // Frames in which something happens may allocate (a jump starts its actions, a landing scores and
        // writes the new score, a crash plays its sound, the end builds its screen, new nodes are made);
        // the frames between them only scroll and animate, once the first second has filled the caches.
        bool eventful = layer()->isGameEnded() || nodesIn(stage.scene()) != nodes ||
                        role()->getJumping() != jumping || score() != points || stage.audio().size() != sounds;
        if (frame < kWarmUpFrames || eventful) continue;
        ++steadyFrames;
        if (made != 0) {
            ++allocatingFrames;
            ADD_FAILURE() << "frame " << frame << " made " << made << " allocations";
        }
    }
    engine::Director::getInstance()->setRenderer(nullptr);
    EXPECT_EQ(allocatingFrames, 0);
    EXPECT_GT(steadyFrames, kMinSteadyFrames);
}
