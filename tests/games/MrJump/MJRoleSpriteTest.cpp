// The runner: its start, jumps up to three in a row, the frames it shows, falls, landings and the fall off
// the screen.
#include <cmath>

#include "MrJumpTestSupport.h"
#include "engine/SpriteFrame.h"

using mrjumptest::ParkourTest;

namespace {

// The tests drive the runner with taps and counted frames and compare its height, picture and
// flags with worked-out motion. The stage scrolls 10 units a frame past a figure that stays at x
// 300, and a rise or fall of d units lasts 0.25 x sqrt(d / 150) seconds. The figure's position is
// its centre, 60 above its feet. Tests that need their own terrain start the game first and then
// add parts to a hand-built stage. Without a sprite frame the name is empty, so a prefix check
// fails instead of reading a null pointer.
std::string frameName(const MJRoleSprite* role) {
    const engine::SpriteFrame* frame = role->getSpriteFrame();
    return frame ? frame->getName() : std::string();
}

}  // namespace

TEST_F(ParkourTest, RunnerStartsOnTheFirstGroundWithAHitBoxAboveItsFeet) {
    startGame();
    EXPECT_FLOAT_EQ(role()->getPositionX(), 300);
    EXPECT_FLOAT_EQ(role()->getPositionY(), 660);
    EXPECT_FALSE(role()->getJumping());
    EXPECT_NEAR(role()->getFactSize(false).height, 120, 1e-3);
    const engine::Rect box = role()->getWorldBoundBox();
    // The feet are at 660 - 60 = 600, so the box begins 12 above them and ends at 708, centred on
    // the figure.
    EXPECT_NEAR(box.getMinY(), 612, 1e-3);
    EXPECT_NEAR(box.size.height, 96, 1e-3);
    EXPECT_NEAR(box.size.width, 0.6f * role()->getFactSize(false).width, 1e-3);
    EXPECT_EQ(frameName(role()).rfind("0_gl_run_", 0), 0u);
}

TEST_F(ParkourTest, ThreeJumpsInARowAndTheFourthTapIgnoredUntilTheLanding) {
    startGame();
    // Each tap at the top of the rise before: a new rise of 150 from there.
    const float tops[] = {810, 960, 1110};
    for (int jump = 0; jump < 3; ++jump) {
        SCOPED_TRACE(jump);
        stage.tap(540, 960);
        EXPECT_EQ(role()->getJumpCount(), jump + 1);
        EXPECT_TRUE(role()->getJumping());
        EXPECT_EQ(effects("gl_jump"), static_cast<std::size_t>(jump + 1));
        if (jump == 0) {
            EXPECT_EQ(frameName(role()), "0_gl_jumpstart_1.png");
        }
        // A rise of 150 takes 0.25 s, or 15 frames. The check after 7 falls in mid-rise, and the
        // next 8 bring the figure to the top.
        stage.step(7);
        if (jump > 0) {
            EXPECT_NE(role()->getRotation(), 0) << "the later jumps spin";
        }
        stage.step(8);
        EXPECT_NEAR(role()->getPositionY(), tops[jump], 0.01);
    }
    EXPECT_EQ(frameName(role()), "0_gl_jumpend_1.png");
    EXPECT_EQ(role()->getRotation(), 0);

    const float before = role()->getPositionY();
    stage.tap(540, 960);
    // The ignored tap still raises the counter, so a count of 4 does not mean four jumps; the
    // sound count stays at 3. The landing sets the counter back to 0.
    EXPECT_EQ(role()->getJumpCount(), 4);
    EXPECT_EQ(effects("gl_jump"), 3u);
    stage.step();
    EXPECT_LT(role()->getPositionY(), before) << "the fourth tap starts no rise";

    // Down from 1110 onto the first ground, still under the figure.
    stepUntil([&] { return !role()->getJumping(); }, 60);
    // The wait above also ends when its 60 frames run out, so the landing has to be checked
    // separately. The fall of 450 units needs about 26 frames.
    EXPECT_FALSE(role()->getJumping());
    EXPECT_EQ(role()->getJumpCount(), 0);
    EXPECT_FLOAT_EQ(feet(), 600);
    EXPECT_EQ(frameName(role()), "0_gl_jumpend_1.png") << "the run frames come with the next animation step";
    stage.step();
    EXPECT_EQ(frameName(role()).rfind("0_gl_run_", 0), 0u);

    stage.tap(540, 960);
    EXPECT_EQ(effects("gl_jump"), 4u);
    EXPECT_TRUE(role()->getJumping());
}

