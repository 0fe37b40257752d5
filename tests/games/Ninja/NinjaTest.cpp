// The Ninja game: platform and enemy placement from the draws, the first touch, kicks for points, the
// jump limit, the deaths with their sounds, a whole game to the game-over screen, and determinism.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTest.h"
#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "UserData.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "scene/GameOverLayer.h"
#include "scene/GuideNode.h"
#include "scene/Ninja/NIEnemy.h"
#include "scene/Ninja/NIRole.h"
#include "scene/Ninja/NIStick.h"
#include "scene/Ninja/NIStickGroup.h"
#include "scene/Ninja/NinjaGameLayer.h"
#include "scene/ScoreNode.h"

namespace {

// Used both to open the game and to look up its record in UserData, so the scene and the record
// test must share it.
constexpr int kPosition = 21;
constexpr float kW = 1080;
constexpr float kH = 1920;
// The platform width taken by one enemy: 0.375 x 1080 = 405, so a platform with four enemies is
// 1620 wide.
constexpr float kSlot = kW * 0.375f;

// gtest builds a new fixture, and with it a new stage, for each test, so a test never continues
// another's game.
class NinjaGame : public ::testing::Test {
protected:
    // kW and kH repeat this window size, and the expected positions are computed from them, so
    // they must change together.
    testkit::Stage stage{testkit::Stage::Options{.width = 1080, .height = 1920}};

    void SetUp() override { stage.launch(); }

    // Every draw gives `value`: 0 puts one stronger enemy (rank 4) on every platform at H / 4; 3 puts
    // four weaker ones (rank 2) on every platform at H / 4.
    void start(long value) {
        // Equal draws make the outcome independent of the order in which the game takes them.
        engine::random::script(std::vector<long>(2000, value));
        GlobalData::getInstance()->m_curPosition = kPosition;
        SceneManager::getInstance()->gotoScene(SCENE_GAME, kPosition);
        stage.step(1);
        // A failed ASSERT leaves only this helper, and the test that called it runs on. It also
        // needs the void return type.
        ASSERT_NE(layer(), nullptr);
    }

    // Looked up on each call, as a test can open a second game or leave the first. The accessors
    // below dereference the result, so they need a running game.
    static NinjaGameLayer* layer() { return NinjaGameLayer::shareNinjaGameLayer(); }
    static NIRole* role() { return layer()->getRole(); }
    static NIStick* stick(int i) { return layer()->getStickGroup()->getStick(i); }
    static int score() { return layer()->getScoreNode()->getCurrentScore(); }
    void touch() { stage.tap(kW / 2, kH / 2); }

    int effects(const std::string& name) const {
        int n = 0;
        // Matches part of the file name over the recorded calls, so a test interested in one
        // moment has to compare the counts before and after it.
        for (const auto& call : stage.audio()) n += call.op == "playEffect" && call.file.find(name) != std::string::npos;
        return n;
    }
    std::vector<std::string> effectFiles() const {
        std::vector<std::string> files;
        for (const auto& call : stage.audio()) {
            if (call.op == "playEffect") files.push_back(call.file);
        }
        return files;
    }

    // Steps until the end of the platform under the figure is `ahead` units past the figure's back.
    void stepToEdge(int index, float ahead) {
        for (int i = 0; i < 600; ++i) {
            // Both boxes are in world coordinates, so their distance shrinks as the platform
            // scrolls. It is tested before stepping, so no frame passes if the edge is already
            // near enough.
            if (stick(index)->getWorldBoundBox().getMaxX() - role()->getWorldBoundBox().getMinX() <= ahead) return;
            stage.step(1);
        }
        FAIL() << "the platform's end never came";
    }

    // Leaves the start platform with a jump, then runs over platform 1 until the figure dies.
    void playOverPlatformOne() {
        // This touch both starts the scrolling and makes a jump; the one at the edge carries the
        // figure over the 243 unit gap.
        touch();
        stepToEdge(0, 100);
        touch();
        // The limit of 900 frames, 15 s, turns a game that never ends into failed expectations
        // instead of a hang.
        for (int i = 0; i < 900 && !layer()->isGameEnded(); ++i) stage.step(1);
    }
};

}  // namespace

