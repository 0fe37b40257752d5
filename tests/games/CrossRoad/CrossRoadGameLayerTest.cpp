// The road-crossing game layer: the state before the first touch, the speed-up from that touch, the run
// modes and their score rates, the footsteps, followers joining and the multiplier text, the end of the
// game by a car, and the pause, the back key and a cancelled touch around it.
#include <tuple>

#include "CrossRoadTestSupport.h"
#include "GameTest.h"
#include "MusicManager.h"
#include "UserData.h"
#include "engine/GLView.h"
#include "scene/GuideNode.h"
#include "scene/PauseLayer.h"

using crossroadtest::CrossRoadTest;

using crossroadtest::kOnPlayer;

namespace {

// Same fixture with the stage set to Chinese, so a test can check the translated text while the
// start of the game and its scripted draws stay the same.
class CrossRoadChineseTest : public CrossRoadTest {
protected:
    // chinese() has to be static: it runs to build the base's argument, before the base and its
    // stage exist.
    CrossRoadChineseTest() : CrossRoadTest(chinese()) {}
    static testkit::Stage::Options chinese() {
        testkit::Stage::Options options;
        options.chinese = true;
        return options;
    }
};

}  // namespace

TEST_F(CrossRoadTest, WaitsForTheFirstTouchWithThePlayerBelowTheFirstRoad) {
    CrossRoadGameLayer* game = startGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getParent(), stage.scene());
    EXPECT_EQ(player()->getPosition(), engine::Vec2(540, 810));
    EXPECT_EQ(player()->getAnchorPoint(), engine::Vec2(0.5f, 0.2f));
    EXPECT_EQ(game->getFigureCount(), 1);
    EXPECT_EQ(game->getRunMode(), CrossRoadGameLayer::RUN_FAST);
    // Slots on both sides of the valid range are asked for as well: with no follower yet, -1 and 3
    // must give null just like 0.
    for (int i = -1; i <= 3; ++i) EXPECT_EQ(game->getBrotherRoleSprite(i), nullptr) << i;
    EXPECT_EQ(game->getNewScoreNode()->getSoundId(), -1);
    EXPECT_TRUE(GuideNode::s_showing);
    // Children in their order at z 0: background, roads, player, score, guide (the menu sits above).
    std::vector<engine::Node*> order;
    for (engine::Node* child : game->getChildren()) {
        if (child->getLocalZOrder() == 0) order.push_back(child);
    }
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order[1], group());
    EXPECT_EQ(order[2], player());
    EXPECT_EQ(order[3], game->getNewScoreNode());
    EXPECT_EQ(order[4], game->getGuideNode());

    // The quiet start sends its cars from the left, so two seconds of crossing must show as a
    // larger x.
    const float carX = occupants(roads()[0])[0]->getPositionX();
    stage.step(120);
    EXPECT_EQ(group()->getPositionY(), 0) << "nothing scrolls";
    EXPECT_EQ(score(), 0);
    EXPECT_FLOAT_EQ(timeScale(), 1);
    EXPECT_GT(occupants(roads()[0])[0]->getPositionX(), carX) << "the traffic crosses";
    EXPECT_TRUE(effects().empty());
}

TEST_F(CrossRoadTest, FirstTouchRemovesTheGuideAndStartsTheSpeedUp) {
    startGame();
    clearTraffic();
    // Half a second of waiting before the touch must not count: had the speed-up begun at the
    // start, the first check would find 90 steps instead of 60.
    stage.step(30);
    holdDown();
    EXPECT_FALSE(GuideNode::s_showing);
    EXPECT_EQ(layer()->getGuideNode(), nullptr);
    // About 0.0000694 a frame, so the scale is near 1.0042 after 60 frames. The tolerance of a
    // quarter step makes one frame too many or too few fail.
    const float step = (1.0f / 60 / 120) * 0.5f;
    stage.step(60);
    EXPECT_NEAR(timeScale(), 1 + 60 * step, step / 4);  // one step a frame, summed in floats
    letGo();
    stage.tap(540, 300);  // a later touch starts nothing new
    stage.step(60);
    // 60 frames held and 60 released give 120 steps: the speed-up goes on without a finger, and
    // the second tap neither restarts nor doubles it.
    EXPECT_NEAR(timeScale(), 1 + 120 * step, step / 4);
}

