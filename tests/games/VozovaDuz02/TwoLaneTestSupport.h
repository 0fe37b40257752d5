// Support for the two-lane runner's tests: a launched stage with the figure animations built, the game
// started at its menu position with its obstacles scripted, touches in one event, and readers of the
// lanes, the obstacles and the sounds.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "AnimManager.h"
#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Random.h"
#include "helper/PlatformUtil.h"
#include "scene/GameOverLayer.h"
#include "scene/PauseLayer.h"
#include "scene/ScoreNode.h"
#include "scene/VozovaDuz02/ND2GameBase.h"
#include "scene/VozovaDuz02/ND2Runner.h"
#include "scene/VozovaDuz02/ND2StickNode.h"
#include "scene/VozovaDuz02/ND2StickNodeLine.h"
#include "scene/VozovaDuz02/VozovaDuz02GameLayer.h"

namespace nd2test {

constexpr int kPosition = 5;
// In a window of 1080 x 1920 the design is 1080 x 1920 too; each lane is (1920 - 270) / 2 high.
constexpr float kWidth = 1080;
constexpr float kLaneHeight = 825;
constexpr float kLowerGround = 270;
constexpr float kUpperGround = 270 + kLaneHeight;
constexpr float kRunnerX = 270;

// The draws of one obstacle: a block of 100 + height and 80 + width, or a box of 120 + width; with the gap
// draw (720 + gap) in front for every obstacle of a lane but its first.
inline std::vector<long> block(long height = 0, long width = 0) { return {1, height, width}; }
inline std::vector<long> box(long width = 0) { return {0, width}; }
inline std::vector<long> join(std::initializer_list<std::vector<long>> parts) {
    std::vector<long> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}
// A lane of three obstacles, the gaps between them given.
inline std::vector<long> lane(std::vector<long> first, long gap1, std::vector<long> second, long gap2,
                              std::vector<long> third) {
    return join({first, {gap1}, second, {gap2}, third});
}
// Every obstacle a block of 80 x 100, gaps of 720.
inline std::vector<long> plainLane() { return lane(block(), 0, block(), 0, block()); }

class TwoLaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage.launch();
        // The loading screen's work: every figure animation, from placeholder frames here.
        AnimManager::getInstance()->load();
        // The first game of the process also draws the banner's ad network; drawn here, every game start
        // takes only its tune's draw before the game's own.
        PlatformUtil::getInstance()->readyShowBanner();
    }
    void TearDown() override { engine::random::clearScript(); }

    // Opens the game as the main menu's tile does, the tune and the upper then the lower lane's obstacles
    // scripted, and runs its first frame.
    VozovaDuz02GameLayer* startGame(const std::vector<long>& upper = plainLane(),
                                    const std::vector<long>& lower = plainLane()) {
        engine::random::seed(1);
        engine::random::script(join({{0}, upper, lower}));
        const std::size_t scripted = engine::random::scriptRemaining();
        const std::size_t drawn = engine::random::drawCount();
        GlobalData::getInstance()->m_curPosition = kPosition;
        SceneManager::getInstance()->gotoScene(SCENE_GAME, kPosition);
        stage.step();
        EXPECT_EQ(engine::random::drawCount() - drawn, scripted) << "the start takes exactly the scripted draws";
        return game();
    }

    static VozovaDuz02GameLayer* game() { return VozovaDuz02GameLayer::shareVozovaDuz02GameLayer(); }
    static ND2GameBase* upper() { return game()->getUpperLane(); }
    static ND2GameBase* lower() { return game()->getLowerLane(); }
    static ND2Runner* runner(ND2GameBase* lane) { return lane->getRunner(); }
    static ND2StickNode* stick(ND2GameBase* lane, int index) {
        return dynamic_cast<ND2StickNode*>(lane->getStickNodeLine()->getStickContainer()->getChildren()[index]);
    }
    int score() const { return game()->getScoreNode()->getCurrentScore(); }

    // Touches in design coordinates, all in one event.
    static void touchesDown(const std::vector<std::pair<float, float>>& points, int firstId = 0) {
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        std::vector<int> ids;
        std::vector<float> xs, ys;
        for (const auto& [x, y] : points) {
            const engine::Vec2 px = view->designToPixel(engine::Vec2(x, y));
            ids.push_back(firstId + static_cast<int>(ids.size()));
            xs.push_back(px.x);
            ys.push_back(px.y);
        }
        view->handleTouchesBegin(ids, xs, ys);
        view->handleTouchesEnd(ids, xs, ys);
    }
    // A tap in the jump (upper) or slide (lower) half of a lane, away from the pause button.
    void jump(ND2GameBase* lane) { stage.tap(kWidth / 2, lane->getTouchRect().getMinY() + kLaneHeight * 0.7f); }
    void slide(ND2GameBase* lane) { stage.tap(kWidth / 2, lane->getTouchRect().getMinY() + kLaneHeight * 0.3f); }

    // Steps until the obstacle's left edge is at or left of x; false when it did not get there.
    bool stepUntilStickAt(ND2GameBase* lane, int index, float x, int limit = 600) {
        return stepUntil([&] { return stick(lane, index)->getBoxRect().getMinX() <= x; }, limit) >= 0;
    }
    template <class Condition>
    int stepUntil(Condition condition, int limit) {
        for (int frames = 0; frames <= limit; ++frames) {
            if (condition()) return frames;
            stage.step();
        }
        return -1;
    }

    // What the pause screen's resume button does.
    void resumeFromPause() {
        PauseLayer* pause = stage.find<PauseLayer>();
        ASSERT_NE(pause, nullptr);
        PauseLayer::resumeGame();
        pause->removeFromParent();
    }

    // The effect files played since the stage began, in order.
    std::vector<std::string> effects() const {
        std::vector<std::string> out;
        for (const auto& call : stage.audio()) {
            if (call.op == "playEffect") out.push_back(call.file);
        }
        return out;
    }
    int effectCount(const std::string& file) const {
        int n = 0;
        for (const std::string& played : effects()) n += played == file ? 1 : 0;
        return n;
    }
    bool onGameOverScreen() const { return stage.find<GameOverLayer>() != nullptr; }

    testkit::Stage stage;
};

}  // namespace nd2test
