// The dodge ball game in the scene flow: a whole game from its start to the game-over screen with its
// record, the level chain from the game-over screen of position 8 through the ready screen of position 9
// into this game, and the same scripted game played twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DodgeBallTestSupport.h"
#include "GameTest.h"
#include "UserData.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "platform/CommunitySdk.h"
#include "scene/GameOverLayer.h"

using namespace dodgetest;

namespace {

constexpr int kSecond = 60;

// The value 1 for every draw: whatever the scene flow and the screens draw for themselves, every ball
// comes from the left with the smallest hops (k = 0.5: 270 wide, 502 high, landing at x = 132, 402, 672 ...).
std::vector<long> sameDrawEverywhere() { return std::vector<long>(600, 1L); }

}  // namespace

TEST_F(DodgeBallGame, AWholeGameFromItsStartToTheGameOverScreenStoresItsTime) {
    engine::random::script(sameDrawEverywhere());
    GlobalData::getInstance()->m_curPosition = kPosition;
    const std::size_t audioBefore = stage.audio().size();
    SceneManager::getInstance()->gotoScene(SCENE_GAME, kPosition);
    stage.step(1);
    ASSERT_NE(stage.find<DodgeBallGameLayer>(), nullptr);
    EXPECT_TRUE(UserData::getInstance()->getGameSigned(kPosition));

    // Standing in the middle, the figure is jumped over by every such ball.
    stage.tap(kW * 0.75f, kH / 2);
    ASSERT_EQ(ballCount(), 1);
    EXPECT_FLOAT_EQ(ball(0)->getHopFactor(), 0.5f);
    EXPECT_TRUE(ball(0)->isTravellingRight());
    int frames = 0;
    for (; frames < 10 * kSecond + 30; ++frames) stage.step(1);
    ASSERT_FALSE(layer()->isGameover());
    EXPECT_LE(ballCount(), DodgeBallGameLayer::kMaxBalls);

    // To the left wall, then back right to where the balls land at x = 402.
    stage.touchDown(0, 100, kH / 2);
    for (int i = 0; i < 30 && !layer()->isGameover(); ++i, ++frames) stage.step(1);
    stage.touchUp(0, 100, kH / 2);
    if (!layer()->isGameover()) {
        stage.touchDown(1, kW - 100, kH / 2);
        for (int i = 0; i < 19 && !layer()->isGameover(); ++i, ++frames) stage.step(1);
        stage.touchUp(1, kW - 100, kH / 2);
    }
    const int more = layer()->isGameover() ? 0 : stepUntilOver(5 * kSecond);
    ASSERT_GE(more, 0);
    frames += more;
    ASSERT_TRUE(layer()->isGameover());
    EXPECT_EQ(countEffects(stage, "gl_hit.mp3"), 1);
    const int duration = layer()->getTimeLabel()->getDuration();
    EXPECT_NEAR(duration, frames * 1000.0 / 60, 17);
    const std::string result = GlobalData::getInstance()->m_lastTime;
    EXPECT_EQ(result, layer()->getTimeLabel()->getTimeString());

    stage.step(kSecond + 2);
    ASSERT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    GameOverLayer* screen = stage.find<GameOverLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getScoreLabel()->getString(), result);
    EXPECT_EQ(UserData::getInstance()->getBestTime(kPosition), result);
    // Thresholds 10, 20, 40, 80 and 160 seconds.
    ASSERT_GE(duration, 10000);
    ASSERT_LT(duration, 20000);
    EXPECT_EQ(UserData::getInstance()->getStartNumber(kPosition), 1);

    // The landings' kicks, the one hit, kicks of the balls hopping on through the last second, then the
    // game-over screen's new record.
    const std::vector<std::string> effects = effectsSince(stage, audioBefore);
    ASSERT_GE(effects.size(), 3u);
    std::size_t hit = 0;
    while (hit < effects.size() && effects[hit] == "gl_kick.mp3") ++hit;
    ASSERT_LT(hit, effects.size());
    EXPECT_GT(hit, 10u);
    EXPECT_EQ(effects[hit], "gl_hit.mp3");
    EXPECT_EQ(effects.back(), "gl_newrecord.mp3");
    for (std::size_t i = hit + 1; i + 1 < effects.size(); ++i) EXPECT_EQ(effects[i], "gl_kick.mp3") << i;
    const auto reports = platform::CommunitySdk::getInstance().reports();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().leaderboardId, "zibbet03");
}

namespace {

// A window taller than 16:9, where the game's fixed width (1080 x 2160) and the screens' fixed height
// (960 x 1920) give different design sizes.
class DodgeBallChain : public ::testing::Test {
protected:
    testkit::Stage stage{testkit::Stage::Options{.width = 1080, .height = 2160}};

