// Plays the hoops 2 game on a 1080 x 1920 window: the first landing, a clean pass, a crash and time over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "GameTest.h"
#include "GlobalData.h"
#include "SceneManager.h"
#include "UserData.h"
#include "Stage.h"
#include "engine/Random.h"
#include "scene/Hoop02/HOPowerNode.h"
#include "scene/Hoop02/HORoleSprite.h"
#include "scene/Hoop02/HORopeCircleGroup.h"
#include "scene/Hoop02/HORopeCircleNode.h"
#include "scene/Hoop02/Hoop2GameLayer.h"
#include "scene/ScoreNode.h"

namespace {

constexpr int kPosition = 22;
constexpr float kW = 1080;
constexpr float kH = 1920;

std::vector<std::string> effects(const testkit::Stage& stage) {
    std::vector<std::string> files;
    for (const auto& call : stage.audio()) {
        if (call.op == "playEffect") files.push_back(call.file.substr(0, call.file.rfind('.')));
    }
    return files;
}

class Hoop2Game : public ::testing::Test {
protected:
    testkit::Stage stage;

    void SetUp() override {
        stage.launch();
        GlobalData::getInstance()->m_curPosition = kPosition;
        SceneManager::getInstance()->gotoScene(SCENE_GAME, kPosition);
        stage.step(1);
    }

    Hoop2GameLayer* layer() const { return Hoop2GameLayer::shareHoop2GameLayer(); }
    HORoleSprite* figure() const { return layer()->getRoleSprite(); }
    HORopeCircleGroup* group() const { return layer()->getRopeCircleGroup(); }
    int score() const { return layer()->getNewScoreNode()->getCurrentScore(); }
    HORopeCircleNode* newest() const {
        return static_cast<HORopeCircleNode*>(group()->getChildren().back());
    }
    float worldX(const engine::Node* node) const {
        return node->getParent()->convertToWorldSpace(node->getPosition()).x;
    }

    void tapAndLand(int holdFrames = 1) {
        stage.touchDown(0, kW / 2, kH / 2);
        stage.step(holdFrames);
        stage.touchUp(0, kW / 2, kH / 2);
        for (int i = 0; i < 400 && figure()->getJumping() && !layer()->getStopGame(); ++i) stage.step(1);
    }
};

TEST_F(Hoop2Game, NothingMovesBeforeTheFirstLandingThenTheFirstHoopHangsOneWindowRight) {
    ASSERT_NE(layer(), nullptr);
    EXPECT_FALSE(layer()->getRunning());
    EXPECT_EQ(group()->getChildrenCount(), 0u);
    EXPECT_FLOAT_EQ(figure()->getPositionX(), 0.15f * kW);
    EXPECT_FLOAT_EQ(figure()->getPositionY(), 0.35f * kH + 60);
    stage.step(120);
    EXPECT_EQ(group()->getChildrenCount(), 0u);

    engine::random::script({0, 0});
    tapAndLand();
    EXPECT_TRUE(layer()->getRunning());
    ASSERT_EQ(group()->getChildrenCount(), 1u);
    EXPECT_NEAR(worldX(newest()), 1.15f * kW, 1);
    EXPECT_FLOAT_EQ(newest()->getSize(), 230);
    EXPECT_NEAR(newest()->getCentre().y, 0.35f * kH + 0.3f * (0.65f * kH - 120), 0.01);
}

TEST_F(Hoop2Game, TouchesInTheAirAreRefusedAndAQuickTapStillJumps) {
    stage.touchDown(0, kW / 2, kH / 2);
    stage.touchUp(0, kW / 2, kH / 2);
    EXPECT_TRUE(figure()->getJumping());
    EXPECT_FALSE(layer()->getPowerNode()->getCanTouch());
    stage.step(2);
    EXPECT_GT(figure()->getPositionY(), 0.35f * kH + 60);
    const auto jumps = effects(stage).size();
    stage.touchDown(1, kW / 2, kH / 2);
    stage.touchUp(1, kW / 2, kH / 2);
    EXPECT_EQ(effects(stage).size(), jumps);
    for (int i = 0; i < 400 && figure()->getJumping(); ++i) stage.step(1);
    EXPECT_FALSE(figure()->getJumping());
    EXPECT_TRUE(layer()->getPowerNode()->getCanTouch());
}

TEST_F(Hoop2Game, ACleanPassScoresAndARimHitEndsTheGame) {
    // A hoop as large and as low as it gets: its centre sits at the figure's height after the right rise.
    engine::random::script({0, 0});
    tapAndLand();
    HORopeCircleNode* hoop = newest();
    const float centreY = hoop->getCentre().y;
    const float lineX = 0.15f * kW + figure()->getFactSize(true).width / 2;
    // Take off so that the figure stands still at the ring's height when the centre crosses the line.
    const float height = centreY - (0.35f * kH + 60);
    const float p = height / (0.65f * kH - 120);
    const float rise = 1.2f * p;
    const float frames = (worldX(hoop) - lineX) / (0.5f * kW) * 60 - rise * 60;
    ASSERT_GT(frames, 0);
    stage.step(static_cast<int>(frames));
    // Hold long enough for the ring to hit p (ease-out rate 2: p = sqrt(t / 0.6)).
    const int hold = static_cast<int>(p * p * 0.6f * 60 + 0.5f);
    tapAndLand(hold > 0 ? hold : 1);
    EXPECT_EQ(score(), 1);
    EXPECT_FALSE(layer()->getStopGame());

    // Then the time runs out on the spot: the game-over screen keeps the 1 as the record of position 22.
    for (int i = 0; i < 60 * 12 && SceneManager::getInstance()->getSceneType() != SCENE_GAME_OVER; ++i) stage.step(1);
    ASSERT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    stage.step(5);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 1);
    EXPECT_EQ(UserData::getInstance()->getMaxScore(kPosition), 1);
}

