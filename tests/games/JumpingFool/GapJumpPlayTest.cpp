// The gap-jump game in play: the screen and its scrolling, the stick pairs from their draws, the lift and
// its limits, scoring over a gap, the crash and its fall, and the end sequence held through a pause.
#include <cmath>
#include <string>
#include <vector>

#include "GameTest.h"
#include "GapJumpTestSupport.h"
#include "MusicManager.h"
#include "engine/ClippingNode.h"
#include "scene/Global/GLLandscapeView.h"
#include "scene/GuideNode.h"
#include "scene/JumpingFool/JFPowerNode.h"

using gapjumptest::GapJumpTest;
using gapjumptest::kBottomFirst;
using gapjumptest::kFirstPairFrame;
using gapjumptest::kGapForALift;
using gapjumptest::kLiftFramesAfterPair;
using gapjumptest::kTopAtMargin;
using gapjumptest::kTopFirst;

namespace {

constexpr const char* kJump = "gl_jump.mp3";
constexpr const char* kCrash = "gl_crash.mp3";
constexpr const char* kScore = "gl_score.mp3";
// In a window of 1080 x 1920 pixels the game's design is 1080 x 1920 too.
constexpr float kGroundY = 672;
constexpr float kFigureX = 162;
constexpr float kFigureY = 742;
constexpr float kRise = 232.889f;
constexpr float kLiftSeconds = 0.378571f;

}  // namespace

TEST_F(GapJumpTest, TheScreenScrollsTheWorldAndTheGroundStripAndBringsTheFirstPairAfterATenthOfASecond) {
    JumpingFoolGameLayer* layer = startGame(kTopAtMargin, kBottomFirst);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(window().width, 1080);
    EXPECT_EQ(window().height, 1920);
    EXPECT_EQ(jumper()->getPosition(), engine::Vec2(kFigureX, kFigureY));
    EXPECT_FLOAT_EQ(jumper()->getContentSize().height * jumper()->getScale(), 140);
    EXPECT_EQ(jumper()->getTag(), JFJumper::kJumperTag);
    EXPECT_EQ(layer->getPowerNode()->getParent(), layer);
    ScoreNode* scoreNode = layer->getScoreNode();
    EXPECT_EQ(scoreNode->getPosition(), engine::Vec2(540, 1920 - 90));
    EXPECT_EQ(scoreNode->getSoundId(), EFFECT_SCORE);
    EXPECT_EQ(scoreNode->getLabel()->getColor(), engine::Color3B(65, 59, 71));
    EXPECT_TRUE(GuideNode::s_showing);
    // The world sits in the clip area above the ground line; the landscape and the pairs inside it.
    auto* clip = dynamic_cast<engine::ClippingNode*>(layer->getWorld()->getParent());
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->isInverted());
    EXPECT_EQ(layer->getStickContainer()->getParent(), layer->getWorld());
    GLLandscapeView* landscape = stage.findIn<GLLandscapeView>(layer->getWorld());
    ASSERT_NE(landscape, nullptr);

    EXPECT_EQ(pairCount(), 0u);
    stage.step(kFirstPairFrame - 2);
    EXPECT_EQ(pairCount(), 0u);
    stage.step();
    ASSERT_EQ(pairCount(), 1u);
    EXPECT_EQ(engine::random::scriptRemaining(), 0u) << "the pair took its two draws";
    // Placed at W + 5 + 79.5 in the world, its origin on the ground line.
    const engine::Vec2 origin = pair(0)->getParent()->convertToWorldSpace(pair(0)->getPosition());
    EXPECT_NEAR(origin.x, 1164.5, 0.01);
    EXPECT_NEAR(origin.y, kGroundY, 0.01);

    // A second: the sticks and the ground strip pass at 432 units a second, the landscape at 172.8.
    const float stickX = worldX(pair(0));
    const float landscapeX = worldX(landscape);
    const float stripX = layer->getGroundStrip()->getPositionX();
    stage.step(60);
    EXPECT_NEAR(stickX - worldX(pair(0)), 432, 0.05);
    EXPECT_NEAR(landscapeX - worldX(landscape), 172.8, 0.05);
    EXPECT_NEAR(stripX - layer->getGroundStrip()->getPositionX(), 432, 0.05);
    EXPECT_EQ(pairCount(), 1u) << "no second pair while the figure stays on the ground";
}

