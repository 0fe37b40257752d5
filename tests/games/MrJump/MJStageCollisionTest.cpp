// The stage tests against the figure: crashes on the parts that end the game, the end of a surface under
// the running figure, and a crash that meets a landing in the same pass.
#include <cmath>
#include <functional>

#include "MrJumpTestSupport.h"

using mrjumptest::ParkourTest;

namespace {

struct CrashCase {
    const char* name;
    // Builds the obstacle on a stage whose ground (600 high) runs under the figure; the obstacle's front
    // meets the figure's hit box (whose right edge is at 324) after about 300 units of scrolling.
    std::function<void(MJStageNode*)> build;
    bool jump;  // tap once at the start
};

}  // namespace

TEST_F(ParkourTest, CrashesEndTheGameAfterTheDeathDrop) {
    const CrashCase cases[] = {
        {"block", [](MJStageNode* s) { s->addBlock(engine::Vec2(724, 700), engine::Size(200, 200)); }, false},
        // The running figure meets the spike's wide, half-height box (76.5 wide): its front at 624.
        {"spike", [](MJStageNode* s) { s->addSpike(619.75f, 600); }, false},
        {"gate pillar",
         [](MJStageNode* s) { s->addGatePillar(engine::Vec2(674, 650), engine::Size(100, 100)); }, false},
        // Grounds are tested only in the air: a rising figure meets the side of a taller one.
        {"ground side", [](MJStageNode* s) { s->addGround(424, engine::Size(500, 800)); }, true},
        // Jumping up into a floating box from below.
        {"box underside", [](MJStageNode* s) { s->addBox(engine::Vec2(300, 760), engine::Size(200, 50)); }, true},
    };
    for (const CrashCase& c : cases) {
        SCOPED_TRACE(c.name);
        startGame();
        MJStageNode* built = handBuiltStage();
        built->addGround(0, engine::Size(3000, 600));
        c.build(built);
        const std::size_t crashesBefore = effects("gl_crash");
        if (c.jump) stage.tap(540, 960);
        const int frames = stepUntil([&] { return role()->isCrashed(); }, 60);
        ASSERT_TRUE(role()->isCrashed());
        if (!c.jump) {
            EXPECT_NEAR(frames, 30, 1);
        }
        EXPECT_TRUE(layer()->getGameOver());
        EXPECT_EQ(effects("gl_crash"), crashesBefore + 1);
        const int stopped = score();
        const float crashY = role()->getPositionY();

        // Taps are not taken any more and change nothing.
        const std::size_t jumps = effects("gl_jump");
        stage.tap(540, 960);
        EXPECT_EQ(effects("gl_jump"), jumps);

        // The death drop: 1.0 x sqrt(distance / 1920), or 0.3 s below 0.5 s; then 0.3 s to the screen.
        float seconds = std::sqrt((crashY + 60) / 1920);
        if (seconds < 0.5f) seconds = 0.3f;
        const int expected = static_cast<int>(std::ceil(seconds * 60)) + 18 + 1;
        const int toScreen = stepUntil([&] { return onGameOverScreen(); }, 200);
        EXPECT_TRUE(onGameOverScreen());
        EXPECT_NEAR(toScreen, expected, 1);
        EXPECT_EQ(GlobalData::getInstance()->m_lastScore, stopped);
        EXPECT_EQ(effects("gl_crash"), crashesBefore + 1) << "one crash, one sound";
    }
}

TEST_F(ParkourTest, DeathDropFromTheStartHeightTakesItsShareOfTheWindowTime) {
    startGame();
    crashOnABlock();
    ASSERT_FLOAT_EQ(role()->getPositionY(), 660);
    // sqrt(720 / 1920) = 0.612 s: 37 frames; the drop along Y ends within a unit of its end point.
    stage.step(36);
    EXPECT_GT(role()->getPositionY(), -58);
    stage.step();
    EXPECT_NEAR(role()->getPositionY(), -60, 1);
    EXPECT_EQ(role()->getSpriteFrame()->getName(), "0_gl_dead_8.png");
}

