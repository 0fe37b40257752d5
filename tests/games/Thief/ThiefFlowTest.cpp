// The thief runner in the scene flow: a whole game from its start at menu position 15 to the game-over
// screen with its record stored, and the same scripted game played twice.
#include <string>
#include <tuple>
#include <vector>

#include "ThiefTestSupport.h"
#include "UserData.h"
#include "scene/GameOverLayer.h"
#include "scene/GuideNode.h"

using namespace thieftest;

TEST_F(ThiefGame, AWholeGameFromItsStartToTheGameOverScreenStoresItsRecord) {
    // The scene flow draws twice for itself in the first game of a run (the banner, then the tune); the
    // openings then alternate low and middle.
    std::vector<long> draws = {0, 0};
    const std::vector<long> openings = alternatingDraws(40);
    draws.insert(draws.end(), openings.begin(), openings.end());
    engine::random::script(draws);
    GlobalData::getInstance()->m_curPosition = kPosition;
    SceneManager::getInstance()->gotoScene(SCENE_GAME, kPosition);
    stage.step(1);
    ASSERT_NE(stage.find<ThiefGameLayer>(), nullptr);
    EXPECT_EQ(stage.find<ThiefGameLayer>(), layer());
    EXPECT_TRUE(UserData::getInstance()->getGameSigned(kPosition));
    EXPECT_TRUE(GuideNode::s_showing);
    for (int i = 1; i < 8; ++i) EXPECT_FLOAT_EQ(stageNode(i)->getCenterY(), i % 2 == 1 ? kLowCentre : kMidCentre);

    tap();
    stage.step(87);
    tap();
    ASSERT_GT(stepUntil([] { return score() == 1; }, 60), 0);
    ASSERT_GT(stepUntil([] { return layer()->isGameEnded(); }, 240), 0);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 1);

    // The switch is asked for in the next frame and takes effect in the one after.
    stage.step(2);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    GameOverLayer* screen = stage.find<GameOverLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getScoreLabel()->getString(), "1");
    EXPECT_EQ(UserData::getInstance()->getMaxScore(kPosition), 1);
    // Below the first threshold of 5 points.
    EXPECT_EQ(UserData::getInstance()->getStartNumber(kPosition), 0);
}

TEST_F(ThiefGame, TheSameScriptedGamePlayedTwiceEndsTheSameWay) {
    using Trace = std::vector<std::tuple<float, float, float, int, bool>>;
    auto play = [this] {
        start();
        const std::size_t soundsBefore = effects(stage).size();
        Trace trace;
        const std::vector<int> taps = {0, 87, 131};
        for (int frame = 0; frame < 400 && !layer()->isGameEnded(); ++frame) {
            for (int t : taps) {
                if (t == frame) tap();
            }
            stage.step(1);
            trace.emplace_back(group()->getPositionX(), role()->getPositionY(), role()->getRotation(), score(),
                               role()->getJumping());
        }
        std::vector<std::string> sounds = effects(stage);
        sounds.erase(sounds.begin(), sounds.begin() + static_cast<long>(soundsBefore));
        return std::make_tuple(trace, sounds, GlobalData::getInstance()->m_lastScore);
    };
    const auto first = play();
    const auto second = play();
    EXPECT_EQ(std::get<2>(first), 1);
    EXPECT_GT(std::get<0>(first).size(), 200u);
    EXPECT_EQ(first, second);
}
