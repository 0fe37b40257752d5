// Whole games of road crossing on the real scene flow: a walker met on the first road joins, a car of the
// same road ends the game, and the game-over screen stores the record; the same scripted game twice gives
// the same end.
#include <sstream>

#include "CrossRoadTestSupport.h"
#include "UserData.h"

using crossroadtest::addLane;
using crossroadtest::addRoad;
using crossroadtest::CrossRoadTest;
using crossroadtest::kUnitOne;
using crossroadtest::lanesDraw;

namespace {

// The first road: a fast walker and a car that each reach the player's column just when the road, scrolled
// from a touch after 33 frames, brings them to it. The other roads as the quiet start.
std::vector<long> fatefulStart() {
    std::vector<long> draws{0};
    addLane(draws, {.walker = true, .speed = 1});
    addLane(draws, {.speed = 0.625});
    for (int road = 1; road < CR2RoadGroup::kRoadCount; ++road) addRoad(draws, {{}, {}}, lanesDraw(2));
    return draws;
}
constexpr int kFramesBeforeTheTouch = 33;


// The game played from its start to the crash: what it ended with, as text.
std::string playToTheCrash(testkit::Stage& stage) {
    const std::size_t soundsBefore = stage.audio().size();
    stage.step(kFramesBeforeTheTouch - 1);
    stage.touchDown(0, 540, 300);
    CrossRoadGameLayer* game = CrossRoadGameLayer::shareCrossRoadGameLayer();
    int frames = 0;
    while (!game->isStopped() && frames < 600) {
        stage.step();
        ++frames;
    }
    // The finger lifts after the end, so that the next game gets a fresh touch.
    stage.touchUp(0, 540, 300);
    std::ostringstream end;
    end << "frames " << frames << " score " << game->getNewScoreNode()->getCurrentScore() << " figures "
        << game->getFigureCount() << " roads at " << game->getRoadGroup()->getPositionY() << "\n";
    for (std::size_t i = soundsBefore; i < stage.audio().size(); ++i) end << stage.audio()[i].file << " ";
    for (engine::Node* road : game->getRoadGroup()->getRoadContainer()->getChildren()) {
        end << "\nroad " << static_cast<CR2RoadNode*>(road)->getLanes() << " at " << road->getPositionY() << ":";
        for (engine::Node* occupant : static_cast<CR2RoadNode*>(road)->getCarContainer()->getChildren()) {
            end << " " << occupant->getPositionX() << "," << occupant->getPositionY();
        }
    }
    return end.str();
}

}  // namespace

TEST_F(CrossRoadTest, RunningAcrossTheFirstRoadBetweenItsCarsScores) {
    // The cars set off from the left when the game opens; running at once, the player is past the first
    // road's two lanes before they come near its column.
    startGame();
    holdDown();
    const float roadTop = roads()[0]->getEndPosY();
    const int frames = stepUntil([&] { return group()->convertToWorldSpace(engine::Vec2(0, roadTop)).y < 804; }, 120);
    EXPECT_NEAR(frames, 57, 1) << "(1660 - 804) / 900 s";
    EXPECT_FALSE(layer()->isStopped());
    EXPECT_EQ(score(), 5 * (frames / 6));
    EXPECT_EQ(effects("gl_crash.mp3"), 0u);
    letGo();
    stage.step(60);
    EXPECT_FALSE(layer()->isStopped());
    EXPECT_EQ(score(), 5 * (frames / 6) + 10);
}

TEST_F(CrossRoadTest, WalkerJoinsThenACarEndsTheGameOnTheGameOverScreen) {
    startGame(fatefulStart());
    stage.step(kFramesBeforeTheTouch - 1);
    holdDown();
    stepUntil([&] { return layer()->isStopped(); }, 120);
    ASSERT_TRUE(layer()->isStopped());
    EXPECT_EQ(effects(),
              (std::vector<std::string>{"gl_kick.mp3", "gl_perfect.mp3", "gl_kick.mp3", "gl_crash.mp3"}));
    EXPECT_EQ(layer()->getFigureCount(), 2);
    ASSERT_NE(layer()->getBrotherRoleSprite(0), nullptr);
    EXPECT_TRUE(layer()->getBrotherRoleSprite(0)->getProtected()) << "the car ended the game first";
    const int result = score();
    EXPECT_EQ(result, 30);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME);

    const int frames = stepUntil([&] { return onGameOverScreen(); }, 60);
    ASSERT_TRUE(onGameOverScreen());
    EXPECT_NEAR(frames, 30, 1) << "half a second after the crash";
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, result);
    EXPECT_EQ(stage.find<GameOverLayer>()->getScoreLabel()->getString(), "30");
    EXPECT_EQ(UserData::getInstance()->getMaxScore(crossroadtest::kPosition), result);
    EXPECT_FLOAT_EQ(timeScale(), 1);
    EXPECT_EQ(effects("gl_kick.mp3"), 2u) << "no footsteps after the crash";
}

TEST_F(CrossRoadTest, SameScriptedGameTwiceEndsTheSame) {
    startGame(fatefulStart(), 7);
    const std::string first = playToTheCrash(stage);
    stepUntil([&] { return onGameOverScreen(); }, 60);
    ASSERT_TRUE(onGameOverScreen());
    startGame(fatefulStart(), 7);
    const std::string second = playToTheCrash(stage);
    EXPECT_EQ(first, second);
    EXPECT_NE(first.find("gl_crash.mp3"), std::string::npos);
}
