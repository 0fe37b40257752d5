// The jump ball game in the scene flow: a whole game from its start at menu position 17 to the game-over
// screen with its record stored, and the same scripted game played twice.
#include <string>
#include <tuple>
#include <vector>

#include "JumpBallTestSupport.h"
#include "UserData.h"
#include "scene/GameOverLayer.h"
#include "scene/GuideNode.h"

using namespace jumpballtest;

TEST_F(JumpBallGame, AWholeGameFromItsStartToTheGameOverScreenStoresItsRecord) {
    // The scene flow draws twice for itself in the first game of a run (the banner, then the tune).
    std::vector<Cloud> clouds = sameClouds(200, {0.0, false});
    clouds[0] = {0.5, true};
    std::vector<long> draws = {0, 0};
    const std::vector<long> cloudPart = cloudDraws(clouds);
    draws.insert(draws.end(), cloudPart.begin(), cloudPart.end());
    engine::random::script(draws);
    GlobalData::getInstance()->m_curPosition = kPosition;
    SceneManager::getInstance()->gotoScene(SCENE_GAME, kPosition);
    stage.step(1);
    ASSERT_NE(stage.find<JumpBallGameLayer>(), nullptr);
    EXPECT_EQ(stage.find<JumpBallGameLayer>(), layer());
    EXPECT_TRUE(UserData::getInstance()->getGameSigned(kPosition));
    EXPECT_NEAR(cloud(0)->getPositionX(), 540 + 150.0 / 60, 0.01);
    EXPECT_NEAR(cloud(1)->getPositionX(), 150 - 150.0 / 60, 0.01);

    stage.tap(541, 960);
    ASSERT_GT(stepUntil([] { return layer()->isOver(); }, 400), 0);
    const int result = score();
    EXPECT_GT(result, 0);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, result);
    // The switch comes 0.5 s after the end.
    stage.step(25);
    ASSERT_GT(stepUntil([] { return SceneManager::getInstance()->getSceneType() == SCENE_GAME_OVER; }, 30), 0);
    stage.step(1);
    GameOverLayer* screen = stage.find<GameOverLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getScoreLabel()->getString(), std::to_string(result));
    EXPECT_EQ(UserData::getInstance()->getMaxScore(kPosition), result);
}

TEST_F(JumpBallGame, TheSameScriptedGamePlayedTwiceEndsTheSameWay) {
    using Trace = std::vector<std::tuple<float, float, float, int, bool>>;
    auto play = [this] {
        start(Cloud{0.5, true});
        const std::size_t soundsBefore = effects(stage).size();
        Trace trace;
        const std::vector<int> taps = {0, 40, 90};
        for (int frame = 0; frame < 600 && !layer()->isOver(); ++frame) {
            for (int t : taps) {
                if (t == frame) stage.tap(541 + static_cast<float>(frame), 960);
            }
            stage.step(1);
            trace.emplace_back(figure()->getPositionX(), figure()->getPositionY(),
                               layer()->getWorldNode()->getPositionY(), score(), layer()->getTouchBall());
        }
        std::vector<std::string> sounds = effects(stage);
        sounds.erase(sounds.begin(), sounds.begin() + static_cast<long>(soundsBefore));
        return std::make_tuple(trace, sounds, GlobalData::getInstance()->m_lastScore);
    };
    const auto first = play();
    const auto second = play();
    EXPECT_GT(std::get<2>(first), 0);
    EXPECT_EQ(first, second);
}