TEST_F(NinjaGame, PlacesTheStartPlatformAndTheOthersFromTheDraws) {
    start(0);
    NIStick* first = stick(0);
    EXPECT_FLOAT_EQ(first->getPositionX(), -100);
    EXPECT_FLOAT_EQ(first->getSize().width, 1.5f * kW);
    EXPECT_FLOAT_EQ(first->getSize().height, kH / 4);
    EXPECT_EQ(first->getEnemyCount(), 0);
    // The right end of the platform before: -100 + 1620 = 1520. Platform 1 then starts at 1520 +
    // 243 = 1763 and ends at 2168, from where the next gap is measured.
    float x = -100 + 1.5f * kW;
    for (int i = 1; i < NIStickGroup::kStickCount; ++i) {
        EXPECT_FLOAT_EQ(stick(i)->getPositionX(), x + 0.225f * kW);
        EXPECT_FLOAT_EQ(stick(i)->getSize().width, kSlot);
        EXPECT_EQ(stick(i)->getEnemyCount(), 1);
        EXPECT_EQ(stick(i)->getEnemy(0)->getRank(), 4);
        EXPECT_TRUE(stick(i)->getEnemy(0)->isVisible());
        // Enemy 1 can be fetched although the count is 1: a platform holds enemy nodes beyond its
        // count and keeps them hidden.
        EXPECT_FALSE(stick(i)->getEnemy(1)->isVisible());
        x = stick(i)->getPositionX() + kSlot;
    }
    // Before the first touch nothing scrolls.
    stage.step(30);
    EXPECT_FLOAT_EQ(stick(0)->getWorldBoundBox().getMinX(), -100);
    EXPECT_FALSE(role()->getJumping());
    EXPECT_EQ(layer()->getStickGroup()->getCurStick(), stick(0));
}

TEST_F(NinjaGame, FourWeakerEnemiesStandOneASlotFromTheRightEnd) {
    start(3);
    NIStick* s = stick(1);
    ASSERT_EQ(s->getEnemyCount(), 4);
    EXPECT_FLOAT_EQ(s->getSize().width, 4 * kSlot);
    for (int i = 0; i < 4; ++i) {
        NIEnemy* e = s->getEnemy(i);
        EXPECT_EQ(e->getRank(), 2);
        // Enemies are numbered from the right: their slots end at 1620, 1215, 810 and 405, each
        // enemy half its width inside. A figure running right therefore meets enemy 3 first.
        EXPECT_FLOAT_EQ(e->getPositionX(), 4 * kSlot - static_cast<float>(i) * kSlot - e->getFactSize(false).width / 2);
        EXPECT_FLOAT_EQ(e->getPositionY(), kH / 4);
    }
}

TEST_F(NinjaGame, TheFirstTouchStartsAndJumpsAndAtMostThreeJumpsPrecedeALanding) {
    start(0);
    EXPECT_TRUE(GuideNode::s_showing);
    touch();
    stage.step(1);
    EXPECT_TRUE(layer()->getStarted());
    EXPECT_TRUE(role()->getJumping());
    EXPECT_EQ(role()->getJumpCount(), 1);
    touch();
    touch();
    touch();
    // Four touches came without a landing; the fourth adds neither a jump nor a sound.
    EXPECT_EQ(role()->getJumpCount(), 3);
    EXPECT_EQ(effects("gl_jump"), 3);
    stage.step(1);
    EXPECT_LT(stick(0)->getWorldBoundBox().getMinX(), -100);
}

TEST_F(NinjaGame, RunningOffTheStartPlatformFallsAndDiesWithTheCrashSound) {
    start(0);
    touch();
    for (int i = 0; i < 900 && !layer()->isGameEnded(); ++i) stage.step(1);
    EXPECT_TRUE(layer()->isGameEnded());
    // The touch's jump, the fall off the end, then the side of platform 1 or the bottom of the window.
    const std::vector<std::string> files = effectFiles();
    // Guards the indexing below. More sounds may follow, but the first three must come in this
    // order.
    ASSERT_GE(files.size(), 3u);
    EXPECT_NE(files[0].find("gl_jump"), std::string::npos);
    EXPECT_NE(files[1].find("gl_jump"), std::string::npos);
    EXPECT_NE(files[2].find("gl_crash"), std::string::npos);
    EXPECT_EQ(score(), 0);
}

