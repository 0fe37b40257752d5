// The one jump game on its own: what the set-up draws and places, the first touch, touches of several
// fingers in one event, scoring and the recycling of boxes, and the hit that ends the game for both lanes.
#include <gtest/gtest.h>

#include "GameTest.h"
#include "OneJumpTestSupport.h"

using namespace onejumptest;

namespace {

const std::vector<Box> kUpperBoxes{{85, 107, 0}, {119, 139, 550}, {80, 100, 1079}};
const std::vector<Box> kLowerBoxes{{100, 120, 0}, {90, 130, 700}, {110, 101, 540}};

}  // namespace

TEST_F(OneJumpGame, TheSetUpDrawsDifferentStickTypesAndEachLanesOwnThreeBoxes) {
    // Stick types: 1 + 2, then 1 + 2 again (refused) and 1 + 3; lane colours 0, 0 (refused), 1.
    std::vector<long> draws{2, 2, 3, 0, 0, 1};
    appendLane(draws, kUpperBoxes);
    appendLane(draws, kLowerBoxes);
    start(draws);
    EXPECT_EQ(engine::random::scriptRemaining(), 0u);
    EXPECT_EQ(layer()->getStickType(), std::make_pair(3, 4));
    EXPECT_EQ(layer()->getDrops(), 0);

    EXPECT_EQ(upper()->getTouchRect(), engine::Rect(0, kUpperY, kW, kLaneHeight));
    EXPECT_EQ(lower()->getTouchRect(), engine::Rect(0, kLowerY, kW, kLaneHeight));
    EXPECT_EQ(upper()->getGameIndex(), 0);
    EXPECT_EQ(lower()->getGameIndex(), 1);
    EXPECT_EQ(upper()->getRunner()->getPosition(), engine::Vec2(270, kUpperY + 60));
    EXPECT_EQ(lower()->getRunner()->getOriginPoint(), engine::Vec2(270, kLowerY + 60));
    EXPECT_FALSE(upper()->getRunner()->isFlippedX());
    EXPECT_NEAR(upper()->getRunner()->getWorldBoundBox().size.height, OJRunner::kHeight, 0.01);

    struct Case {
        OJGameBase* lane;
        const std::vector<Box>* boxes;
        float y;
    };
    for (const Case& c : {Case{upper(), &kUpperBoxes, kUpperY}, Case{lower(), &kLowerBoxes, kLowerY}}) {
        ASSERT_EQ(c.lane->getLine()->getMover()->getChildrenCount(), 3u);
        float x = 1.5f * kW;
        for (int i = 0; i < 3; ++i) {
            const Box& box = (*c.boxes)[static_cast<std::size_t>(i)];
            if (i > 0) x += static_cast<float>(box.spacing);
            EXPECT_EQ(boxOf(c.lane, i)->getBoxRect(),
                      engine::Rect(x, c.y, static_cast<float>(box.width), static_cast<float>(box.height)))
                << "lane " << c.lane->getGameIndex() << " box " << i;
            EXPECT_EQ(boxOf(c.lane, i)->getPreWorldPosx(), x);
        }
    }

    // Nothing moves before the first touch; the guide shows.
    stage.step(60);
    EXPECT_TRUE(GuideNode::s_showing);
    EXPECT_EQ(upper()->getLine()->getMover()->getPositionX(), 0);
    EXPECT_EQ(boxOf(lower(), 0)->getBoxRect().getMinX(), 1.5f * kW);
}

TEST_F(OneJumpGame, AFirstTouchInTheBottomStripStartsBothLinesButJumpsNoFigure) {
    start(setUpDraws(kUpperBoxes, kLowerBoxes));
    const std::size_t audioBefore = stage.audio().size();
    stage.tap(kW / 2, kStripY);
    EXPECT_FALSE(GuideNode::s_showing);
    EXPECT_EQ(layer()->getGuideNode(), nullptr);
    stage.step(3);
    EXPECT_FLOAT_EQ(upper()->getLine()->getMover()->getPositionX(), -3 * kSlidePerFrame);
    EXPECT_FLOAT_EQ(lower()->getLine()->getMover()->getPositionX(), -3 * kSlidePerFrame);
    EXPECT_FALSE(upper()->getRunner()->isJumping());
    EXPECT_FALSE(lower()->getRunner()->isJumping());
    EXPECT_TRUE(effectsSince(stage, audioBefore).empty());
}