TEST_F(GapJumpTest, APairHangsItsSticksFromItsDrawsAndSweepsTheGapAtAHundredUnitsASecond) {
    startGame(kTopAtMargin, kBottomFirst);
    // The game's own pair goes; the pairs made here stay left of the figure, clear of it.
    stage.step(kFirstPairFrame - 1);
    game()->getStickContainer()->removeAllChildren();
    struct Case {
        long topDraw;
        long orderDraw;
        float top;
        bool topFirst;
    };
    // The margin is 124.8 and the draw is taken modulo 668.
    const Case cases[] = {
        {0, 2, 124.8f, false},
        {667, 1, 791.8f, true},
        {668 + 5, 7, 129.8f, true},
        {300, 0, 424.8f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topDraw);
        scriptPair(c.topDraw, c.orderDraw);
        JFStickNode* made = JFStickNode::create();
        EXPECT_EQ(engine::random::scriptRemaining(), 0u);
        game()->getStickContainer()->addChild(made);
        EXPECT_NEAR(topLength(made), c.top, 0.001);
        const auto& sticks = made->getInnerNode()->getChildren();
        ASSERT_EQ(sticks.size(), 2u);
        const auto* top = static_cast<const JFSingleStick*>(sticks[0]);
        const auto* bottom = static_cast<const JFSingleStick*>(sticks[1]);
        EXPECT_FALSE(top->isFlippedY());
        EXPECT_TRUE(bottom->isFlippedY());
        EXPECT_EQ(bottom->getTag(), JFSingleStick::kStickTag);
        EXPECT_EQ(bottom->getContentSize(), engine::Size(159, 1024));
        // Top, gap and bottom fill the play area of 1248: the gap is 329.472.
        const float upperEndOfBottom = bottom->getPositionY() + 512;
        const float lowerEndOfTop = top->getPositionY() - 512;
        EXPECT_NEAR(lowerEndOfTop - upperEndOfBottom, 329.472, 0.001);
        EXPECT_NEAR(1248 - lowerEndOfTop, c.top, 0.001);
        EXPECT_GE(upperEndOfBottom, 124.8);

        // A second into the sweep: up by 100 when the top stick withdraws first, down by 100 otherwise.
        stage.step(60);
        EXPECT_NEAR(made->getInnerNode()->getPositionY(), c.topFirst ? 100 : -100, 0.01);
        made->removeFromParent();
    }

    // A whole cycle of the top stick at its margin: up and back in 2.496 s, then the bottom stick's part.
    scriptPair(kTopAtMargin, kTopFirst);
    JFStickNode* made = JFStickNode::create();
    game()->getStickContainer()->addChild(made);
    engine::Node* inner = made->getInnerNode();
    // Within a frame's sweep (1.67 units).
    stage.runFor(1.248f);
    EXPECT_NEAR(inner->getPositionY(), 124.8, 1.7);
    stage.runFor(1.248f);
    EXPECT_NEAR(inner->getPositionY(), 0, 1.7);
    stage.runFor(1);
    EXPECT_NEAR(inner->getPositionY(), -100, 1.7);
}

TEST_F(GapJumpTest, EachTapLiftsTheFigureFromWhereItIsAndTheSeventhBeforeALandingDoesNothing) {
    startGame(kTopAtMargin, kBottomFirst);
    // No stick can stop the figure here.
    jumper()->setPhysicsBody(nullptr);
    EXPECT_NEAR(JFJumper::liftHeight(), kRise, 0.001);
    EXPECT_NEAR(JFJumper::liftSeconds(), kLiftSeconds, 0.00001);
    tapScreen();
    EXPECT_FALSE(GuideNode::s_showing) << "the first tap removes the guide";
    EXPECT_EQ(jumper()->getJumpTimes(), 1);
    EXPECT_EQ(effects(), std::vector<std::string>{kJump});
    EXPECT_EQ(jumper()->getSpriteFrame()->getName(), "0_gl_jumpstart_1.png");

    // Decelerating to rest at the top of the lift, then falling back in the same time.
    for (int frame = 1; frame <= 22; ++frame) {
        stage.step();
        const double f = 1 - frame / 60.0 / kLiftSeconds;
        EXPECT_NEAR(jumper()->getPositionY(), kFigureY + kRise * (1 - f * f), 0.05) << frame;
    }
    // Down in 2t = 0.757 s: the landing comes with the 46th frame.
    stage.step(23);
    EXPECT_EQ(jumper()->getJumpTimes(), 1);
    stage.step();
    EXPECT_EQ(jumper()->getJumpTimes(), 0) << "landed";
    EXPECT_EQ(jumper()->getPosition(), engine::Vec2(kFigureX, kFigureY));

    // A tap during the fall of a lift aims a lift above the height of that moment.
    tapScreen();
    stage.step(30);
    const float falling = jumper()->getPositionY();
    tapScreen();
    EXPECT_EQ(jumper()->getJumpTimes(), 2);
    stage.step(11);
    EXPECT_NEAR(jumper()->getRotation(), 285 * 11 / 60.0 / kLiftSeconds, 0.5) << "later lifts spin";
    stage.step(12);
    EXPECT_NEAR(jumper()->getPositionY(), falling + kRise, 0.5);
    EXPECT_EQ(jumper()->getSpriteFrame()->getName(), "0_gl_jumpend_1.png");

    for (int tap = 3; tap <= 7; ++tap) tapScreen();
    EXPECT_EQ(jumper()->getJumpTimes(), 7);
    EXPECT_EQ(effectCount(kJump), 1u + 6u) << "six lifts sounded since the landing, the seventh is silent";
    const int frames = stepUntil([] { return jumper()->getJumpTimes() == 0; }, 600);
    EXPECT_LT(frames, 600);
    EXPECT_EQ(jumper()->getPosition(), engine::Vec2(kFigureX, kFigureY));
    EXPECT_EQ(jumper()->getRotation(), 0);
}

