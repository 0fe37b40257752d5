// The one jump game in the scene flow: a whole game from its start to the game-over screen with its
// record stored, and the same seeded game played twice.
#include <gtest/gtest.h>

#include "OneJumpTestSupport.h"
#include "UserData.h"
#include "scene/GameOverLayer.h"

using namespace onejumptest;

namespace {

constexpr int kTargetScore = 9;

struct Outcome {
    int score = 0;
    int frames = 0;
    float upperMover = 0;
    float lowerMover = 0;
};

}  // namespace

class OneJumpFlow : public OneJumpGame {
protected:
    // A seeded game: the player jumps every box until the score reaches the target, then stands still.
    // The seed is set before the scene flow's own draws, so only a first game of the process is this one.
    Outcome play() {
        engine::random::seed(20261227);
        return playSeeded();
    }

    Outcome playSeeded() {
        GlobalData::getInstance()->m_curPosition = kPosition;
        SceneManager::getInstance()->gotoScene(SCENE_GAME, kPosition);
        stage.step(1);
        EXPECT_NE(stage.find<OneJumpGameLayer>(), nullptr);
        Outcome outcome;
        if (!layer()) return outcome;
        stage.tap(kW / 2, kStripY);
        while (!layer()->isOver() && outcome.frames < 60 * 120) {
            if (score() < kTargetScore) {
                playFrame();
            } else {
                stage.step(1);
            }
            ++outcome.frames;
        }
        outcome.score = score();
        outcome.upperMover = upper()->getLine()->getMover()->getPositionX();
        outcome.lowerMover = lower()->getLine()->getMover()->getPositionX();
        return outcome;
    }
};

TEST_F(OneJumpFlow, AWholeGameFromItsStartToTheGameOverScreenStoresItsScore) {
    const Outcome outcome = play();
    ASSERT_TRUE(layer()->isOver());
    // Both lanes score, so the last jumps can lift it one past the target.
    EXPECT_GE(outcome.score, kTargetScore);
    EXPECT_LE(outcome.score, kTargetScore + 1);
    EXPECT_EQ(countEffects(stage, "gl_hit.mp3"), 1);
    EXPECT_EQ(countEffects(stage, "gl_score.mp3"), outcome.score);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, outcome.score);

    stage.step(40);
    ASSERT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    GameOverLayer* screen = stage.find<GameOverLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getScoreLabel()->getString(), std::to_string(outcome.score));
    EXPECT_EQ(UserData::getInstance()->getMaxScore(kPosition), outcome.score);
}

TEST_F(OneJumpFlow, TheSameSeededGameEndsTheSameWay) {
    // Seeded as the layer is built, past the scene flow's draws, which differ between the first game and later ones.
    SceneManager::getInstance()->setGameLayer(kGameType, []() -> engine::Layer* {
        engine::random::seed(7);
        return OneJumpGameLayer::create();
    });
    const Outcome first = playSeeded();
    stage.step(40);
    ASSERT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    const Outcome second = playSeeded();
    EXPECT_EQ(second.score, first.score);
    EXPECT_EQ(second.frames, first.frames);
    EXPECT_EQ(second.upperMover, first.upperMover);
    EXPECT_EQ(second.lowerMover, first.lowerMover);
}