TEST_F(OneJumpGame, FingersInBothLanesInOneEventJumpBothAndAFigureInTheAirIgnoresTouches) {
    start(setUpDraws(kUpperBoxes, kLowerBoxes));
    const std::size_t audioBefore = stage.audio().size();
    // The first touch of the game starts the lines and also jumps.
    tapAll({{kW / 2, kUpperY + 100}, {kW / 2, kLowerY + 100}});
    EXPECT_TRUE(upper()->getRunner()->isJumping());
    EXPECT_TRUE(lower()->getRunner()->isJumping());
    EXPECT_EQ(effectsSince(stage, audioBefore), (std::vector<std::string>{"gl_jump.mp3", "gl_jump.mp3"}));

    stage.step(21);
    // Half way up: the peak of the 252 hop.
    EXPECT_NEAR(upper()->getRunner()->getPositionY(), kUpperY + 60 + OJRunner::kJumpHeight, 1);
    tapAll({{kW / 2, kUpperY + 200}, {kW / 2, kUpperY + 300}});
    EXPECT_EQ(countEffects(stage, "gl_jump.mp3"), 2);

    // Back down after 0.7 s, running again, and a touch jumps it once more.
    stage.step(21);
    EXPECT_FALSE(upper()->getRunner()->isJumping());
    EXPECT_FLOAT_EQ(upper()->getRunner()->getPositionY(), kUpperY + 60);
    EXPECT_EQ(upper()->getRunner()->getRotation(), 0);
    tapAll({{kW / 2, kUpperY + 200}});
    EXPECT_TRUE(upper()->getRunner()->isJumping());
    EXPECT_FALSE(lower()->getRunner()->isJumping());
    EXPECT_EQ(countEffects(stage, "gl_jump.mp3"), 3);
}

TEST_F(OneJumpGame, EveryBoxPastAFigureScoresOneAndAPassedBoxComesRoundBehindTheLast) {
    std::vector<long> draws = setUpDraws(sameBoxes({105, 120, 600}), sameBoxes({105, 120, 700}));
    // The spacings of the first recycled boxes: upper lane first in a frame.
    draws.push_back(1000 - 540);
    draws.push_back(800 - 540);
    start(draws);
    // Out of the boxes' reach, the figures still count the boxes passing their x.
    for (OJGameBase* lane : {upper(), lower()}) {
        lane->getRunner()->setPosition(lane->getRunner()->getPosition() + engine::Vec2(0, 2000));
    }
    const float behind = upper()->getRunner()->getWorldBoundBox().getMinX();
    stage.tap(kW / 2, kStripY);
    const std::size_t audioBefore = stage.audio().size();

    // The first boxes' right edges (1620 + 105) pass the figures' left edge together.
    const int passFrame = static_cast<int>((1725 - behind) / kSlidePerFrame) + 1;
    stage.step(passFrame - 1);
    EXPECT_EQ(score(), 0);
    stage.step(1);
    EXPECT_EQ(score(), 2);
    EXPECT_EQ(effectsSince(stage, audioBefore), (std::vector<std::string>{"gl_score.mp3", "gl_score.mp3"}));

    // Off the left edge at frame 173, box 0 goes one spacing behind box 2.
    stage.step(173 - passFrame - 1);
    EXPECT_FLOAT_EQ(boxOf(upper(), 0)->getPositionX(), 1620);
    stage.step(1);
    EXPECT_FLOAT_EQ(boxOf(upper(), 0)->getPositionX(), 1620 + 600 + 600 + 1000);
    EXPECT_FLOAT_EQ(boxOf(lower(), 0)->getPositionX(), 1620 + 700 + 700 + 800);
    EXPECT_EQ(engine::random::scriptRemaining(), 0u);
    EXPECT_EQ(score(), 2);
    // Box 1 of the upper lane (at 2220) passes first, then that of the lower lane (at 2320).
    const int upperPass = static_cast<int>((2220 + 105 - behind) / kSlidePerFrame) + 1;
    const int lowerPass = static_cast<int>((2320 + 105 - behind) / kSlidePerFrame) + 1;
    ASSERT_GT(upperPass, 173);
    stage.step(upperPass - 1 - 173);
    EXPECT_EQ(score(), 2);
    stage.step(1);
    EXPECT_EQ(score(), 3);
    stage.step(lowerPass - upperPass - 1);
    EXPECT_EQ(score(), 3);
    stage.step(1);
    EXPECT_EQ(score(), 4);
}