TEST_F(GapJumpTest, ALiftThroughTheGapScoresOnePointWithItsSoundAndTheLandingBringsTheNextPair) {
    startGame(kGapForALift, kBottomFirst);
    stage.step(kFirstPairFrame - 1);
    ASSERT_EQ(pairCount(), 1u);
    EXPECT_NEAR(topLength(pair(0)), 594.8, 0.001);
    stage.step(kLiftFramesAfterPair);
    tapScreen();
    // The landing's pair: its top at the margin, its bottom stick sinking first.
    scriptPair(kTopAtMargin, kBottomFirst);
    const engine::RefPtr<JFStickNode> passed(pair(0));
    const int frames = stepUntil([] { return score() > 0 || game()->isOver(); }, 120);
    EXPECT_LT(frames, 120);
    EXPECT_FALSE(game()->isOver());
    EXPECT_EQ(score(), 1);
    EXPECT_EQ(game()->getScoreNode()->getLabel()->getString(), "1");
    EXPECT_GT(jumper()->getJumpTimes(), 0) << "scored in the air";
    // The pair's right edge has just passed the figure's left side.
    EXPECT_LT(worldX(passed.get()) + 79.5, kFigureX - 50);
    EXPECT_EQ(effects(), (std::vector<std::string>{kJump, kScore}));

    stepUntil([] { return jumper()->getJumpTimes() == 0; }, 60);
    ASSERT_EQ(pairCount(), 2u);
    EXPECT_EQ(engine::random::scriptRemaining(), 0u);
    EXPECT_NEAR(topLength(pair(1)), 124.8, 0.001);
    EXPECT_NEAR(worldX(pair(1)), 1164.5, 7.3);
    stage.step(60);
    EXPECT_EQ(score(), 1) << "each pair scores once";
    // Off the left edge while the figure stood on the ground, the passed pair goes with the next lift.
    ASSERT_LT(worldX(passed.get()) + 159, 0);
    EXPECT_EQ(pairCount(), 2u);
    tapScreen();
    stage.step();
    ASSERT_EQ(pairCount(), 1u);
    EXPECT_NEAR(topLength(pair(0)), 124.8, 0.001);
    EXPECT_EQ(score(), 1);
}

TEST_F(GapJumpTest, APairStartsAsLastSeenWhereItIsPlacedSoItCanScoreWithoutAnUpdateInTheAir) {
    startGame(kGapForALift, kBottomFirst);
    stage.step(kFirstPairFrame - 1);
    ASSERT_NE(pair(0), nullptr);
    // Placed beyond the right edge, never updated: no jump has been made.
    EXPECT_EQ(jumper()->getJumpTimes(), 0);
    EXPECT_NEAR(pair(0)->getLastX(), worldX(pair(0)), 0.01);
    EXPECT_GT(pair(0)->getLastX(), 1080);
}

TEST_F(GapJumpTest, APairPassedWithTheFigureOnTheGroundCountsOnTheFirstFrameOfTheNextLift) {
    startGame(kGapForALift, kBottomFirst);
    stage.step(kFirstPairFrame - 1 + kLiftFramesAfterPair - 5);
    tapScreen();
    JFStickNode* passed = pair(0);
    stepUntil([] { return jumper()->getJumpTimes() == 0; }, 60);
    stage.step(30);
    ASSERT_LT(worldX(passed) + 79.5, kFigureX - 50);
    EXPECT_EQ(score(), 0) << "landed before the pair was past";
    tapScreen();
    EXPECT_EQ(score(), 0);
    stage.step();
    EXPECT_EQ(score(), 1);
}

