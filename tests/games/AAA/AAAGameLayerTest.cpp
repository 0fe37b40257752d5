// The spin colour game played through the scene flow: building, the colour bag, good landings, both ways of
// dying, a whole turn and the game-over screen with its record.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "UserData.h"
#include "engine/Director.h"
#include "scene/GuideNode.h"
#include "scene/PauseLayer.h"
#include "AAATestSupport.h"

using aaatest::AAATest;

namespace {

// The displayed frame's name tells a figure's pose, hanging, dropping or standing, so the tests
// can check the pose without looking at pixels.
std::string frameName(AARoleSprite* figure) { return figure->getSpriteFrame()->getName(); }

}  // namespace

TEST_F(AAATest, BuildsTheFirstTurn) {
    AAAGameLayer* game = startGame();
    ASSERT_NE(game, nullptr);
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    EXPECT_FLOAT_EQ(win.height, 1920);
    // A 1080 x 1920 window: the banner is 50 x 1920 x 1080 / (320 x 1920) = 168.75 tall.
    EXPECT_FLOAT_EQ(AAAGameLayer::bannerHeight(), 168.75f);
    EXPECT_EQ(circle()->getPosition(), engine::Vec2(540, 168.75f + 530));
    // The landing point lies straight above the wheel's centre, 955 - 530 = 425 units up. The
    // banner's height lifts both by the same amount.
    EXPECT_EQ(AAAGameLayer::landingPoint(), engine::Vec2(540, 168.75f + 955));
    EXPECT_EQ(game->getTurn(), 1);
    EXPECT_TRUE(game->canTouch());
    EXPECT_FLOAT_EQ(circle()->getScale(), 1);
    ASSERT_NE(hanging(), nullptr);
    EXPECT_EQ(hanging()->getPosition(), engine::Vec2(540, 1680));
    EXPECT_FLOAT_EQ(hanging()->getFactSize(false).height, 150);
    EXPECT_EQ(frameName(hanging()), "aa_hang_1.png");
    EXPECT_EQ(game->getScoreNode()->getPosition(), engine::Vec2(90, 1830));
    // Turn 1 turns counter-clockwise at 180 degrees a second.
    const float before = circle()->getRotation();
    stage.step(60);
    // Positive rotation is clockwise in the engine, so a counter-clockwise turn counts down: 60
    // frames, or one second, give -180.
    EXPECT_NEAR(circle()->getRotation() - before, -180, 0.01);
}

TEST_F(AAATest, TurnSpeedsRiseToTheirTop) {
    // The speed is 180 + 20 * (turn - 1), held at 360. Turn 9 gives 340, turn 10 just reaches the
    // top, and turn 25 would give 660 without it.
    const std::vector<std::pair<int, float>> cases = {{1, 180}, {2, 200}, {5, 260}, {9, 340}, {10, 360}, {25, 360}};
    for (const auto& [turn, speed] : cases) EXPECT_FLOAT_EQ(AACircleNode::getCurSpeed(turn), speed) << turn;
}

TEST_F(AAATest, ColourBagDealsThreeOfEachAndReshufflesTheLastOrder) {
    // Zero draws swap every element from the back with the front.
    engine::random::script(std::vector<long>(8, 0));
    AARoleSprite::shuffleRoleIds();
    // With zero draws the shuffle comes to a shift by one place: 1 1 1 2 2 2 3 3 3 loses its first
    // 1 at the front and gets it back at the end.
    EXPECT_EQ(AARoleSprite::s_vRoleIds, (std::vector<int>{1, 1, 2, 2, 2, 3, 3, 3, 1}));
    // The index rests one before the first entry, so the next figure created takes the front of
    // the bag.
    EXPECT_EQ(AARoleSprite::s_curIndex, -1);
    // Nine entries need eight swaps, as the last one left has nothing to swap with. A remainder
    // here would mean fewer draws, which would shift the random numbers of whatever comes next.
    EXPECT_EQ(engine::random::scriptRemaining(), 0u);
    // The bag is refilled only once: the next turn shuffles the order the last one left.
    engine::random::script(std::vector<long>(8, 0));
    AARoleSprite::shuffleRoleIds();
    // The same shift applied to the previous result moves another 1 from front to back. A refilled
    // bag would have given the first order again.
    EXPECT_EQ(AARoleSprite::s_vRoleIds, (std::vector<int>{1, 2, 2, 2, 3, 3, 3, 1, 1}));
}

