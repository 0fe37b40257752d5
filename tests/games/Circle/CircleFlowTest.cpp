// The hoops game in the scene flow: a whole game to the game-over screen with its record, and determinism.
#include <gtest/gtest.h>

#include "CircleTestSupport.h"
#include "UserData.h"
#include "scene/GameOverLayer.h"

using namespace circletest;

namespace {

struct Outcome {
    int score;
    engine::Vec2 figure;
    engine::Vec2 hoop;
    float gameBaseX;
};

class CircleFlow : public CircleGame {
protected:
    // One point, then a jump under the next hoop; the state when the figure has fallen.
    Outcome playOneGame() {
        start(hoopDraws(0.5, 15, 0));
        holdAndJump(holdFrames(0.65));
        EXPECT_EQ(score(), 1);
        const engine::Vec2 offset = crossingOffset();
        holdAndJump(holdFrames(powerMissing(offset.x, offset.y)));
        const Outcome outcome{score(), figure()->getWorldPosition(), worldOf(currentHoop()),
                              layer()->getGameBase()->getPositionX()};
        return outcome;
    }
};

}  // namespace

TEST_F(CircleFlow, AWholeGameFromItsStartToTheGameOverScreenStoresItsRecord) {
    const Outcome outcome = playOneGame();
    EXPECT_EQ(outcome.score, 1);
    EXPECT_TRUE(layer()->isGameEnded());
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 1);
    stage.step(2);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    GameOverLayer* screen = stage.find<GameOverLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getScoreLabel()->getString(), "1");
    EXPECT_EQ(UserData::getInstance()->getMaxScore(kPosition), 1);
    // Below the first threshold of 5 points.
    EXPECT_EQ(UserData::getInstance()->getStartNumber(kPosition), 0);
}

TEST_F(CircleFlow, TheSameScriptedGamePlayedTwiceEndsTheSame) {
    const Outcome first = playOneGame();
    stage.step(2);
    const Outcome second = playOneGame();
    EXPECT_EQ(first.score, second.score);
    EXPECT_FLOAT_EQ(first.figure.x, second.figure.x);
    EXPECT_FLOAT_EQ(first.figure.y, second.figure.y);
    EXPECT_FLOAT_EQ(first.hoop.x, second.hoop.x);
    EXPECT_FLOAT_EQ(first.hoop.y, second.hoop.y);
    EXPECT_FLOAT_EQ(first.gameBaseX, second.gameBaseX);
}