TEST_F(GapJumpTest, AStickThatMeetsTheStandingFigureEndsTheGameAfterItsFallAndAFifthOfASecond) {
    startGame(kTopAtMargin, kBottomFirst);
    // A lift before the pair is near: its landing makes no pair, since the first one is still ahead.
    stage.step(10);
    tapScreen();
    stepUntil([] { return jumper()->getJumpTimes() == 0; }, 60);
    EXPECT_EQ(pairCount(), 1u);

    JumpingFoolGameLayer* layer = game();
    stepUntil([layer] { return layer->isOver(); }, 200);
    ASSERT_TRUE(layer->isOver());
    // In the first frame the sticks' front (X - 79.5) is past the figure's box (x + 25): X below 266.5.
    EXPECT_NEAR(worldX(pair(0)), 266.5 - 3.6, 3.6);
    EXPECT_EQ(effects(), (std::vector<std::string>{kJump, kCrash}));
    EXPECT_TRUE(jumper()->isDropped());

    // The world halts with the crash; the ground strip scrolls on.
    const float worldXAtCrash = layer->getWorld()->getPositionX();
    const float stickY = pair(0)->getInnerNode()->getPositionY();
    const float stripX = layer->getGroundStrip()->getPositionX();
    // The fall slides 50 units to the left in sqrt(50 / 1920) = 0.161 s.
    tapScreen();
    EXPECT_EQ(effectCount(kJump), 1u) << "no lift after the crash";
    const int fall = stepUntil([] { return jumper()->getPositionX() <= kFigureX - 50 + 0.001f; }, 60);
    EXPECT_NEAR(fall, 0.161 * 60, 1);
    EXPECT_NEAR(jumper()->getPositionX(), kFigureX - 50, 0.001);
    EXPECT_FLOAT_EQ(jumper()->getPositionY(), kFigureY);
    EXPECT_EQ(jumper()->getSpriteFrame()->getName().rfind("0_gl_dead_", 0), 0u);
    EXPECT_EQ(layer->getWorld()->getPositionX(), worldXAtCrash);
    EXPECT_EQ(pair(0)->getInnerNode()->getPositionY(), stickY);
    EXPECT_LT(layer->getGroundStrip()->getPositionX(), stripX - 30);

    const int untilOver = stepUntil([this] { return onGameOverScreen(); }, 60);
    EXPECT_NEAR(untilOver, 0.2 * 60 + 2, 1);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 0);
    EXPECT_EQ(effectCount(kCrash), 1u);
}

TEST_F(GapJumpTest, TwoSticksMetInOneStepMakeOneCrashOneFallAndOneGameOver) {
    startGame(kTopAtMargin, kBottomFirst);
    for (int i = 0; i < 2; ++i) {
        JFSingleStick* stick = JFSingleStick::create();
        stick->setPosition(kFigureX, kFigureY + (i == 0 ? 500 : -500));
        game()->addChild(stick);
    }
    stage.step();
    EXPECT_TRUE(game()->isOver());
    EXPECT_EQ(effects(), std::vector<std::string>{kCrash});
    stepUntil([this] { return onGameOverScreen(); }, 120);
    EXPECT_TRUE(onGameOverScreen());
    EXPECT_EQ(effectCount(kCrash), 1u);
}

TEST_F(GapJumpTest, APauseDuringTheFallAfterACrashInTheAirKeepsTheWorldHaltedAndScoresNothing) {
    // A lift high into the top stick of a pair whose gap sits at the bottom.
    startGame(668 - 1, kBottomFirst);
    stage.step(kFirstPairFrame - 1 + 100);
    for (int tap = 0; tap < 4; ++tap) {
        tapScreen();
        stage.step(10);
    }
    JumpingFoolGameLayer* layer = game();
    stepUntil([layer] { return layer->isOver(); }, 120);
    ASSERT_TRUE(layer->isOver());
    ASSERT_GT(jumper()->getJumpTimes(), 0) << "crashed in the air";
    const float worldXAtCrash = layer->getWorld()->getPositionX();

    GameLayerBase::pauseGame();
    PauseLayer* pause = stage.find<PauseLayer>();
    ASSERT_NE(pause, nullptr);
    stage.step(30);
    PauseLayer::resumeGame();
    pause->removeFromParent();
    // While the figure falls past the pair, the halted world neither scrolls nor scores.
    stage.step(5);
    EXPECT_EQ(layer->getWorld()->getPositionX(), worldXAtCrash);
    EXPECT_TRUE(jumper()->isDropped());
    stepUntil([this] { return onGameOverScreen(); }, 120);
    EXPECT_TRUE(onGameOverScreen());
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 0);
    EXPECT_EQ(effectCount(kCrash), 1u);
    EXPECT_EQ(effectCount(kScore), 0u);
}

TEST_F(GapJumpTest, AFingerHeldAtThePauseIsLetGoThereAndNothingIsHeldAfterTheResume) {
    startGame(kGapForALift, kBottomFirst);
    stage.touchDown(0, 540, 960);
    stage.step(5);
    ASSERT_EQ(gametest::heldTouches(jumper()->getParent()), 1u);
    gametest::pauseGame();
    EXPECT_EQ(gametest::heldTouches(jumper()->getParent()), 0u);
    stage.touchUp(0, 540, 960);
    gametest::resumeGame(stage);
    stage.step(5);
    EXPECT_EQ(gametest::heldTouches(jumper()->getParent()), 0u);
}