TEST_F(OneJumpGame, AHitInOneLaneStopsBothAndTheGameEndsAfterBothFallsPlusHalfASecond) {
    start(setUpDraws(kUpperBoxes, kLowerBoxes));
    stage.tap(kW / 2, kStripY);
    const std::size_t audioBefore = stage.audio().size();
    const float front = lower()->getRunner()->getWorldBoundBox().getMaxX();
    // The lower lane's first box reaches its figure about here; the upper figure is in the air by then.
    const int hitFrame = static_cast<int>((1620 - front) / kSlidePerFrame);
    stage.step(hitFrame - 10);
    tapAll({{kW / 2, kUpperY + 100}});
    for (int i = 0; i < 12 && !lower()->isStopped(); ++i) stage.step(1);
    ASSERT_TRUE(lower()->isStopped());
    const float upperAir = upper()->getRunner()->getPositionY();
    EXPECT_GT(upperAir, kUpperY + 60 + 100);
    EXPECT_TRUE(upper()->isStopped());
    EXPECT_TRUE(lower()->isStopped());
    EXPECT_EQ(effectsSince(stage, audioBefore), (std::vector<std::string>{"gl_jump.mp3", "gl_hit.mp3"}));
    const float upperMover = upper()->getLine()->getMover()->getPositionX();
    const float lowerMover = lower()->getLine()->getMover()->getPositionX();

    // The falls take 0.3 s, the figure in the air included; a stopped lane ignores touches.
    tapAll({{kW / 2, kUpperY + 100}, {kW / 2, kLowerY + 100}});
    stage.step(17);
    EXPECT_EQ(layer()->getDrops(), 0);
    EXPECT_LT(upper()->getRunner()->getPositionY(), upperAir);
    stage.step(1);
    EXPECT_EQ(layer()->getDrops(), 2);
    EXPECT_TRUE(layer()->isOver());
    // The kit's drop covers the whole units of the height only.
    EXPECT_NEAR(upper()->getRunner()->getPositionY(), kUpperY + 60, 1);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 0);
    EXPECT_EQ(upper()->getLine()->getMover()->getPositionX(), upperMover);
    EXPECT_EQ(lower()->getLine()->getMover()->getPositionX(), lowerMover);

    // Pauses and resumes: the boxes stay where they stopped, no figure jumps.
    for (int pause = 0; pause < 2; ++pause) {
        gametest::pauseGame();
        gametest::resumeGame(stage);
    }
    tapAll({{kW / 2, kUpperY + 100}, {kW / 2, kLowerY + 100}});
    stage.step(25);
    EXPECT_EQ(upper()->getLine()->getMover()->getPositionX(), upperMover);
    EXPECT_EQ(lower()->getLine()->getMover()->getPositionX(), lowerMover);
    EXPECT_EQ(effectsSince(stage, audioBefore), (std::vector<std::string>{"gl_jump.mp3", "gl_hit.mp3"}));
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME);
    stage.step(10);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
}

TEST_F(OneJumpGame, HitsInBothLanesInOneFrameEndTheGameOnce) {
    start(setUpDraws(kUpperBoxes, kLowerBoxes));
    stage.tap(kW / 2, kStripY);
    // The first boxes of both lanes reach their figures in the same frame: the first lane's hit stops the
    // other before its check, and stopping again changes nothing.
    stage.step(150);
    EXPECT_EQ(countEffects(stage, "gl_hit.mp3"), 1);
    upper()->stopRun();
    layer()->stopRun();
    stage.step(20);
    EXPECT_EQ(layer()->getDrops(), 2);
    stage.step(40);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
}
