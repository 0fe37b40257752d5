// The jump cloud game in the scene flow: a whole game of climbs on gliding clouds from gotoScene to the
// game-over screen with its record, the same script giving the same game twice, and an ended or paused game
// that a resume does not revive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameInfoManager.h"
#include "JumpCloudTestSupport.h"
#include "UserData.h"
#include "scene/GameOverLayer.h"

using namespace jumpcloudtest;

namespace {

// Speeds of 200 and of 260 to 299 by turns (60 or more apart, so none is drawn again), x and widths spread
// over their ranges, both glide directions.
std::vector<long> spreadClouds(int count) {
    std::vector<long> all;
    for (int i = 0; i < count; ++i) {
        const auto one = draws({.x = 150 + (i * 337) % 780,
                                .speed = i % 2 == 0 ? 200 : 260 + (i * 13) % 40,
                                .width = 150 + (i * 7) % 50,
                                .left = i % 3 == 0});
        all.insert(all.end(), one.begin(), one.end());
    }
    return all;
}

// Where a cloud gliding between the window's edges is after t seconds.
float glide(const JCCloud* c, float t) {
    const float half = c->getFactSize().width / 2;
    const float low = half;
    const float high = kW - half;
    float x = c->getParent()->convertToWorldSpace(c->getPosition()).x + c->getVelocity() * t;
    for (int i = 0; i < 4 && (x < low || x > high); ++i) x = x < low ? 2 * low - x : 2 * high - x;
    return x;
}

class JumpCloudFlow : public JumpCloudGame {
protected:
    // Whether a jump to that side now would come down on the next cloud (well inside its middle), on the
    // cloud it starts from, or on neither.
    enum class Landing { Next, Same, None };
    Landing predict(bool right) const {
        JCCloud* current = sky()->getCurCloud();
        JCCloud* next = sky()->getNextCloud();
        const float side = right ? 1.0f : -1.0f;
        const float reach = std::fabs(side * kReach + (current ? current->getVelocity() : 0));
        const float x = jumper()->getPositionX();
        const float half = jumper()->getFactSize(true).width / 2;
        const float climbX = x + side * kClimbShare * reach;
        if (climbX - half <= 0 || climbX + half >= kW) return Landing::None;
        if (std::fabs(glide(next, kClimbShare) - climbX) < 0.3f * next->getFactSize().width) return Landing::Next;
        const float backX = x + side * reach;
        const float currentX = current ? glide(current, 1) : backX;
        if (std::fabs(currentX - backX) < 0.5f * (current ? current->getFactSize().width : 0) + 20 ||
            backX - half <= 0 || backX + half >= kW) {
            return Landing::Same;
        }
        return Landing::None;
    }

    // Waits on the current cloud (or the ground) until a jump would reach the next cloud and takes it;
    // false when none came within 10 s.
    bool climb() {
        for (int frame = 0; frame < 600; ++frame) {
            if (layer()->getPowerNode()->getCanTouch()) {
                for (const bool right : {true, false}) {
                    if (predict(right) != Landing::Next) continue;
                    if (!sky()->getCurCloud()) {
                        const float half = jumper()->getFactSize(true).width / 2;
                        const float x = jumper()->getPositionX();
                        if (right ? kW - half - x <= kReach : x - half <= kReach) continue;
                    }
                    const int before = score();
                    jump(right);
                    stage.runFor(1.4f);
                    return score() == before + 1;
                }
            }
            stage.step(1);
        }
        return false;
    }

    // Jumps when the jump can land nowhere; the figure then leaves the window.
    void miss() {
        for (int frame = 0; frame < 600; ++frame) {
            for (const bool right : {true, false}) {
                if (predict(right) == Landing::None) {
                    jump(right);
                    return;
                }
            }
            stage.step(1);
        }
        FAIL() << "no jump to miss with";
    }
};

TEST_F(JumpCloudFlow, AWholeGameOfClimbsEndsOnTheGameOverScreenWithItsRecord) {
    const GameInfo& info = GameInfoManager::getInstance()->getGameInfo(kPosition);
    UserData* records = UserData::getInstance();
    records->setMaxScore(kPosition, 3);
    start(spreadClouds(80));
    ASSERT_NE(stage.find<JumpCloudGameLayer>(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getVisibleSize().width, kW);

    const int target = info.m_starScores[1];
    while (score() < target) {
        const int index = sky()->getCurCloudIndex();
        ASSERT_TRUE(climb()) << "climb " << score();
        ASSERT_EQ(sky()->getCurCloudIndex(), (index + 1) % kClouds);
        ASSERT_FALSE(layer()->isOver());
        // Clouds that left the bottom came back on top: the next one is always 300 above.
        JCCloud* next = sky()->getNextCloud();
        ASSERT_NEAR(next->getParent()->convertToWorldSpace(next->getPosition()).y + 40 - jumper()->getPositionY(),
                    300, 0.5);
        // A cloud goes on top once its top is 10 below the window, which the one two below the figure's
        // is after each scroll: from the second climb on, the clouds reach six above the figure's.
        if (score() >= 2) {
            float highest = 0;
            for (int i = 0; i < kClouds; ++i) highest = std::max(highest, cloud(i)->getPositionY());
            ASSERT_FLOAT_EQ(highest - sky()->getCurCloud()->getPositionY(), 6 * 300) << score();
        }
    }
    EXPECT_EQ(gametest::effectCount(stage, "gl_score"), target);
    miss();
    stage.runFor(3.0f);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, target);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    GameOverLayer* screen = stage.find<GameOverLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getScoreLabel()->getString(), std::to_string(target));
    EXPECT_EQ(records->getMaxScore(kPosition), target);
    EXPECT_EQ(records->getStartNumber(kPosition), 2);
}

