// The zig-zag road game in the scene flow: a whole game from its start at menu position 4 to the game-over
// screen with its record, and the same scripted game played twice giving the same end.
#include <gtest/gtest.h>

#include <random>

#include "CrazyRunTestSupport.h"
#include "UserData.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scheduler.h"
#include "platform/CommunitySdk.h"
#include "scene/GameOverLayer.h"

using namespace crazyruntest;

TEST_F(CrazyRunGame, AWholeGameFromItsStartToTheGameOverScreenStoresItsRecord) {
    // One value for every draw, the scene flow's included: the long right road without rice.
    engine::random::script(filler(20000));
    GlobalData::getInstance()->m_curPosition = kPosition;
    SceneManager::getInstance()->gotoScene(SCENE_GAME, kPosition);
    stage.step(1);
    ASSERT_NE(stage.find<CrazyRunGameLayer>(), nullptr);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME);
    EXPECT_TRUE(UserData::getInstance()->getGameSigned(kPosition));
    // The game keeps the design width: 1080 x 1920 on this window.
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getVisibleSize().width, kW);

    // Turning with the road past the first star (200 points), then walking straight on off the road.
    std::size_t mostSegments = 0;
    while (score() < 205) {
        pilotStep();
        mostSegments = std::max(mostSegments, layer()->getRoadGroup()->getChildrenCount());
        ASSERT_FALSE(layer()->isGameEnded()) << "after " << m_segment << " turns";
    }
    EXPECT_GT(m_road.size(), 40u);
    EXPECT_LE(mostSegments, 20u);
    EXPECT_GT(engine::Director::getInstance()->getScheduler()->getTimeScale(), 1.04f);
    ASSERT_TRUE(stepUntil([this] { return layer()->isGameEnded(); }, 120));
    const int finalScore = score();
    EXPECT_EQ(countEffect(stage, "gl_hit.mp3"), 1);
    EXPECT_EQ(countEffect(stage, "gl_kick.mp3"), static_cast<int>(m_segment));

    ASSERT_TRUE(stepUntil([] { return SceneManager::getInstance()->getSceneType() == SCENE_GAME_OVER; }, 40));
    stage.step(1);
    GameOverLayer* screen = stage.find<GameOverLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getScoreLabel()->getString(), std::to_string(finalScore));
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getScheduler()->getTimeScale(), 1.0f);
    UserData* records = UserData::getInstance();
    EXPECT_EQ(records->getMaxScore(kPosition), finalScore);
    // Thresholds 200, 400, ...
    EXPECT_EQ(records->getStartNumber(kPosition), 1);
    const auto reports = platform::CommunitySdk::getInstance().reports();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().score, finalScore);
    EXPECT_EQ(reports.back().leaderboardId, "zibbet26");
}

namespace {

struct RunEnd {
    int turns = 0;
    int frames = 0;
    int score = 0;
    int lastScore = 0;
    engine::Vec2 figureOnRoad;
    engine::Vec2 gameBase;
    std::size_t segments = 0;
    std::size_t children = 0;
    CRRoadPoint lastSegment;
    std::vector<std::string> sounds;
};

}  // namespace

TEST_F(CrazyRunGame, TheSameScriptedGameEndsTheSameWayTwice) {
    // A varied road: lengths, widths, turns both ways and now and then a rice.
    std::mt19937 generator(4);
    std::vector<long> draws(3000);
    for (long& draw : draws) draw = static_cast<long>(generator() & 0x7fffffff);

    auto play = [&] {
        const std::size_t soundsBefore = effects(stage).size();
        build(draws);
        RunEnd end;
        // Turns for about twelve seconds, then straight on to the end.
        for (; end.frames < 720 && !layer()->isGameEnded(); ++end.frames) end.turns = pilotStep();
        while (!layer()->isGameEnded() && end.frames < 2000) {
            stage.step(1);
            ++end.frames;
        }
        EXPECT_TRUE(layer()->isGameEnded());
        EXPECT_GT(engine::random::scriptRemaining(), 0u);
        end.score = score();
        end.lastScore = GlobalData::getInstance()->m_lastScore;
        end.figureOnRoad = onRoad();
        end.gameBase = layer()->getGameBase()->getPosition();
        end.segments = road().size();
        end.children = layer()->getRoadGroup()->getChildrenCount();
        end.lastSegment = static_cast<CRRoadNode*>(layer()->getRoadGroup()->getChildren().back())->getRoadPoint();
        const auto sounds = effects(stage);
        end.sounds.assign(sounds.begin() + static_cast<std::ptrdiff_t>(soundsBefore), sounds.end());
        stepUntil([] { return SceneManager::getInstance()->getSceneType() == SCENE_GAME_OVER; }, 40);
        stage.step(1);
        return end;
    };

    const RunEnd first = play();
    const RunEnd second = play();
    EXPECT_GT(first.turns, 10);
    EXPECT_GT(first.score, 100);
    EXPECT_EQ(first.turns, second.turns);
    EXPECT_EQ(first.frames, second.frames);
    EXPECT_EQ(first.score, second.score);
    EXPECT_EQ(first.lastScore, second.lastScore);
    EXPECT_EQ(first.figureOnRoad, second.figureOnRoad);
    EXPECT_EQ(first.gameBase, second.gameBase);
    EXPECT_EQ(first.segments, second.segments);
    EXPECT_EQ(first.children, second.children);
    EXPECT_EQ(first.lastSegment.m_p1, second.lastSegment.m_p1);
    EXPECT_EQ(first.lastSegment.m_p3, second.lastSegment.m_p3);
    EXPECT_EQ(first.lastSegment.m_ricePoints.size(), second.lastSegment.m_ricePoints.size());
    EXPECT_EQ(first.sounds, second.sounds);
    EXPECT_EQ(first.sounds.back(), "gl_hit.mp3");
    // The walk picked up rice on the way.
    EXPECT_GE(std::count(first.sounds.begin(), first.sounds.end(), "gl_score.mp3"), 1);
}