TEST_F(CrossRoadTest, ScoreRatesFollowTheRunModeAndTheFigures) {
    startGame();
    clearTraffic();
    // {followers, finger down, points in a second at time scale 1}
    for (const auto& [followers, running, points] :
         {std::tuple{0, true, 50}, {0, false, 10}, {3, true, 200}, {3, false, 40}}) {
        while (layer()->getFigureCount() < followers + 1) layer()->addBrother();
        // The order of the rows matters. Each walking row lifts the finger its running row put
        // down, and the follower counts only rise because the loop above can add followers but not
        // remove them. Points grow with the figures: 50 x 4 = 200 running, 10 x 4 = 40 walking.
        running ? holdDown() : letGo();
        const int before = score();
        stage.step(60);
        EXPECT_EQ(score() - before, points) << followers << (running ? " running" : " walking");
        EXPECT_EQ(layer()->getRunMode(), running ? CrossRoadGameLayer::RUN_FAST : CrossRoadGameLayer::RUN_SLOW);
        EXPECT_FALSE(layer()->isStopped());
    }
}

TEST_F(CrossRoadTest, RoadsScrollAtTheRunningAndTheWalkingSpeed) {
    startGame();
    clearTraffic();
    holdDown();
    stage.step(2);
    float y = group()->getPositionY();
    stage.step();
    // The group moves down, so the earlier y is the larger. One frame covers 15 units here and 3
    // when walking; times 60 that gives 900 and 180 a second. Measuring within the first frames
    // keeps the growing time scale inside the tolerance: three steps add only about 0.2 to 900.
    EXPECT_NEAR((y - group()->getPositionY()) * 60, 900, 0.5);
    letGo();
    stage.step(2);
    y = group()->getPositionY();
    stage.step();
    EXPECT_NEAR((y - group()->getPositionY()) * 60, 180, 0.5);
}

TEST_F(CrossRoadTest, FootstepsSoundOnlyWhileRunning) {
    startGame();
    clearTraffic();
    holdDown();
    stage.step(60);
    EXPECT_EQ(effects("gl_kick.mp3"), 6u) << "every 0.15 s";
    EXPECT_EQ(player()->getActionByTag(GLSPrite::kAnimationTag) != nullptr, true);
    letGo();
    stage.step(60);
    EXPECT_EQ(effects("gl_kick.mp3"), 6u);
    // Down and up within one frame: walking, silent.
    stage.tap(540, 300);
    stage.step(60);
    EXPECT_EQ(layer()->getRunMode(), CrossRoadGameLayer::RUN_SLOW);
    EXPECT_EQ(effects("gl_kick.mp3"), 6u);
}

TEST_F(CrossRoadTest, CancelledTouchWalksAgain) {
    startGame();
    clearTraffic();
    holdDown();
    stage.step(30);
    // The cancel goes straight to the view, which takes pixels, so the design point of holdDown()
    // is converted first. The id 0 must match the finger that is down.
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const engine::Vec2 pixel = view->designToPixel(engine::Vec2(540, 300));
    view->handleTouchesCancel({0}, {pixel.x}, {pixel.y});
    EXPECT_EQ(layer()->getRunMode(), CrossRoadGameLayer::RUN_SLOW);
    const std::size_t kicks = effects("gl_kick.mp3");
    const int before = score();
    stage.step(60);
    EXPECT_EQ(effects("gl_kick.mp3"), kicks);
    EXPECT_EQ(score() - before, 10);
}

TEST_F(CrossRoadTest, WalkerMetWhileWalkingJoinsAsAWalkingFollower) {
    startGame(crossroadtest::walkerThenCar());
    CR2CarSprite* walker = occupants(roads()[0])[0];
    // Emptying the lanes takes the walker out of its container, and joining does so again. This
    // reference keeps it alive for the re-adding and for the getParent() check after the join.
    const engine::RefPtr<CR2CarSprite> kept(walker);
    clearTraffic();
    // It needs a parent again before placeAt(), which converts the point through the occupant's
    // parent.
    roads()[0]->getCarContainer()->addChild(walker);
    stage.tap(540, 300);
    placeAt(walker, kOnPlayer);
    stage.step();
    EXPECT_EQ(effects("gl_perfect.mp3"), 1u);
    EXPECT_EQ(walker->getParent(), nullptr);
    EXPECT_EQ(layer()->getFigureCount(), 2);
    EXPECT_EQ(labelsShowing("Score x2"), 1);
    CR2RoleSprite* follower = layer()->getBrotherRoleSprite(0);
    ASSERT_NE(follower, nullptr);
    // 120 units below the player's 810.
    EXPECT_EQ(follower->getPosition(), engine::Vec2(540, 690));
    EXPECT_NE(follower->getActionByTag(GLSPrite::kAnimationTag), nullptr) << "walking";
    EXPECT_EQ(layer()->getRunMode(), CrossRoadGameLayer::RUN_SLOW);
    const int before = score();
    stage.step(60);
    EXPECT_EQ(score() - before, 20);
    EXPECT_EQ(follower->getOpacity(), 255);
    EXPECT_FALSE(follower->getProtected());
}

