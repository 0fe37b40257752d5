// Shared set-up of the gap-jump game tests: the game started on the headless stage through the scene flow,
// the draws of each stick pair scripted, and small readers of the game state.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "AnimManager.h"
#include "GameTest.h"
#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "helper/PlatformUtil.h"
#include "scene/GameOverLayer.h"
#include "scene/JumpingFool/JFJumper.h"
#include "scene/JumpingFool/JFSingleStick.h"
#include "scene/JumpingFool/JFStickNode.h"
#include "scene/JumpingFool/JumpingFoolGameLayer.h"
#include "scene/PauseLayer.h"
#include "scene/ScoreNode.h"

namespace gapjumptest {

constexpr int kPosition = 6;
constexpr int kSecondPosition = 25;
// The draw that puts a stick pair's gap as high as it goes (its top stick one margin long), and the
// parities of the draw that orders its sweep: odd withdraws the top stick first, even sinks the bottom one.
constexpr long kTopAtMargin = 0;
constexpr long kTopFirst = 1;
constexpr long kBottomFirst = 2;
// The frame the first pair comes on (0.1 s), counted from the game's first frame.
constexpr int kFirstPairFrame = 6;
// With the first pair's gap sinking first and its top stick 470 units past the margin (286 in a window
// 1440 high), a lift 115 frames after the pair came meets the gap at the top of the lift.
constexpr long kGapForALift = 470;
constexpr int kLiftFramesAfterPair = 115;

class GapJumpTest : public ::testing::Test {
protected:
    explicit GapJumpTest(testkit::Stage::Options options = {}) : stage(options) {}

    void SetUp() override {
        stage.launch();
        // The loading screen's work: every figure animation, from placeholder frames here.
        AnimManager::getInstance()->load();
        // The first game of the process also draws the banner's ad network; drawn here, every game start
        // takes the same draws.
        PlatformUtil::getInstance()->readyShowBanner();
    }
    void TearDown() override { engine::random::clearScript(); }

    // Opens the game at a menu position as the main menu does, with the first pair's two draws scripted;
    // the draws of the scene flow and of the landscape come from the seeded generator.
    JumpingFoolGameLayer* startGame(long topDraw, long orderDraw, int position = kPosition, long seed = 1) {
        engine::random::seed(seed);
        GlobalData::getInstance()->m_curPosition = position;
        SceneManager::getInstance()->gotoScene(SCENE_GAME, position);
        scriptPair(topDraw, orderDraw);
        stage.step();
        return game();
    }
    static void scriptPair(long topDraw, long orderDraw) { engine::random::script({topDraw, orderDraw}); }

    static JumpingFoolGameLayer* game() { return JumpingFoolGameLayer::shareJumpingFoolGameLayer(); }
    static JFJumper* jumper() { return game()->getJumper(); }
    static int score() { return game()->getScoreNode()->getCurrentScore(); }
    static std::size_t pairCount() { return game()->getStickContainer()->getChildrenCount(); }
    static JFStickNode* pair(std::size_t i) {
        return static_cast<JFStickNode*>(game()->getStickContainer()->getChildren().at(i));
    }
    static float worldX(const engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition()).x;
    }
    static engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }
    // The play area above the ground line, as the pairs compute it.
    static double playArea() {
        const auto h = static_cast<double>(window().height);
        return h - 0.35 * h;
    }
    // The top stick's length of a pair, read from where its top stick hangs.
    static float topLength(const JFStickNode* p) {
        const engine::Node* top = p->getInnerNode()->getChildren().at(0);
        return static_cast<float>(playArea() + JFSingleStick::kLength / 2 - top->getPositionY());
    }
    bool onGameOverScreen() const { return stage.find<GameOverLayer>() != nullptr; }
    void tapScreen() { stage.tap(window().width / 2, window().height / 2); }

    // Steps frames until the predicate holds, at most `limit` frames; the number of frames stepped.
    template <class Predicate>
    int stepUntil(Predicate done, int limit) {
        return gametest::stepUntil(stage, done, limit);
    }

    // Lifts the figure through the first pair's gap, with the landing's pair scripted to meet the figure
    // standing on the ground; the game then runs to the game-over screen.
    void liftThroughThenCrash() {
        stage.step(kFirstPairFrame - 1 + kLiftFramesAfterPair);
        tapScreen();
        scriptPair(kTopAtMargin, kBottomFirst);
        stepUntil([this] { return onGameOverScreen(); }, 600);
    }

    // The effects played since the stage began, as their file names, in order.
    std::vector<std::string> effects() const {
        std::vector<std::string> out;
        for (const auto& call : stage.audio()) {
            if (call.op == "playEffect") out.push_back(call.file);
        }
        return out;
    }
    std::size_t effectCount(const std::string& file) const {
        std::size_t n = 0;
        for (const std::string& played : effects()) n += played == file ? 1 : 0;
        return n;
    }

    testkit::Stage stage;
};

}  // namespace gapjumptest
