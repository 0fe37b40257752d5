// The knife-dodging game in the scene flow: a whole game from its start to the game-over screen with its
// stored record, and the same scripted game played twice.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TrueManTestSupport.h"
#include "UserData.h"
#include "scene/GameOverLayer.h"
#include "scene/GuideNode.h"

using namespace truemantest;

namespace {

class TrueManFlow : public ::testing::Test {
protected:
    testkit::Stage stage{testkit::Stage::Options{.width = 1080, .height = 1920}};

    void SetUp() override {
        stage.launch();
        AnimManager::getInstance()->load();
    }

    TrueManGameLayer* layer() const { return TrueManGameLayer::shareTrueManGameLayer(); }

    struct Outcome {
        std::string time;
        engine::Vec2 figure;
        float facing = 0;
        std::vector<engine::Vec2> knives;
        std::size_t draws = 0;
    };

    // One game from the scene flow's start: the clock's low bits pinned to the same value, the same draws,
    // a walk up and a walk right, then a wait for the hit and the game-over screen.
    Outcome playScriptedGame() {
        GlobalData::getInstance()->m_curPosition = kPosition;
        SceneManager::getInstance()->gotoScene(SCENE_GAME, kPosition);
        stage.step(1);
        constexpr int64_t kWrap = int64_t{1} << 32;
        stage.clock().setMillis((stage.clock().nowMillis() / kWrap + 1) * kWrap + 7);
        std::vector<long> draws;
        for (long i = 0; i < 4000; ++i) draws.push_back(i * 7919 % 2147483647);
        engine::random::script(draws);
        const std::size_t before = engine::random::drawCount();

        stage.touchDown(0, 500, 900);
        stage.touchMove(0, 500, 1000);
        stage.touchUp(0, 500, 1000);
        stage.step(90);
        stage.tap(500, 900);
        Outcome outcome;
        for (int frame = 0; frame < 60 * 60 && !layer()->isStopped(); ++frame) stage.step(1);
        EXPECT_TRUE(layer()->isStopped());
        outcome.time = GlobalData::getInstance()->m_lastTime;
        outcome.figure = layer()->getRunner()->getPosition();
        outcome.facing = layer()->getRunner()->getRotation();
        for (engine::Node* knife : layer()->getKnifeBatch()->getChildren()) outcome.knives.push_back(knife->getPosition());
        outcome.draws = engine::random::drawCount() - before;
        stage.step(40);
        EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
        engine::random::clearScript();
        return outcome;
    }
};

}  // namespace

TEST_F(TrueManFlow, AWholeGameFromItsStartToTheGameOverScreenStoresItsTime) {
    // The same value for every draw, the scene flow's own included: every knife from the lower left
    // corner, so a figure held at the centre is hit by the first wave.
    engine::random::script(std::vector<long>(400, 0));
    GlobalData::getInstance()->m_curPosition = kPosition;
    SceneManager::getInstance()->gotoScene(SCENE_GAME, kPosition);
    stage.step(1);
    ASSERT_NE(stage.find<TrueManGameLayer>(), nullptr);
    EXPECT_TRUE(UserData::getInstance()->getGameSigned(kPosition));
    EXPECT_TRUE(GuideNode::s_showing);

    stage.touchDown(0, 100, 100);
    for (int frame = 0; frame < 200 && !layer()->isStopped(); ++frame) stage.step(1);
    ASSERT_TRUE(layer()->isStopped());
    const std::string time = GlobalData::getInstance()->m_lastTime;
    // A little over two seconds, as minutes, seconds and hundredths.
    EXPECT_EQ(time.substr(0, 4), "00:0");
    EXPECT_EQ(time.size(), 8u);
    stage.touchUp(0, 100, 100);

    stage.step(40);
    ASSERT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    GameOverLayer* screen = stage.find<GameOverLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getScoreLabel()->getString(), time);
    EXPECT_EQ(UserData::getInstance()->getBestTime(kPosition), time);
    // Below the first threshold of ten seconds.
    EXPECT_EQ(UserData::getInstance()->getStartNumber(kPosition), 0);
}

TEST_F(TrueManFlow, TheSameScriptedGamePlayedTwiceEndsTheSameWay) {
    const Outcome first = playScriptedGame();
    const Outcome second = playScriptedGame();
    EXPECT_FALSE(first.time.empty());
    EXPECT_EQ(first.time, second.time);
    EXPECT_EQ(first.figure, second.figure);
    EXPECT_FLOAT_EQ(first.facing, second.facing);
    EXPECT_EQ(first.knives, second.knives);
    EXPECT_EQ(first.draws, second.draws);
    EXPECT_GT(first.draws, 0u);
}