TEST_F(Hoop2Game, TimeOverOnTheGroundEndsOnTheGameOverScreenWithTheRecordStored) {
    tapAndLand();
    ASSERT_TRUE(layer()->getRunning());
    const std::size_t before = effects(stage).size();
    // Stand still until the bar runs out (4.8 s), then the death animation and the switch.
    for (int i = 0; i < 60 * 9 && layer() && !layer()->getStopGame(); ++i) stage.step(1);
    ASSERT_NE(layer(), nullptr);
    EXPECT_TRUE(layer()->getStopGame());
    const auto sounds = effects(stage);
    ASSERT_GT(sounds.size(), before);
    EXPECT_EQ(sounds[before], "gl_die");
    stage.step(120);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
}

TEST_F(Hoop2Game, AHighJumpIntoTheRimCrashesAndEndsOnTheGameOverScreen) {
    engine::random::script({0, 0});
    tapAndLand();
    const std::size_t before = effects(stage).size();
    // Full power from the first landing: the figure is near its peak, far above the low ring, at the crossing.
    tapAndLand(40);
    ASSERT_TRUE(layer()->getStopGame());
    EXPECT_EQ(score(), 0);
    const auto sounds = effects(stage);
    std::vector<std::string> tail(sounds.begin() + static_cast<std::ptrdiff_t>(before), sounds.end());
    // The charge ticks, the take-off, the crash.
    ASSERT_GE(tail.size(), 3u);
    EXPECT_EQ(tail.back(), "gl_crash");
    EXPECT_EQ(tail[tail.size() - 2], "gl_jump");
    EXPECT_TRUE(std::all_of(tail.begin(), tail.end() - 2, [](const std::string& s) { return s == "gl_kick"; }));
    // The falling figure keeps its jumping flag; touches are refused from now on.
    EXPECT_TRUE(figure()->getJumping());
    stage.touchDown(0, kW / 2, kH / 2);
    stage.touchUp(0, kW / 2, kH / 2);
    EXPECT_EQ(effects(stage).size(), sounds.size());
    for (int i = 0; i < 240 && SceneManager::getInstance()->getSceneType() != SCENE_GAME_OVER; ++i) stage.step(1);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
}