TEST_F(ParkourTest, FirstJumpKeepsTheStillJumpStartFrameUntilTheLanding) {
    startGame();
    stage.tap(540, 960);
    // Rise and fall take about 15 frames each, so 28 frames cover nearly the whole flight and stop
    // just short of the landing.
    for (int frame = 0; frame < 28; ++frame) {
        stage.step();
        ASSERT_EQ(frameName(role()), "0_gl_jumpstart_1.png") << frame;
        ASSERT_EQ(role()->getRotation(), 0);
    }
    stepUntil([&] { return !role()->getJumping(); }, 30);
    EXPECT_FLOAT_EQ(feet(), 600);
}

TEST_F(ParkourTest, RunningOffAGroundFallsAndLandsExactlyOnTheLowerGround) {
    startGame();
    MJStageNode* built = handBuiltStage();
    built->addGround(0, engine::Size(400, 600));
    built->addGround(500, engine::Size(800, 400));
    // The first ground's right edge passes the figure after 100 units of scrolling.
    stage.step(9);
    // After 9 frames the stage has moved 90 units and the edge at 400 is still 10 right of the
    // figure; two more frames carry it past.
    EXPECT_FALSE(role()->getJumping());
    stage.step(2);
    EXPECT_TRUE(role()->getJumping()) << "the surface ended under the running figure";
    EXPECT_EQ(frameName(role()).rfind("0_gl_run_", 0), 0u) << "running off an edge keeps the run frames";
    const int frames = stepUntil([&] { return !role()->getJumping(); }, 60);
    EXPECT_LT(frames, 60);
    // The fall of 200 units lasts about 17 frames, in which the stage moves some 170 units, enough
    // to bring the second ground, from 500 on, under the figure.
    EXPECT_FLOAT_EQ(feet(), 400);
    EXPECT_FALSE(role()->isCrashed());
    stage.step(30);
    EXPECT_FLOAT_EQ(feet(), 400) << "it runs on";
    EXPECT_FALSE(layer()->getGameOver());
}

TEST_F(ParkourTest, JumpLandsOnTheTopOfAFloatingBox) {
    startGame();
    MJStageNode* built = handBuiltStage();
    built->addGround(0, engine::Size(400, 600));
    built->addBox(engine::Vec2(800, 625), engine::Size(600, 50));
    stage.tap(540, 960);
    const int frames = stepUntil([&] { return !role()->getJumping(); }, 60);
    // A count below the limit shows that the wait ended by a landing. The box spans x 500 to 1100
    // with its top at 650, and the figure comes down on it from feet height 750.
    EXPECT_LT(frames, 60);
    EXPECT_FALSE(role()->isCrashed());
    EXPECT_FLOAT_EQ(feet(), 650);
    EXPECT_EQ(role()->getJumpCount(), 0);
    // The box ends 1100 units after the start: the figure then falls again.
    stage.step(70);
    // The box's end passes the figure about 80 frames after the start, so by now the fall is under
    // way but has not reached the bottom of the screen.
    EXPECT_TRUE(role()->getJumping());
}

TEST_F(ParkourTest, FallBelowTheScreenEndsTheGame) {
    startGame();
    MJStageNode* built = handBuiltStage();
    built->addGround(0, engine::Size(400, 600));
    stepUntil([&] { return role()->getJumping(); }, 20);
    const int scoreAtDrop = score();
    // From feet 600 to the end point the fall is 720 units: 0.25 x sqrt(720 / 150) = 0.548 s.
    stage.step(32);
    // 0.548 s is 32.9 frames: the game must still run after 32 and be over after the 33rd.
    EXPECT_FALSE(layer()->getGameOver());
    EXPECT_EQ(effects("gl_crash"), 0u);
    stage.step();
    EXPECT_TRUE(layer()->getGameOver());
    // Falling off the screen plays the crash sound and ends the game without marking the figure as
    // crashed.
    EXPECT_FALSE(role()->isCrashed());
    EXPECT_NEAR(role()->getPositionY(), -60, 1e-3);
    EXPECT_EQ(effects("gl_crash"), 1u);
    EXPECT_GE(score(), scoreAtDrop + 5) << "the score counts during the fall itself";
    EXPECT_LE(score(), scoreAtDrop + 6);
    const int stopped = score();
    stage.step(17);
    // The game-over screen follows 0.3 s, or 18 frames, after the end: not yet after 17, but there
    // after 19.
    EXPECT_FALSE(onGameOverScreen());
    EXPECT_EQ(score(), stopped);
    stage.step(2);
    EXPECT_TRUE(onGameOverScreen());
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, stopped);
}