TEST_F(AAATest, FiguresOfATurnFollowTheShuffledBag) {
    startGame();
    // This is the order that eight zero draws make from a fresh bag.
    const std::vector<int> expected = {1, 1, 2, 2, 2, 3, 3, 3, 1};
    std::vector<int> dealt;
    // Colours run from 1 to 3 and serve as the index, so slot 0 stays unused. The count of a
    // colour sets its next offset, (count - 1) * 40: -40, 0, then 40 degrees, all within the 60
    // degrees a sector reaches to either side.
    std::vector<int> seen(4, 0);
    for (int i = 0; i < 9; ++i) {
        const int colour = hanging()->getRoleId();
        dealt.push_back(colour);
        // Spread the three figures of a colour over its sector so that they never meet.
        dropAt(static_cast<float>(seen[static_cast<std::size_t>(colour)]++ - 1) * 40);
        // A fatal assertion inside a helper leaves only that helper, so the test has to look for
        // the failure and stop by itself.
        if (HasFatalFailure()) return;
        ASSERT_EQ(score(), i + 1);
    }
    EXPECT_EQ(dealt, expected);
}

TEST_F(AAATest, GoodLandingScoresAndHangsTheNext) {
    startGame();
    EXPECT_TRUE(GuideNode::s_showing);
    // The pointer is kept because hanging() returns the next figure once this one has landed.
    AARoleSprite* first = hanging();
    dropAt(0);
    ASSERT_FALSE(HasFatalFailure());
    // The one tap both took the guide away and dropped the figure.
    EXPECT_FALSE(GuideNode::s_showing);
    EXPECT_EQ(score(), 1);
    EXPECT_EQ(effects(), (std::vector<std::string>{"gl_jump.mp3", "gl_score.mp3"}));
    EXPECT_EQ(frameName(first), "aa_stand_1.png");
    // The figure is now carried by the turning wheel. Taking the wheel's rotation away from its
    // own makes it upright at the moment of landing; after that it turns along.
    EXPECT_FLOAT_EQ(first->getRotation(), -circle()->getRotation());
    // It stands where it landed, on top of the wheel.
    const engine::Vec2 world = first->getWorldPosition();
    EXPECT_NEAR(world.x, 540, 0.1);
    EXPECT_NEAR(world.y, 168.75 + 955, 0.1);
    EXPECT_NE(hanging(), first);
    EXPECT_EQ(frameName(hanging()), "aa_hang_1.png");
    EXPECT_TRUE(layer()->canTouch());
}

TEST_F(AAATest, TapsWhileAFigureFallsAreRefused) {
    startGame();
    AARoleSprite* first = hanging();
    stage.tap(540, 960);
    stage.step(5);
    EXPECT_EQ(frameName(first), "aa_drop_1.png");
    EXPECT_FALSE(layer()->canTouch());
    stage.tap(540, 960);
    stage.step(10);
    stage.tap(540, 960);
    // The taps after 5 and 15 frames both come before the next figure is hung, so the jump sound
    // of the first tap stays the only one.
    EXPECT_EQ(effectCount("gl_jump.mp3"), 1u);
    EXPECT_EQ(hanging(), first);
}

TEST_F(AAATest, WrongSectorEndsTheGame) {
    startGame();
    // An offset of 180 degrees puts the opposite side of the wheel under the figure, far outside
    // the 60 degrees its own sector reaches.
    dropAt(180);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(effects(), (std::vector<std::string>{"gl_jump.mp3", "gl_die.mp3"}));
    EXPECT_EQ(score(), 0);
    EXPECT_FALSE(layer()->canTouch());
    // The figure that died is still the one hanging() returns, now with an animation running on
    // it.
    EXPECT_NE(hanging()->getActionByTag(GLSPrite::kAnimationTag), nullptr);
    // The wheel stands still and taps are refused.
    const float rotation = circle()->getRotation();
    stage.tap(540, 960);
    stage.step(10);
    EXPECT_FLOAT_EQ(circle()->getRotation(), rotation);
    EXPECT_EQ(effectCount("gl_jump.mp3"), 1u);
    // The limit of 600 frames, ten seconds, only keeps a game that never ends from hanging the
    // test.
    stepUntil([&] { return onGameOverScreen(); }, 600);
    EXPECT_TRUE(onGameOverScreen());
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 0);
}

