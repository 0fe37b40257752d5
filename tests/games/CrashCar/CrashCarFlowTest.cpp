// The crash car game in the scene flow: a whole game from its start to the game-over screen with its record,
// and the same scripted game played twice.
#include <gtest/gtest.h>

#include "CrashCarTestSupport.h"
#include "UserData.h"
#include "scene/GameOverLayer.h"
#include "scene/PauseLayer.h"

using namespace crashtest;

namespace {

struct Outcome {
    int score = 0;
    int level = 0;
    int entries = 0;
    int crashFrame = 0;
    float timeScale = 0;
    engine::Vec2 player;
    std::array<engine::Vec2, 3> enemies;

    bool operator==(const Outcome&) const = default;
};

}  // namespace

class CrashCarFlow : public CrashCarGame {
protected:
    // Inner lane for a while (the convoy passes and scores), then back out until a crash.
    Outcome play() {
        start();
        tap();
        stage.step(400);
        tap();
        Outcome outcome;
        while (!game()->isGameOver() && outcome.crashFrame < 2000) {
            stage.step(1);
            ++outcome.crashFrame;
        }
        outcome.score = score();
        outcome.level = game()->getLevel();
        outcome.entries = game()->getEntryCount();
        outcome.timeScale = timeScale();
        outcome.player = player()->getPosition();
        for (int i = 0; i < 3; ++i) outcome.enemies[static_cast<std::size_t>(i)] = enemy(i)->getPosition();
        return outcome;
    }
};

TEST_F(CrashCarFlow, AWholeGameEndsOnTheGameOverScreenWithItsRecord) {
    const Outcome outcome = play();
    ASSERT_TRUE(game()->isGameOver());
    ASSERT_GT(outcome.score, 0);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 0) << "the result is stored after the fall";
    // The fall takes 0.5 s, then the result is stored; 0.5 s later the game-over screen comes.
    stage.step(30);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, outcome.score);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME);
    // Scaled time: the time scale the game reached still holds.
    const int remaining = static_cast<int>(std::ceil(0.5f * 60 / outcome.timeScale)) + 2;
    stage.step(remaining);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    ASSERT_NE(stage.find<GameOverLayer>(), nullptr);
    EXPECT_EQ(UserData::getInstance()->getMaxScore(kPosition), outcome.score);
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(CrashCarFlow, TheSameScriptedGameComesOutTheSameTwice) {
    const Outcome first = play();
    const Outcome second = play();
    EXPECT_EQ(first, second);
    EXPECT_GT(first.score, 0);
}

TEST_F(CrashCarFlow, APauseDuringTheFallNeitherRestartsTheRunnersNorEndsTheGameTwice) {
    start();
    int frames = 0;
    while (!game()->isGameOver() && frames < 200) {
        stage.step(1);
        ++frames;
    }
    ASSERT_TRUE(game()->isGameOver());
    stage.step(5);
    GameLayerBase::pauseGame();
    stage.step(60);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME);
    PauseLayer::resumeGame();
    const engine::Vec2 where = enemy(0)->getPosition();
    tap();
    stage.step(5);
    EXPECT_EQ(enemy(0)->getPosition(), where);
    EXPECT_EQ(effects(stage), (std::vector<std::string>{"gl_hit.mp3"}));
    stage.step(70);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 0);
}