    void SetUp() override { stage.launch(); }

    static engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }
};

}  // namespace

TEST_F(DodgeBallChain, TheOfferAfterPositionEightAtTheFrontierLeadsThroughTheReadyScreenIntoThisGame) {
    engine::random::script(sameDrawEverywhere());
    // One star so far at position 8 (thresholds 3, 6, ...); this result brings the second.
    gametest::playOnThroughTheChain(stage, 8, 3, 6, kPosition);
    ASSERT_FALSE(HasFatalFailure());
    DodgeBallGameLayer* game = stage.find<DodgeBallGameLayer>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game, DodgeBallGameLayer::shareDodgeBallGameLayer());
    // The game plays at the fixed width: the arena lies (2160 - 1080) / 2 from the top and the bottom.
    EXPECT_FLOAT_EQ(window().width, 1080);
    EXPECT_FLOAT_EQ(window().height, 2160);
    EXPECT_FLOAT_EQ(game->getRunner()->getPositionY(), 540);
    EXPECT_FLOAT_EQ(game->getTimeLabel()->getPositionY(), 2160 - 90);
    EXPECT_TRUE(GuideNode::s_showing);
    EXPECT_EQ(game->getBallContainer()->getChildrenCount(), 0u);
}

namespace {

// Balls of four kinds in turn, from both sides.
std::vector<long> mixedBalls() {
    std::vector<BallDraw> balls;
    for (int i = 0; i < 30; ++i) {
        balls.push_back({0.25f, true});
        balls.push_back({0.75f, false});
        balls.push_back({0.5f, true});
        balls.push_back({0.0f, false});
    }
    return ballDraws(balls);
}

}  // namespace

class DodgeBallReplay : public DodgeBallGame {
protected:
    // One scripted game with a fixed pattern of one and two fingers; the state every quarter second.
    std::string playOnce() {
        start(mixedBalls());
        std::string trace;
        stage.tap(kW * 0.75f, kH / 2);
        for (int frame = 1; frame <= 40 * kSecond && !layer()->isGameover(); ++frame) {
            switch (frame % 120) {
                case 10: stage.touchDown(0, kW - 100, kH / 2); break;
                case 30: stage.touchUp(0, kW - 100, kH / 2); break;
                case 50: stage.touchDown(1, kW - 100, kH / 2); break;
                case 60: stage.touchDown(2, 200, kH / 2); break;
                case 70: stage.touchUp(1, kW - 100, kH / 2); break;
                case 75: stage.touchUp(2, 200, kH / 2); break;
                case 90: stage.touchDown(3, kW - 10, kH / 2); break;
                case 99: stage.touchUp(3, kW - 10, kH / 2); break;
                default: break;
            }
            stage.step(1);
            if (frame % 15 != 0) continue;
            trace += engine::formatString("%d runner %.3f balls %zu", frame, runner()->getPositionX(),
                                          balls()->getChildrenCount());
            for (engine::Node* child : balls()->getChildren()) {
                trace += engine::formatString(" (%.3f %.3f)", child->getPositionX(), child->getPositionY());
            }
            trace += '\n';
        }
        const bool over = layer()->isGameover();
        trace += over ? "over " + GlobalData::getInstance()->m_lastTime : std::string("still playing");
        // Fingers still down at the end would be down at the start of the next game.
        for (int id = 0; id < 4; ++id) stage.touchUp(id, kW / 2, kH / 2);
        stage.step(kSecond + 2);
        return trace;
    }
};

TEST_F(DodgeBallReplay, TheSameScriptedGameTwiceEndsTheSame) {
    const std::string first = playOnce();
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    const std::string second = playOnce();
    EXPECT_EQ(first, second);
    EXPECT_NE(first.find("over "), std::string::npos);
}

TEST_F(DodgeBallGame, ARunOfAnHourOrMoreBeatsABestTimeOfUnderAnHour) {
    UserData::getInstance()->setBestTime(kPosition, "59:59:99");
    start(sameBalls(4, {0.0f, true}));
    stage.tap(kW * 0.75f, kH / 2);
    // An hour goes by on the clock between two frames.
    stage.clock().advanceMillis(3'600'000);
    DBBall* first = ball(0);
    first->stopAllActions();
    first->setPosition(runner()->getPosition());
    ASSERT_EQ(stepUntilOver(2), 2);
    const std::string result = GlobalData::getInstance()->m_lastTime;
    EXPECT_EQ(result, "01:00:00:03");

    stage.step(kSecond + 2);
    ASSERT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    EXPECT_EQ(UserData::getInstance()->getBestTime(kPosition), result);
    EXPECT_EQ(UserData::getInstance()->getStartNumber(kPosition), 5);
}