TEST_F(AAATest, CollisionWinsOverTheWrongSector) {
    startGame();
    AARoleSprite* first = hanging();
    dropAt(0);
    // 45 degrees is still inside the sector of colour 1 and far enough from the first figure not
    // to touch it, so this landing scores too.
    dropAt(45);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(score(), 2);
    AARoleSprite* third = hanging();
    ASSERT_EQ(third->getRoleId(), 2);
    // Landing where the first figure stands: colour 1's sector is up, not colour 2's.
    dropAt(0, 1);
    ASSERT_FALSE(HasFatalFailure());
    // Both reasons to die hold here, the occupied place and the wrong colour. The crash sound
    // without the other one shows that the collision decides.
    EXPECT_EQ(effects().back(), "gl_crash.mp3");
    EXPECT_EQ(effectCount("gl_die.mp3"), 0u);
    EXPECT_EQ(score(), 2);
    EXPECT_NE(first->getActionByTag(GLSPrite::kAnimationTag), nullptr);
    EXPECT_NE(third->getActionByTag(GLSPrite::kAnimationTag), nullptr);
    // Exactly one of the two is mirrored: the one whose box begins further right.
    const bool firstLeft = third->getWorldBoundBox().getMinX() < first->getWorldBoundBox().getMinX();
    // The flag is true when the third figure's box begins further left, so it is then the first
    // figure that must be mirrored. On equal edges it is false and the third one is.
    EXPECT_EQ(first->isFlippedX(), firstLeft);
    EXPECT_EQ(third->isFlippedX(), !firstLeft);
    stepUntil([&] { return onGameOverScreen(); }, 600);
    EXPECT_TRUE(onGameOverScreen());
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 2);
}

// The cases pin the limits of the sectors. Colour 1 survives at exactly 60 degrees either way and
// dies at 61, while at 180, the border between colours 2 and 3, colour 3 dies. Whole turns must
// drop out for both signs: -7261 is 20 turns and 61 degrees back, so it dies, and 36060 is 100
// turns and 60 degrees, so it survives.
TEST_F(AAATest, SectorTestKeepsItsEdges) {
    startGame();
    circle()->stopActionByTag(AACircleNode::kRotateTag);
    // colour, wheel rotation, dies
    const std::vector<std::tuple<int, float, bool>> cases = {
        {1, 0, false},    {1, -60, false},   {1, 60, false},   {1, -61, true},  {1, 61, true},
        {2, 120, false},  {2, -240, false},  {3, -120, false}, {2, 0, true},    {3, 180, true},
        {1, -7200, false}, {1, -7261, true}, {1, 36060, false},
    };
    for (const auto& [colour, rotation, dies] : cases) {
        // A bag with a single entry and the index set before it force the next figure created to
        // have the colour of the case.
        AARoleSprite::s_vRoleIds = {colour};
        AARoleSprite::s_curIndex = -1;
        AARoleSprite* figure = AARoleSprite::create();
        circle()->getRoleHolder()->addChild(figure);
        circle()->setRotation(rotation);
        // The result is true when the figure dies, and that includes a wrong sector as well as a
        // hit.
        EXPECT_EQ(circle()->checkCollision(figure), dies) << colour << " at " << rotation;
        // Left in the holder, the figure would stand in the way of the next case, and a hit could
        // hide the result of the sector test.
        figure->removeFromParent();
    }
}

