// The two walkers game in the scene flow: a whole game from its start to the game-over screen with its
// record stored, and a scripted game played twice to the same end.
#include <gtest/gtest.h>

#include <vector>

#include "DoubleManTestSupport.h"
#include "UserData.h"
#include "engine/Scheduler.h"
#include "scene/GameOverLayer.h"

using namespace dmtest;

TEST_F(DoubleManGame, AWholeGameFromItsStartToTheGameOverScreenStoresItsRecord) {
    // Even draws for the scene flow's own and the set-up's (all rice), then odd ones for the recycled
    // items (rice again).
    engine::random::script(std::vector<long>(40, 2 * kSetUpRice));
    GlobalData::getInstance()->m_curPosition = kPosition;
    SceneManager::getInstance()->gotoScene(SCENE_GAME, kPosition);
    engine::random::script(std::vector<long>(400, kRecycleRice));
    stage.step(1);
    ASSERT_NE(stage.find<DoubleManGameLayer>(), nullptr);
    EXPECT_TRUE(UserData::getInstance()->getGameSigned(kPosition));
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getVisibleSize().height, kH);
    for (int index : {1, 2}) {
        for (int i = 0; i < 8; ++i) EXPECT_EQ(road(index)->getItem(i)->getItemType(), DMItem::ITEM_RICE);
    }

    startRoads();
    playTo(12);
    ASSERT_EQ(score(), 12);
    // The player stops: the next rice in the other lane goes by.
    for (int i = 0; i < 300 && !layer()->isGameOver(); ++i) stage.step(1);
    ASSERT_TRUE(layer()->isGameOver());
    const int result = score();
    EXPECT_GE(result, 12);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, result);
    EXPECT_EQ(effects(stage).back(), "gl_kick.mp3");

    stage.runFor(1.1f);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    GameOverLayer* screen = stage.find<GameOverLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getScoreLabel()->getString(), std::to_string(result));
    EXPECT_EQ(UserData::getInstance()->getMaxScore(kPosition), result);
    // Ten points give the first of the five stars (10, 20, 40, 80, 160).
    EXPECT_EQ(UserData::getInstance()->getStartNumber(kPosition), 1);
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getScheduler()->getTimeScale(), 1);
}

namespace {

struct Outcome {
    int score = 0;
    int frames = 0;
    std::vector<float> positions;
    float timeScale = 0;
    std::vector<std::string> sounds;
};

}  // namespace

TEST_F(DoubleManGame, ALaterScriptedRunRepeatsTheSameGame) {
    // Mixed items: rice and poop from a fixed pattern, and a player who dodges poop and eats rice until
    // a fixed frame, then lets the game end.
    std::vector<long> draws;
    for (int i = 0; i < 16; ++i) draws.push_back((i * 7 + 3) % 5 == 0 ? kSetUpPoop : kSetUpRice);
    for (int i = 0; i < 300; ++i) draws.push_back((i * 5 + 1) % 4 == 0 ? kRecyclePoop : kRecycleRice);

    auto run = [&] {
        Outcome outcome;
        const std::size_t soundsBefore = stage.audio().size();
        start(draws);
        startRoads();
        for (int frame = 0; frame < 600 && !layer()->isGameOver(); ++frame) playFrame();
        while (!layer()->isGameOver() && outcome.frames < 600) {
            stage.step(1);
            ++outcome.frames;
        }
        outcome.score = score();
        outcome.timeScale = engine::Director::getInstance()->getScheduler()->getTimeScale();
        for (int index : {1, 2}) {
            outcome.positions.push_back(walker(index)->getPosition().x);
            outcome.positions.push_back(road(index)->getItemContainer()->getPosition().y);
            for (int i = 0; i < 8; ++i) outcome.positions.push_back(road(index)->getItem(i)->getPosition().y);
        }
        // The game's own sounds, up to the switch to the game-over screen.
        for (std::size_t i = soundsBefore; i < stage.audio().size(); ++i) {
            if (stage.audio()[i].op == "playEffect") outcome.sounds.push_back(stage.audio()[i].file);
        }
        stage.runFor(1.2f);
        EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
        return outcome;
    };
    const Outcome first = run();
    const Outcome second = run();
    EXPECT_GT(first.score, 0);
    EXPECT_EQ(first.score, second.score);
    EXPECT_EQ(first.frames, second.frames);
    EXPECT_EQ(first.positions, second.positions);
    EXPECT_EQ(first.timeScale, second.timeScale);
    EXPECT_EQ(first.sounds, second.sounds);
}
