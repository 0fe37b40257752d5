// The orbit hero game in the scene flow: a whole game from its start to the game-over screen with its
// record, the same scripted game twice, and pausing and resuming before and after the end.
#include "OrbitHeroTestSupport.h"
#include "UserData.h"
#include "engine/Label.h"
#include "scene/GameLayerBase.h"
#include "scene/GameOverLayer.h"
#include "scene/PauseLayer.h"

using namespace orbittest;

namespace {

// Every draw 1: intervals of about 1 s, good, good, good, then a forced bad item, all at the slowest speed.
std::vector<long> slowDraws() { return std::vector<long>(600, 1); }

struct GameEnd {
    int frames = 0;
    int score = 0;
    int lastScore = 0;
    engine::Vec2 runner;
    std::vector<engine::Vec2> items;
    std::vector<std::string> sounds;
};

}  // namespace

class OrbitHeroFlow : public OrbitHeroGame {
protected:
    // Taps three times in the first lap (out to 520) and once early in the second, so that the figure
    // meets the first item at the bottom of the orbit after about 3 s; then lets it spiral in.
    GameEnd play() {
        const std::size_t soundsBefore = effects(stage).size();
        openAndStart(slowDraws());
        GameEnd end;
        for (; end.frames < 1500 && !layer()->isStopped(); ++end.frames) {
            if (end.frames == 10 || end.frames == 20 || end.frames == 30 || end.frames == 130) tap();
            stage.step(1);
        }
        end.score = score();
        end.runner = runner()->getPosition();
        for (OHItem* item : items()) end.items.push_back(item->getPosition());
        // The game's own sounds, up to the switch to the game-over screen.
        stepUntil([this] { return !runner()->isRunning(); }, 60);
        const std::vector<std::string> sounds = effects(stage);
        end.sounds.assign(sounds.begin() + static_cast<std::ptrdiff_t>(soundsBefore), sounds.end());
        end.lastScore = GlobalData::getInstance()->m_lastScore;
        stepUntil([] { return SceneManager::getInstance()->getSceneType() == SCENE_GAME_OVER; }, 60);
        stage.step(1);
        return end;
    }
};

TEST_F(OrbitHeroFlow, AWholeGameFromItsStartToTheGameOverScreenStoresItsRecord) {
    const GameEnd end = play();
    EXPECT_TRUE(UserData::getInstance()->getGameSigned(kPosition));
    // The first item met at the bottom scores; the figure is swallowed 12 s after the start (lap starts
    // 520, 420, 320, 220, 120, then 20).
    EXPECT_EQ(end.score, 1);
    EXPECT_EQ(end.frames, 720);
    EXPECT_EQ(end.sounds, (std::vector<std::string>{"gl_kick.mp3", "gl_kick.mp3", "gl_kick.mp3", "gl_kick.mp3",
                                              "gl_score.mp3", "cc_gather.mp3"}));
    EXPECT_EQ(end.lastScore, 1);

    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    GameOverLayer* screen = stage.find<GameOverLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getScoreLabel()->getString(), "1");
    EXPECT_EQ(UserData::getInstance()->getMaxScore(kPosition), 1);
    EXPECT_EQ(effects(stage).back(), "gl_newrecord.mp3");
    // Below the first threshold of 5 points.
    EXPECT_EQ(UserData::getInstance()->getStartNumber(kPosition), 0);
}

TEST_F(OrbitHeroFlow, TheSameScriptedGameEndsTheSameWayTwice) {
    const GameEnd first = play();
    const GameEnd second = play();
    EXPECT_GE(first.items.size(), 5u);
    EXPECT_EQ(first.frames, second.frames);
    EXPECT_EQ(first.score, second.score);
    EXPECT_EQ(first.lastScore, second.lastScore);
    EXPECT_EQ(first.runner, second.runner);
    EXPECT_EQ(first.items, second.items);
    EXPECT_EQ(first.sounds, second.sounds);
}

TEST_F(OrbitHeroGame, APauseDuringTheGameHoldsEverythingAndTheResumeGivesTheTapsBack) {
    openAndStart(std::vector<long>(400, 1));
    stage.step(20);
    const engine::Vec2 where = runner()->getPosition();
    GameLayerBase::pauseGame();
    stage.step(60);
    EXPECT_EQ(runner()->getPosition(), where);
    PauseLayer::resumeGame();
    stage.find<PauseLayer>()->removeFromParent();
    stage.step(1);
    EXPECT_NE(runner()->getPosition(), where);
    tap();
    EXPECT_EQ(effects(stage), std::vector<std::string>{"gl_kick.mp3"});
}

TEST_F(OrbitHeroGame, AResumeAfterTheEndLeavesTheGameFrozenAndWithoutTaps) {
    openAndStart(std::vector<long>(400, 1));
    stage.step(40);
    placeItem(OHItem::TYPE_BAD, runner()->getPosition());
    stage.step(1);
    ASSERT_TRUE(layer()->isStopped());

    // Paused during the fall: the figure still falls after the resume, and the end still comes.
    GameLayerBase::pauseGame();
    stage.step(10);
    PauseLayer::resumeGame();
    stage.find<PauseLayer>()->removeFromParent();
    EXPECT_FALSE(layer()->getItemContainer()->isRunning());
    EXPECT_TRUE(runner()->isRunning());
    ASSERT_GT(stepUntil([this] { return !runner()->isRunning(); }, 40), 0);

    // Paused in the wait for the game-over screen.
    GameLayerBase::pauseGame();
    stage.step(10);
    PauseLayer::resumeGame();
    stage.find<PauseLayer>()->removeFromParent();
    EXPECT_FALSE(layer()->getItemContainer()->isRunning());
    EXPECT_FALSE(runner()->isRunning());
    tap();
    stage.back();
    EXPECT_EQ(stage.find<PauseLayer>(), nullptr);
    EXPECT_EQ(effects(stage), std::vector<std::string>{"gl_hit.mp3"});
    stage.step(31);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
}