TEST_F(AAATest, WholeGameThroughTwoTurnsToTheGameOverScreen) {
    startGame();
    std::vector<int> seen(4, 0);
    for (int i = 0; i < 9; ++i) {
        // The offsets -40, 0 and 40 within each colour's sector keep the nine figures apart, so
        // the whole bag lands.
        dropAt(static_cast<float>(seen[static_cast<std::size_t>(hanging()->getRoleId())]++ - 1) * 40);
        ASSERT_FALSE(HasFatalFailure());
    }
    EXPECT_EQ(score(), 9);
    EXPECT_FALSE(layer()->canTouch());
    // The wheel zooms out while it keeps turning; the figures go only after the zoom.
    const float rotation = circle()->getRotation();
    stage.step(30);
    EXPECT_GT(circle()->getScale(), 1.5f);
    // Half a second at turn 1's 180 degrees a second makes 90 degrees; the limit of 80 leaves some
    // margin.
    EXPECT_LT(circle()->getRotation(), rotation - 80);
    EXPECT_EQ(onWheel(), 9u);
    stage.tap(540, 960);
    EXPECT_EQ(effectCount("gl_jump.mp3"), 9u);
    stepUntil([&] { return layer()->getTurn() == 2; }, 60);
    ASSERT_EQ(layer()->getTurn(), 2);
    EXPECT_EQ(onWheel(), 0u);
    // The new turn begins with the wheel near zero size, so it has to grow back before play can go
    // on.
    EXPECT_LT(circle()->getScale(), 0.1f);
    // Touch comes back only once the wheel has grown back.
    stage.step(20);
    EXPECT_FALSE(layer()->canTouch());
    stage.tap(540, 960);
    EXPECT_EQ(effectCount("gl_jump.mp3"), 9u);
    ASSERT_TRUE(waitForTouch());
    EXPECT_FLOAT_EQ(circle()->getScale(), 1);
    const float start = circle()->getRotation();
    stage.step(60);
    // Turn 2 is 20 degrees a second faster than turn 1.
    EXPECT_NEAR(circle()->getRotation() - start, -200, 0.01);

    dropAt(180);
    ASSERT_FALSE(HasFatalFailure());
    stepUntil([&] { return onGameOverScreen(); }, 600);
    ASSERT_TRUE(onGameOverScreen());
    // The drop that ended the game brings no point, so the nine of the first turn remain and also
    // become the record for this menu position.
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 9);
    EXPECT_EQ(UserData::getInstance()->getMaxScore(aaatest::kPosition), 9);
}

TEST_F(AAATest, SameScriptedRunGivesTheSameGame) {
    auto play = [&] {
        // The bag is static and outlives a game. Without clearing it, the second run would shuffle
        // the order left by the first and deal other colours.
        AARoleSprite::s_vRoleIds.clear();
        startGame(3);
        std::vector<float> state;
        // The first three offsets are good landings spread over a sector; the last, on the far
        // side, ends the run.
        for (float offset : {0.0f, 40.0f, -40.0f, 180.0f}) {
            state.push_back(static_cast<float>(hanging()->getRoleId()));
            dropAt(offset);
            state.push_back(static_cast<float>(score()));
            state.push_back(circle()->getRotation());
        }
        stepUntil([&] { return onGameOverScreen(); }, 600);
        state.push_back(static_cast<float>(GlobalData::getInstance()->m_lastScore));
        return state;
    };
    const std::vector<float> first = play();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<float> second = play();
    // The states are compared exactly, so even a tiny drift in the rotation between the runs would
    // show.
    EXPECT_EQ(first, second);
}

TEST_F(AAATest, ResumeHearsTapsOnceAndKeepsADeadGameStopped) {
    startGame();
    dropAt(0);
    ASSERT_FALSE(HasFatalFailure());
    GameLayerBase::pauseGame();
    const float turned = circle()->getRotation();
    stage.step(60);
    // A whole second passes without any turn, so the pause has halted the wheel's action and not
    // just the touches.
    EXPECT_FLOAT_EQ(circle()->getRotation(), turned);
    PauseLayer* pause = stage.find<PauseLayer>();
    ASSERT_NE(pause, nullptr);
    PauseLayer::resumeGame();
    pause->removeFromParent();
    dropAt(40);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(effectCount("gl_jump.mp3"), 2u) << "one touch listener, heard once";
    EXPECT_EQ(score(), 2);

    // The second half pauses a game that is already lost but has not reached the game-over screen
    // yet.
    dropAt(180);
    ASSERT_FALSE(HasFatalFailure());
    const float stopped = circle()->getRotation();
    GameLayerBase::pauseGame();
    stage.step(2);
    pause = stage.find<PauseLayer>();
    ASSERT_NE(pause, nullptr);
    PauseLayer::resumeGame();
    pause->removeFromParent();
    stage.tap(540, 960);
    stage.step(10);
    // Resuming must not give touch back or set the wheel going again here, as it does for a game
    // still being played.
    EXPECT_FALSE(layer()->canTouch());
    EXPECT_FLOAT_EQ(circle()->getRotation(), stopped);
    // The three jumps are the three drops; the tap after the second resume adds none.
    EXPECT_EQ(effectCount("gl_jump.mp3"), 3u);
    // The way to the game-over screen has to survive the pause too, or the lost game would stay on
    // the screen for good.
    stepUntil([&] { return onGameOverScreen(); }, 600);
    EXPECT_TRUE(onGameOverScreen());
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 2);
}