TEST_F(Hoop2Game, ATouchHeldWhenTimeRunsOutDoesNotJumpAtItsRelease) {
    tapAndLand();
    stage.touchDown(0, kW / 2, kH / 2);
    for (int i = 0; i < 60 * 6 && !layer()->getStopGame(); ++i) stage.step(1);
    ASSERT_TRUE(layer()->getStopGame());
    const auto sounds = effects(stage);
    stage.touchUp(0, kW / 2, kH / 2);
    stage.step(1);
    EXPECT_FALSE(figure()->getJumping());
    EXPECT_EQ(effects(stage).size(), sounds.size());
    EXPECT_FALSE(layer()->getPowerNode()->getRing()->isVisible());
}

TEST_F(Hoop2Game, ThePathPreviewShowsOnlyDuringTheFirstCharge) {
    HOPowerNode* power = layer()->getPowerNode();
    stage.touchDown(0, kW / 2, kH / 2);
    stage.step(5);
    EXPECT_NE(power->getChildByTag(HOPowerNode::kPreviewTag), nullptr);
    stage.touchUp(0, kW / 2, kH / 2);
    EXPECT_EQ(power->getChildByTag(HOPowerNode::kPreviewTag), nullptr);
    for (int i = 0; i < 400 && figure()->getJumping(); ++i) stage.step(1);
    stage.touchDown(0, kW / 2, kH / 2);
    stage.step(5);
    EXPECT_EQ(power->getChildByTag(HOPowerNode::kPreviewTag), nullptr);
    stage.touchUp(0, kW / 2, kH / 2);
}

TEST_F(Hoop2Game, AHoopLeavingWhileTheFigureFliesTakesItsFrontHalfWithIt) {
    engine::random::script({0, 0});
    tapAndLand();
    // Let the hoop pass underneath a standing figure, then jump as it leaves the screen.
    while (worldX(newest()) + newest()->getContentSize().width / 2 > 10) stage.step(1);
    const auto hoops = group()->getChildrenCount();
    ASSERT_EQ(hoops, 1u);
    stage.touchDown(0, kW / 2, kH / 2);
    stage.touchUp(0, kW / 2, kH / 2);
    EXPECT_EQ(layer()->getRopeCicleParent02()->getChildrenCount(), 1u);
    stage.step(3);
    EXPECT_EQ(group()->getChildrenCount(), 0u);
    EXPECT_EQ(layer()->getRopeCicleParent02()->getChildrenCount(), 0u);
}

TEST_F(Hoop2Game, TheSameSeededRunGivesTheSameState) {
    auto run = [this]() {
        // The sky draws every frame too, so the whole run comes from one seed.
        engine::random::seed(20261227);
        // Short enough for the time bar to last.
        for (int jump = 0; jump < 3; ++jump) {
            tapAndLand(4 + jump);
            stage.step(10);
        }
        return std::vector<float>{newest()->getSize(), newest()->getCentre().y, worldX(newest()),
                                  figure()->getPositionY(), static_cast<float>(group()->getChildrenCount()),
                                  static_cast<float>(score())};
    };
    const auto first = run();
    SceneManager::getInstance()->gotoScene(SCENE_GAME, kPosition);
    stage.step(1);
    EXPECT_EQ(run(), first);
}

}  // namespace

TEST_F(Hoop2Game, AChargeHeldAtThePauseEndsThereAndNoKickTicksAfterTheResume) {
    engine::random::script({0, 0});
    tapAndLand();
    stage.touchDown(0, kW / 2, kH / 2);
    stage.step(20);
    ASSERT_GT(gametest::effectCount(stage, "gl_kick"), 0);
    gametest::pauseGame();
    stage.touchUp(0, kW / 2, kH / 2);
    gametest::resumeGame(stage);
    const int kicks = gametest::effectCount(stage, "gl_kick");
    // The charge sound ticks every 0.05 s while a charge runs.
    stage.step(30);
    EXPECT_EQ(gametest::effectCount(stage, "gl_kick"), kicks);
    EXPECT_EQ(gametest::heldTouches(layer()), 0u);
}

TEST_F(Hoop2Game, AfterTheTimeOverPausesResumesAndATapChangeNothingAndOneGameOverScreenComes) {
    engine::random::script({0, 0});
    tapAndLand();
    for (int i = 0; i < 60 * 12 && !layer()->getStopGame(); ++i) stage.step(1);
    ASSERT_TRUE(layer()->getStopGame());
    gametest::expectEndStaysStopped(stage, [this] { return score(); });
}
