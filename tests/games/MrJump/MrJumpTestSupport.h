// Shared set-up of the parkour game tests: the game started on the headless stage with scripted draws,
// hand-built stages in place of the chain's, and small readers of the game state.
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
#include "engine/Scene.h"
#include "helper/PlatformUtil.h"
#include "scene/GameOverLayer.h"
#include "scene/GuideNode.h"
#include "scene/MrJump/MJRoleSprite.h"
#include "scene/MrJump/MJStageGroup.h"
#include "scene/MrJump/MJStageNode.h"
#include "scene/MrJump/MrJumpGameLayer.h"
#include "scene/PauseLayer.h"
#include "scene/ScoreNode.h"

namespace mrjumptest {

// The scripted value that makes the engine's uniform draw come out as r (exact for binary fractions).
inline long unit(double r) { return static_cast<long>(r * 2147483648.0); }
// The largest draw: the uniform number rounds to exactly 1.
inline constexpr long kUnitOne = 2147483647;

// Draws for the start of a game: the tune the scene flow picks, the gap after the flat start, a stage of
// one row of one spike on a ground 600 high, and a stage of one row of two spikes under a box.
inline std::vector<long> quietStart() {
    return {
        0,                              // tune
        unit(0),                        // gap after the flat start: 180
        0, 0, 0, 0, unit(0.5), unit(0), // layout 1: 1 row, lead 250, 1 spike, gap 250, ground 600, gap 180
        0, 0, 0, 0, unit(0), unit(0),   // layout 2: 1 row, lead 350, 2 spikes, gap 350, ground 450, gap 180
    };
}

class ParkourTest : public ::testing::Test {
protected:
    explicit ParkourTest(testkit::Stage::Options options = {}) : stage(options) {}

    void SetUp() override {
        stage.launch();
        // The loading screen's work: every figure animation, from placeholder frames here.
        AnimManager::getInstance()->load();
        // The first game of the process also draws the banner's ad network; drawn here, every game start
        // takes only its tune's draw before the game's own.
        PlatformUtil::getInstance()->readyShowBanner();
    }
    void TearDown() override { engine::random::clearScript(); }

    // Opens the parkour game (menu position 0) with these draws first, and runs its first frame.
    MrJumpGameLayer* startGame(std::vector<long> draws = quietStart(), long seed = 1) {
        engine::random::seed(seed);
        engine::random::script(std::move(draws));
        // As the main menu's first tile does.
        GlobalData::getInstance()->m_curPosition = 0;
        const std::size_t scripted = engine::random::scriptRemaining();
        const std::size_t drawn = engine::random::drawCount();
        SceneManager::getInstance()->gotoScene(SCENE_GAME, 0);
        stage.step();
        EXPECT_EQ(engine::random::drawCount() - drawn, scripted) << "the start takes exactly the scripted draws";
        return MrJumpGameLayer::shareMrJumpGameLayer();
    }

    MrJumpGameLayer* layer() const { return MrJumpGameLayer::shareMrJumpGameLayer(); }
    MJRoleSprite* role() const { return layer()->getRoleSprite(); }
    MJStageGroup* group() const { return layer()->getStageGroup(); }
    int score() const { return layer()->getNewScoreNode()->getCurrentScore(); }
    float feet() const { return role()->getPositionY() - 60; }
    bool onGameOverScreen() const { return stage.find<GameOverLayer>() != nullptr; }

    // Takes the chain's stages away and puts one empty stage in their place, its origin at world x = 0 at
    // this moment; it scrolls with the group and is tested by it like any stage.
    MJStageNode* handBuiltStage(float width = 3000) {
        group()->removeAllChildren();
        MJStageNode* built = MJStageNode::create();
        group()->addChild(built);
        built->setPosition(group()->convertToNodeSpace(engine::Vec2::ZERO));
        built->setContentSize(engine::Size(width, 0));
        built->setPreWorldPosX(built->getWorldPosition().x);
        return built;
    }

    // The figure runs on a ground 600 high into a block whose front meets its hit box after 300 units.
    void crashOnABlock() {
        MJStageNode* built = handBuiltStage();
        built->addGround(0, engine::Size(3000, 600));
        built->addBlock(engine::Vec2(736, 700), engine::Size(200, 200));
        stepUntil([&] { return role()->isCrashed(); }, 60);
        ASSERT_TRUE(role()->isCrashed());
    }

    // What the pause screen's resume button does.
    void resumeFromPause() {
        PauseLayer* pause = stage.find<PauseLayer>();
        ASSERT_NE(pause, nullptr);
        PauseLayer::resumeGame();
        pause->removeFromParent();
    }

    // Steps frames until the predicate holds, at most `limit` frames; the number of frames stepped.
    template <class Predicate>
    int stepUntil(Predicate done, int limit) {
        return gametest::stepUntil(stage, done, limit);
    }

    std::size_t effects(const std::string& name) const {
        std::size_t count = 0;
        for (const auto& call : stage.audio()) {
            if (call.op == "playEffect" && call.file.find(name) != std::string::npos) ++count;
        }
        return count;
    }

    testkit::Stage stage;
};

}  // namespace mrjumptest