TEST_F(ParkourTest, CrashAndLandingInOnePassStillReachTheGameOverScreen) {
    startGame();
    MJStageNode* built = handBuiltStage();
    // As in a gate stage: the gate part comes before the ground it stands on.
    built->addGatePillar(engine::Vec2(320, 500), engine::Size(100, 200));
    built->addGround(0, engine::Size(2000, 400));
    // A falling figure whose hit box has reached into both the pillar and the ground in one step.
    role()->setPositionWithBottomY(385);
    role()->drop();
    ASSERT_TRUE(role()->getWorldBoundBox().getMinY() < 400);

    built->checkJumpCollision();
    EXPECT_TRUE(role()->isCrashed());
    EXPECT_TRUE(layer()->getGameOver());
    EXPECT_FLOAT_EQ(feet(), 385) << "no landing after the crash";
    EXPECT_EQ(effects("gl_crash"), 1u);

    const int frames = stepUntil([&] { return onGameOverScreen(); }, 120);
    EXPECT_TRUE(onGameOverScreen()) << "after " << frames << " frames";
    EXPECT_EQ(effects("gl_crash"), 1u);
}

TEST_F(ParkourTest, LandingAfterACrashChangesNothing) {
    startGame();
    crashOnABlock();
    stage.step(5);
    const float y = role()->getPositionY();
    role()->stopJumpAndRun();
    role()->jump();
    role()->drop();
    role()->crash();
    EXPECT_NE(role()->getActionByTag(GLSPrite::kMovementTag), nullptr) << "the death drop still runs";
    EXPECT_EQ(effects("gl_crash"), 1u);
    EXPECT_EQ(effects("gl_jump"), 0u);
    stage.step();
    EXPECT_LT(role()->getPositionY(), y) << "the death drop goes on";
    EXPECT_TRUE(stepUntil([&] { return onGameOverScreen(); }, 120) < 120);
}

TEST_F(ParkourTest, RunEndDropsOnlyARunningFigure) {
    startGame();
    MJStageNode* built = handBuiltStage();
    built->addGround(0, engine::Size(400, 600));
    // A box high above the ground: its right edge passing drops the running figure, which sinks until its
    // hit box meets the ground and lands again.
    built->addBox(engine::Vec2(250, 1200), engine::Size(100, 50));
    stepUntil([&] { return role()->getJumping(); }, 10);
    EXPECT_TRUE(role()->getJumping());
    stepUntil([&] { return !role()->getJumping(); }, 10);
    EXPECT_FALSE(role()->getJumping());
    EXPECT_FLOAT_EQ(feet(), 600);

    // In the air the end of the ground under the figure drops nothing: the rise goes on.
    stage.tap(540, 960);
    stepUntil([&] { return built->getWorldPosition().x + 400 < 300; }, 20);
    stage.step();
    EXPECT_GT(role()->getPositionY(), 700);
}

TEST_F(ParkourTest, RunningFigurePassesUnderAFloatingBoxButMeetsTheSpikeBelowIt) {
    startGame();
    MJStageNode* built = handBuiltStage();
    built->addGround(0, engine::Size(3000, 600));
    built->addBox(engine::Vec2(700, 690), engine::Size(300, 50));
    // The box's right edge is still right of the figure after 50 frames.
    stage.step(50);
    EXPECT_FALSE(role()->isCrashed()) << "boxes are not tested against a running figure";
    EXPECT_FALSE(role()->getJumping());
    built->addSpike(built->convertToNodeSpace(engine::Vec2(330, 0)).x, 600);
    stage.step(10);
    EXPECT_TRUE(role()->isCrashed());
}

TEST_F(ParkourTest, StagesRightOfTheWindowAreHiddenAndNotTested) {
    startGame();
    MJStageNode* far = handBuiltStage();
    far->setPosition(group()->convertToNodeSpace(engine::Vec2(1100, 0)));
    far->setPreWorldPosX(far->getWorldPosition().x);
    far->setContentSize(engine::Size(500, 0));
    // A gate part over the figure, which crashes it as soon as it is tested.
    far->addGatePillar(far->convertToNodeSpace(engine::Vec2(300, 660)), engine::Size(400, 200));
    stage.step();
    EXPECT_FALSE(far->isVisible());
    EXPECT_FALSE(role()->isCrashed());
    stage.step();
    EXPECT_TRUE(far->isVisible()) << "its left edge is now at or left of W";
    EXPECT_TRUE(role()->isCrashed());
}