TEST_F(NinjaGame, KicksEveryWeakerEnemyMetHeadOnForAPoint) {
    start(3);
    playOverPlatformOne();
    EXPECT_EQ(score(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(stick(1)->getEnemy(i)->getDead());
    // The score is already in GlobalData when the game ends, with no further frame stepped.
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 4);
}

TEST_F(NinjaGame, AStrongerEnemyMetHeadOnKnocksTheFigureDown) {
    start(0);
    playOverPlatformOne();
    EXPECT_TRUE(role()->getDead());
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(effects("gl_hit"), 1);
}

TEST_F(NinjaGame, AWholeGameEndsOnTheGameOverScreenWithItsRecord) {
    start(3);
    playOverPlatformOne();
    stage.runFor(1.0f);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    ASSERT_NE(stage.find<GameOverLayer>(), nullptr);
    // Read from UserData because the game's own score node belongs to a layer that the new scene
    // replaces.
    EXPECT_EQ(UserData::getInstance()->getMaxScore(kPosition), 4);
}

TEST_F(NinjaGame, TheSameScriptedRunGivesTheSameState) {
    auto run = [this] {
        start(3);
        playOverPlatformOne();
        return std::vector<float>{static_cast<float>(score()), role()->getPositionY(),
                                  stick(1)->getWorldBoundBox().getMinX()};
    };
    const std::vector<float> first = run();
    const std::vector<float> second = run();
    // Exact float equality is intended: the platform's position also shows whether both runs took
    // the same number of frames.
    EXPECT_EQ(first, second);
}

TEST_F(NinjaGame, AJumpPeaksTwoHundredAboveItsStartAfterASixthOfItsTime) {
    start(0);
    const float startY = role()->getPositionY();
    touch();
    // 3t = 1.8225 s at W = 1080: the peak comes at 0.30375 s, about 18 frames.
    stage.step(18);
    EXPECT_NEAR(role()->getPositionY(), startY + 200, 2.0f);
}

TEST_F(NinjaGame, NoJumpOnceAWeakerEnemyWasPassed) {
    start(3);
    touch();
    stage.step(60);
    // The starting jump must have landed, or the touch below would meet a figure in the air and
    // the jump count would not be 0.
    ASSERT_FALSE(role()->getJumping());
    role()->setMissEnemy(stick(1)->getEnemy(0));
    // The starting jump is already in the log, so only the difference tells whether the next touch
    // jumped.
    const int jumps = effects("gl_jump");
    touch();
    EXPECT_EQ(effects("gl_jump"), jumps);
    EXPECT_EQ(role()->getJumpCount(), 0);
}

TEST_F(NinjaGame, AKickFloatsItsScoreLabelOnTheRunningScene) {
    start(3);
    touch();
    stepToEdge(0, 100);
    touch();
    // Stops in the frame of the first point, so the label is looked for as soon as it is due.
    for (int i = 0; i < 600 && score() == 0; ++i) stage.step(1);
    ASSERT_EQ(score(), 1);
    bool found = false;
    // Only direct children of the scene are searched, so a label placed inside the game layer
    // would not count.
    for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) found = found || label->getString() == "+ 1";
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(effects("gl_score"), 1);
}

TEST_F(NinjaGame, BadRanksAndAMissingPlatformAreReportedAndHandled) {
    start(0);
    NIEnemy* enemy = stick(1)->getEnemy(0);
    enemy->changeRank(7);
    EXPECT_EQ(enemy->getRank(), 4);
    // Moves the platforms far to the left together, leaving none under the figure.
    layer()->getStickGroup()->getInnerNode()->setPositionX(-10000);
    EXPECT_EQ(layer()->getStickGroup()->getCurStick(), nullptr);
    // Knocked down with no platform under it, the figure falls out of the window and the game still ends.
    role()->crash();
    EXPECT_TRUE(role()->getDead());
    stage.runFor(3.0f);
    // The game-over scene may have replaced the layer by now, so null is tested before the call.
    EXPECT_TRUE(layer() == nullptr || layer()->isGameEnded());
}

TEST_F(NinjaGame, AfterTheFallPausesResumesAndATapChangeNothingAndOneGameOverScreenComes) {
    start(0);
    touch();
    for (int i = 0; i < 900 && !layer()->isGameEnded(); ++i) stage.step(1);
    ASSERT_TRUE(layer()->isGameEnded());
    // The score is passed as a function so that it can be read anew at different moments.
    gametest::expectEndStaysStopped(stage, [] { return score(); });
}