TEST_F(CrossRoadChineseTest, MultiplierTextIsInChinese) {
    startGame();
    clearTraffic();
    // Adding the follower directly brings up the text, so no walker has to be met.
    layer()->addBrother();
    EXPECT_EQ(labelsShowing("分数 x2"), 1);
    EXPECT_EQ(labelsShowing("Score x2"), 0);
}

TEST_F(CrossRoadTest, CarOnThePlayerStopsTheGameAndItsScore) {
    startGame();
    // A failed ASSERT inside the helper only leaves the helper; the wrapper ends this test too.
    // The finger is still down when it returns.
    ASSERT_NO_FATAL_FAILURE(crashIntoACar());
    EXPECT_EQ(effects().back(), "gl_crash.mp3");
    const int result = score();
    EXPECT_FALSE(group()->isRunning());
    EXPECT_EQ(player()->getNumberOfRunningActions(), 0u);
    const float y = group()->getPositionY();
    const std::size_t sounds = effects().size();
    // One frame short of half a second: the game-over screen must not be there yet, and the search
    // below allows ten more frames for it.
    stage.step(29);
    EXPECT_EQ(score(), result) << "the shown score is the result";
    EXPECT_EQ(group()->getPositionY(), y);
    EXPECT_EQ(effects().size(), sounds) << "no more footsteps";
    EXPECT_FALSE(onGameOverScreen());
    // Touches are over.
    letGo();
    // A lift that still counted would have switched to RUN_SLOW, so the unchanged mode shows that
    // it was ignored.
    EXPECT_EQ(layer()->getRunMode(), CrossRoadGameLayer::RUN_FAST);
    stepUntil([&] { return onGameOverScreen(); }, 10);
    ASSERT_TRUE(onGameOverScreen());
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, result);
}

TEST_F(CrossRoadTest, PauseAfterTheCrashKeepsTheRoadsStopped) {
    startGame();
    ASSERT_NO_FATAL_FAILURE(crashIntoACar());
    const int result = score();
    const float y = group()->getPositionY();
    // The back key still pauses during the wait for the game-over screen.
    stage.back();
    EXPECT_FALSE(layer()->isRunning());
    ASSERT_NE(stage.find<PauseLayer>(), nullptr);
    // Longer than the whole wait for the game-over screen, which therefore has to stand still
    // during the pause.
    stage.step(60);
    EXPECT_FALSE(onGameOverScreen());
    PauseLayer::resumeGame();
    EXPECT_TRUE(layer()->isRunning());
    // Resuming restarts the layer but must leave the road group stopped, or the roads would scroll
    // on after the crash.
    EXPECT_FALSE(group()->isRunning());
    stage.tap(540, 300);
    EXPECT_EQ(effects("gl_crash.mp3"), 1u);
    stage.step(10);
    EXPECT_EQ(group()->getPositionY(), y);
    EXPECT_EQ(score(), result);
    EXPECT_EQ(effects("gl_kick.mp3"), 2u) << "only the footsteps before the crash, at 0.15 and 0.3 s";
    stepUntil([&] { return onGameOverScreen(); }, 30);
    ASSERT_TRUE(onGameOverScreen());
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, result);
}

TEST_F(CrossRoadTest, AFingerHeldAtThePauseLiftsThereAndTheResumedGameRunsSlow) {
    startGame();
    stage.touchDown(0, 540, 700);
    stage.step(10);
    ASSERT_EQ(layer()->getRunMode(), CrossRoadGameLayer::RUN_FAST);
    gametest::pauseGame();
    // The pause itself ends the run, before the finger lifts. The game cannot count on hearing a
    // lift that happens while it is paused, and would otherwise resume running with no finger
    // down.
    EXPECT_EQ(layer()->getRunMode(), CrossRoadGameLayer::RUN_SLOW);
    stage.touchUp(0, 540, 700);
    gametest::resumeGame(stage);
    stage.step(30);
    EXPECT_EQ(layer()->getRunMode(), CrossRoadGameLayer::RUN_SLOW);
    EXPECT_EQ(gametest::heldTouches(layer()), 0u);
}
