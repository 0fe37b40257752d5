// The hoops game in play: charging and jumping, passing a hoop, landing short, the fall and the camera.
#include <gtest/gtest.h>

#include <algorithm>

#include "CircleTestSupport.h"
#include "GameTest.h"
#include "engine/ProgressTimer.h"

using namespace circletest;

namespace {

// The first hoop at point 25 of the track of power 0.65, size 230.
std::vector<long> twoHoops() { return hoopDraws(0.5, 15, 0); }

std::vector<std::string> effectsSince(const testkit::Stage& stage, std::size_t from) {
    std::vector<std::string> all = effects(stage);
    all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())));
    std::erase(all, std::string("gl_kick"));
    return all;
}

}  // namespace

TEST_F(CircleGame, AJumpThroughTheHoopScoresAtTheLevelChangeAndTheNextHoopLiesAheadAsTheFirst) {
    start(twoHoops());
    const engine::Vec2 firstHoop = worldOf(currentHoop());
    stage.touchDown(0, kW / 2, kH / 2);
    stage.step(holdFrames(0.65));
    stage.touchUp(0, kW / 2, kH / 2);
    EXPECT_FALSE(power()->getCanTouch());
    EXPECT_EQ(figure()->getJumpTimes(), 1);
    // The right half flies in front of the figure.
    EXPECT_EQ(layer()->getRopeCicleParent02()->getChildrenCount(), 1u);

    int scoredAt = -1;
    float highestX = 0;
    const float limit = kW - figure()->getFactSize(false).width / 2 - 50;
    for (int frame = 0; frame < 200 && !power()->getCanTouch(); ++frame) {
        stage.step(1);
        highestX = std::max(highestX, figure()->getWorldPosition().x);
        if (scoredAt < 0 && score() == 1) scoredAt = frame;
    }
    ASSERT_FALSE(layer()->isGameEnded());
    EXPECT_EQ(score(), 1);
    EXPECT_GT(scoredAt, 0);
    EXPECT_EQ(countEffects(stage, "gl_score"), 1);
    // The camera kept the figure at its limit; the game base keeps the shift.
    EXPECT_NEAR(highestX, limit, 0.5);
    EXPECT_LT(layer()->getGameBase()->getPositionX(), -100);

    // The level change's end step.
    EXPECT_TRUE(power()->getCanTouch());
    EXPECT_NEAR(figure()->getWorldPosition().x, kStandX, 0.05);
    EXPECT_NEAR(figure()->getPositionY(), kStandY, 0.05);
    EXPECT_FLOAT_EQ(figure()->getPrePosX(), kStandX);
    EXPECT_EQ(figure()->getJumpTimes(), 0);
    EXPECT_EQ(layer()->getRopeCicleParent01()->getChildrenCount(), 1u);
    EXPECT_EQ(layer()->getRopeCicleParent02()->getChildrenCount(), 0u);
    EXPECT_EQ(currentHoop()->getRightCircle()->getParent(), currentHoop());
    // The next hoop hangs one window on, on a track from the standing point again.
    const engine::Vec2 nextHoop = worldOf(currentHoop());
    EXPECT_GT(nextHoop.x, kStandX + trackPoint(0.3, 10).x - 0.1);
    EXPECT_LE(nextHoop.x, kW - kStandX);
    EXPECT_GE(nextHoop.y - currentHoop()->getSize() / 2 - kG, 100);
    EXPECT_NE(nextHoop.x, firstHoop.x);

    // The second level plays the same way on the shifted game base.
    const engine::Vec2 offset = crossingOffset();
    holdAndJump(holdFrames(powerThrough(offset.x, offset.y)));
    EXPECT_EQ(score(), 2);
    EXPECT_NEAR(figure()->getWorldPosition().x, kStandX, 0.05);
}

TEST_F(CircleGame, AJumpUnderTheHoopFallsAtTheCrossingAndEndsTheGame) {
    start(twoHoops());
    stage.touchDown(0, kW / 2, kH / 2);
    stage.step(holdFrames(0.4));
    const std::size_t before = effects(stage).size();
    stage.touchUp(0, kW / 2, kH / 2);
    const float line = worldOf(currentHoop()).x - figure()->getFactSize(true).width / 2;
    while (countEffects(stage, "gl_crash") == 0 && figure()->getWorldPosition().x < kW) stage.step(1);
    EXPECT_GE(figure()->getWorldPosition().x, line);
    EXPECT_LT(figure()->getWorldPosition().x, line + 30);
    EXPECT_EQ(effectsSince(stage, before), (std::vector<std::string>{"gl_jump", "gl_crash"}));

    // Touches stay refused during the fall and after it.
    stage.tap(kW / 2, kH / 2);
    EXPECT_FALSE(power()->getRing()->isVisible());
    // A fall of about 250 lasts the kit's shortest 0.3 s; the switch comes 0.5 s later.
    stage.runFor(0.4f);
    ASSERT_FALSE(layer()->isGameEnded());
    // The kit's accelerating drop ends within a point of its target.
    EXPECT_NEAR(figure()->getPositionY(), kStandY, 1.0);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 0);
    EXPECT_FALSE(power()->getCanTouch());
    EXPECT_EQ(countEffects(stage, "gl_jump"), 1);
    EXPECT_EQ(countEffects(stage, "gl_crash"), 1);
    stage.runFor(0.5f);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
}

TEST_F(CircleGame, AJumpOverTheHoopFallsToo) {
    start(twoHoops());
    holdAndJump(holdFrames(1.0) + 30);
    EXPECT_EQ(countEffects(stage, "gl_crash"), 1);
    EXPECT_EQ(score(), 0);
}

