// The spin game in the scene flow: a whole game of flights from circle to circle from gotoScene to the
// game-over screen, which shows no score and keeps the stored best, and an ended or paused game that a
// resume does not revive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SpinTestSupport.h"
#include "UserData.h"
#include "scene/GameOverLayer.h"

using namespace spintest;

namespace {

// Circles of all sizes, spread over the width.
std::vector<long> spreadCircles() {
    std::vector<long> all;
    for (int i = 0; i < 400; ++i) all.push_back(uniformDraw(std::fmod(0.37 * i, 1.0)));
    return all;
}

class SpinFlow : public SpinGame {
protected:
    void SetUp() override {
        SpinGame::SetUp();
        SceneManager::getInstance()->setSceneLayer(SCENE_GAME_OVER, [this]() -> engine::Layer* {
            ++m_gameOverScreens;
            return GameOverLayer::create();
        });
    }
    void TearDown() override {
        SceneManager::getInstance()->setSceneLayer(SCENE_GAME_OVER,
                                                   []() -> engine::Layer* { return GameOverLayer::create(); });
    }

    // The closest a flight along the runner's tangent now would pass to the circle's centre, or a large
    // number when the circle is behind it.
    static float passing(const SPCircleSprite* c) {
        const float a = angleOn(layer()->getCurCircle()) - kPi / 2;
        const engine::Vec2 d(std::cos(a), std::sin(a));
        const engine::Vec2 v = c->getWorldPosition() - runner()->getWorldPosition();
        const float along = v.x * d.x + v.y * d.y;
        if (along <= 0) return 1e9f;
        return std::fabs(v.x * d.y - v.y * d.x);
    }
    static float direction() { return angleOn(layer()->getCurCircle()) - kPi / 2; }

    // Waits until a flight would come well within another circle's reach, taps and lets it catch the
    // runner; false when no chance came within 10 s or the runner was not caught.
    bool hop() {
        SPCircleSprite* from = layer()->getCurCircle();
        for (int frame = 0; frame < 600; ++frame) {
            for (int i = 0; i < SPCircleGroup::kCircleCount; ++i) {
                SPCircleSprite* c = circle(i);
                if (c == from || passing(c) > c->getRadius() + kOffset - 30) continue;
                tap();
                for (int f = 0; f < 300 && runner()->getJumping() && !layer()->isOver(); ++f) stage.step(1);
                return !runner()->getJumping() && layer()->getCurCircle() != from;
            }
            stage.step(1);
        }
        return false;
    }

    // Waits until a flight downwards would pass clear of every circle and taps.
    void leave() {
        for (int frame = 0; frame < 600; ++frame) {
            bool clear = std::sin(direction()) < -0.5f;
            for (int i = 0; clear && i < SPCircleGroup::kCircleCount; ++i) {
                clear = passing(circle(i)) > circle(i)->getRadius() + kOffset + 30;
            }
            if (clear) {
                tap();
                return;
            }
            stage.step(1);
        }
        FAIL() << "no way out came";
    }

    int m_gameOverScreens = 0;
};

TEST_F(SpinFlow, AWholeGameOfHopsEndsOnTheGameOverScreenWithoutAScore) {
    UserData* records = UserData::getInstance();
    records->setMaxScore(kPosition, 5);
    // The result of a game played before must not be taken for this one's.
    GlobalData::getInstance()->m_lastScore = 57;
    start(spreadCircles());
    ASSERT_NE(stage.find<SpinGameLayer>(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getVisibleSize().width, kW);

    float highest = runner()->getPositionY();
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(hop()) << "hop " << i;
        ASSERT_FALSE(layer()->isOver());
        highest = std::max(highest, runner()->getPositionY());
        ASSERT_LE(runner()->getWorldPosition().y, kCameraLine + 1e-2f);
    }
    EXPECT_GT(highest, 2000);
    leave();
    for (int f = 0; f < 600 && SceneManager::getInstance()->getSceneType() == SCENE_GAME; ++f) stage.step(1);
    stage.step(2);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    EXPECT_EQ(m_gameOverScreens, 1);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 0);
    GameOverLayer* screen = stage.find<GameOverLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getScoreLabel()->getString(), "0");
    EXPECT_EQ(records->getMaxScore(kPosition), 5);
}

TEST_F(SpinFlow, AResumeAfterTheEndRevivesNothingAndTheScreenSwitchesOnce) {
    start();
    tap();
    gametest::stepUntil(stage, [] { return layer()->isOver(); }, 300);
    ASSERT_TRUE(layer()->isOver());
    // The switch to the game-over screen waits for the next frame, so the pauses come without one between.
    for (int pause = 0; pause < 3; ++pause) gametest::pauseAndResume(stage);
    const float rotation = runner()->getRotation();
    const float top = group()->getLastCircle()->getPositionY();
    tap();
    EXPECT_EQ(runner()->getRotation(), rotation);
    EXPECT_EQ(group()->getLastCircle()->getPositionY(), top);
    stage.step(3);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    stage.step(10);
    EXPECT_EQ(m_gameOverScreens, 1);
}

TEST_F(SpinFlow, ATouchHeldThroughAPauseIsNotHeldAfterTheResumeAndTheNextTapActsOnce) {
    start();
    stage.touchDown(0, kW / 2, kH / 2);
    ASSERT_TRUE(runner()->getJumping());
    const float top = circle(0)->getPositionY();
    gametest::pauseAndResume(stage);
    EXPECT_EQ(gametest::heldTouches(layer()), 0u);
    stage.touchUp(0, kW / 2, kH / 2);
    stage.step(1);
    EXPECT_EQ(circle(0)->getPositionY(), top);
    // One tap after the resume places the circle left behind once more, not twice.
    tap();
    EXPECT_FLOAT_EQ(circle(0)->getPositionY(), top + 750);
    EXPECT_EQ(group()->getLastCircle(), circle(0));
}

TEST_F(SpinFlow, AFingerDownAtThePauseAndLiftedDuringItLeavesNothingHeld) {
    start();
    stage.touchDown(0, kW / 2, kH / 2);
    ASSERT_TRUE(runner()->getJumping());
    const float top = circle(0)->getPositionY();
    gametest::pauseGame();
    stage.touchUp(0, kW / 2, kH / 2);
    gametest::resumeGame(stage);
    EXPECT_EQ(gametest::heldTouches(layer()), 0u);
    stage.step(1);
    EXPECT_EQ(circle(0)->getPositionY(), top);
    tap();
    EXPECT_FLOAT_EQ(circle(0)->getPositionY(), top + 750);
}

}  // namespace