TEST_F(JumpCloudFlow, TheSameScriptPlaysTheSameGame) {
    auto play = [this] {
        start(spreadClouds(80));
        std::vector<float> trace;
        for (int i = 0; i < 3; ++i) {
            climb();
            trace.push_back(jumper()->getPositionX());
            trace.push_back(worldX(sky()->getNextCloud()));
        }
        return trace;
    };
    const auto first = play();
    const auto second = play();
    EXPECT_EQ(first, second);
}

TEST_F(JumpCloudFlow, AfterTheEndPausesResumesAndATapChangeNothingAndOneGameOverScreenComes) {
    start();
    leaveAtTheSide(true);
    ASSERT_EQ(gametest::effectCount(stage, "gl_hit"), 1);
    // The fall of about 500 takes about 0.5 s; then the switch is pending for 0.5 s, and the game is paused,
    // resumed and touched meanwhile.
    ASSERT_GT(gametest::stepUntil(stage, [] { return layer()->isOver(); }, 60), 0);
    ASSERT_TRUE(layer()->isOver());
    ASSERT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME);
    // As far as the figure's own state goes it may jump: only the end refuses the tap.
    layer()->getPowerNode()->setCanTouch(true);
    const int jumps = gametest::effectCount(stage, "gl_jump");
    gametest::expectEndStaysStopped(stage, [] { return score(); });
    EXPECT_EQ(gametest::effectCount(stage, "gl_jump"), jumps);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 1);
    EXPECT_EQ(gametest::effectCount(stage, "gl_hit") + gametest::effectCount(stage, "gl_crash"), 1);
}

TEST_F(JumpCloudFlow, AFingerDownAtThePauseAndLiftedDuringItLeavesNothingHeld) {
    start();
    freeze(cloud(0), 100);
    stage.touchDown(0, kW * 3 / 4, kH / 2);
    ASSERT_EQ(gametest::effectCount(stage, "gl_jump"), 1);
    gametest::pauseGame();
    stage.touchUp(0, kW * 3 / 4, kH / 2);
    gametest::resumeGame(stage);
    EXPECT_EQ(gametest::heldTouches(layer()), 0u);
    ASSERT_GT(gametest::stepUntil(stage, [] { return !jumper()->getJumping(); }, 90), 0);
    ASSERT_FALSE(jumper()->getJumping());
    jump(false);
    EXPECT_EQ(gametest::effectCount(stage, "gl_jump"), 2);
}

TEST_F(JumpCloudFlow, ATouchHeldThroughAPauseIsNotHeldAfterTheResume) {
    start();
    freeze(cloud(0), 100);
    stage.touchDown(0, kW * 3 / 4, kH / 2);
    ASSERT_EQ(gametest::effectCount(stage, "gl_jump"), 1);
    gametest::pauseAndResume(stage);
    EXPECT_EQ(gametest::heldTouches(layer()), 0u);
    stage.touchMove(0, kW / 4, kH / 2);
    stage.touchUp(0, kW / 4, kH / 2);
    // The jump goes on, lands back on the ground, and the next tap is heard once.
    gametest::stepUntil(stage, [] { return !jumper()->getJumping(); }, 90);
    ASSERT_FALSE(jumper()->getJumping());
    EXPECT_EQ(gametest::effectCount(stage, "gl_jump"), 1);
    jump(false);
    EXPECT_EQ(gametest::effectCount(stage, "gl_jump"), 2);
    EXPECT_TRUE(jumper()->isFlippedX());
}

}  // namespace