TEST_F(CircleGame, ATapJumpsTheLeastPowerAndAShortLandingKeepsTheLevel) {
    start(twoHoops());
    const engine::PointArray* least = CIJumpSprite::getParaTrack(0.05f);
    ASSERT_EQ(least->count(), 50u);
    EXPECT_NEAR(least->getControlPointAtIndex(49).x, 93, 0.01);
    EXPECT_NEAR(least->getControlPointAtIndex(49).y, 0, 0.01);

    stage.tap(kW / 2, kH / 2);
    EXPECT_FALSE(power()->getCanTouch());
    // A jump of 0.1 s.
    stage.step(5);
    EXPECT_FALSE(power()->getCanTouch());
    stage.step(3);
    ASSERT_TRUE(power()->getCanTouch());
    EXPECT_NEAR(figure()->getWorldPosition().x, kStandX + 93, 0.05);
    EXPECT_NEAR(figure()->getPositionY(), kStandY, 0.05);
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(figure()->getJumpTimes(), 1);
    EXPECT_EQ(layer()->getRopeCicleParent02()->getChildrenCount(), 1u);

    // The next jump from there is judged at the same hoop; the half is not moved twice.
    stage.tap(kW / 2, kH / 2);
    stage.step(10);
    EXPECT_EQ(figure()->getJumpTimes(), 2);
    EXPECT_EQ(layer()->getRopeCicleParent02()->getChildrenCount(), 1u);
    EXPECT_EQ(layer()->getRopeCicleParent01()->getChildrenCount(), 1u);
    EXPECT_NEAR(figure()->getWorldPosition().x, kStandX + 2 * 93, 0.05);
}

TEST_F(CircleGame, TheRingChargesToFullInOneAndAHalfSecondsAndKicksUntilTheRelease) {
    start(twoHoops());
    stage.touchDown(0, kW / 2, kH / 2);
    EXPECT_TRUE(power()->getRing()->isVisible());
    const engine::Vec2 ringAt = power()->getRing()->getPosition();
    EXPECT_NEAR(ringAt.x, kStandX, 0.01);
    EXPECT_NEAR(ringAt.y, kStandY, 0.01);
    stage.step(45);
    // Ease-out of rate 2: half the time gives sqrt(1/2).
    EXPECT_NEAR(power()->getRing()->getPercentage(), 70.7, 1.5);
    stage.step(75);
    EXPECT_FLOAT_EQ(power()->getRing()->getPercentage(), 100);
    const int kicks = countEffects(stage, "gl_kick");
    EXPECT_NEAR(kicks, 40, 2);
    // Touches during the jump are refused.
    stage.touchUp(0, kW / 2, kH / 2);
    EXPECT_FALSE(power()->getRing()->isVisible());
    stage.step(10);
    EXPECT_EQ(countEffects(stage, "gl_kick"), kicks);
    stage.tap(kW / 2, kH / 2);
    EXPECT_FALSE(power()->getRing()->isVisible());
    EXPECT_EQ(figure()->getJumpTimes(), 1);
}

TEST_F(CircleGame, TheDashedPreviewShowsOnlyDuringTheFirstHold) {
    start(twoHoops());
    stage.touchDown(0, kW / 2, kH / 2);
    stage.step(3);
    EXPECT_NE(power()->getChildByTag(CIPowerNode::kPreviewTag), nullptr);
    stage.touchUp(0, kW / 2, kH / 2);
    EXPECT_EQ(power()->getChildByTag(CIPowerNode::kPreviewTag), nullptr);
    for (int i = 0; i < 30 && !power()->getCanTouch(); ++i) stage.step(1);
    ASSERT_TRUE(power()->getCanTouch());
    stage.touchDown(0, kW / 2, kH / 2);
    stage.step(3);
    EXPECT_EQ(power()->getChildByTag(CIPowerNode::kPreviewTag), nullptr);
    stage.touchUp(0, kW / 2, kH / 2);
}

TEST_F(CircleGame, AChargeHeldAtThePauseEndsThereAndNoKickTicksAfterTheResume) {
    start(twoHoops());
    stage.touchDown(0, kW / 2, kH / 2);
    stage.step(20);
    ASSERT_GT(gametest::effectCount(stage, "gl_kick"), 0);
    gametest::pauseGame();
    EXPECT_FALSE(power()->getRing()->isVisible());
    stage.touchUp(0, kW / 2, kH / 2);
    gametest::resumeGame(stage);
    const int kicks = gametest::effectCount(stage, "gl_kick");
    // The charge sound ticks every 0.05 s while a charge runs.
    stage.step(30);
    EXPECT_EQ(gametest::effectCount(stage, "gl_kick"), kicks);
    EXPECT_FALSE(power()->getRing()->isVisible());
    EXPECT_EQ(gametest::heldTouches(layer()), 0u);
}

TEST_F(CircleGame, AfterTheCrashPausesResumesAndATapChangeNothingAndOneGameOverScreenComes) {
    start(twoHoops());
    holdAndJump(holdFrames(0.4), 0);
    for (int i = 0; i < 300 && countEffects(stage, "gl_crash") == 0; ++i) stage.step(1);
    ASSERT_EQ(countEffects(stage, "gl_crash"), 1);
    gametest::expectEndStaysStopped(stage, [this] { return score(); });
    EXPECT_EQ(countEffects(stage, "gl_jump"), 1);
}
