// Touches on the two-lane runner: the jump and slide halves of each lane, their edges, several fingers in
// one event or held together, the pause button, and the jump and slide themselves.
#include <string>
#include <vector>

#include "TwoLaneTestSupport.h"
#include "engine/Menu.h"
#include "scene/GuideNode.h"
#include "scene/RZScaleButton.h"

using namespace nd2test;

namespace {

constexpr const char* kJump = "gl_jump.mp3";
constexpr const char* kSlide = "gl_jump2.mp3";
constexpr const char* kHit = "gl_hit.mp3";

// What a lane's runner is doing: '-' running, 'J' jumping, 'S' sliding.
char doing(const ND2Runner* figure) {
    if (figure->getRotating()) return 'S';
    return figure->isInAction() ? 'J' : '-';
}

std::string frameName(const ND2Runner* figure) {
    return figure->getSpriteFrame() ? figure->getSpriteFrame()->getName() : std::string();
}

}  // namespace

TEST_F(TwoLaneTest, ATouchJumpsInTheUpperHalfOfALaneAndSlidesInTheLowerHalf) {
    struct Case {
        float y;
        char upper;
        char lower;
    };
    const float lowerDivide = kLowerGround + kLaneHeight / 2;  // 682.5
    const float upperDivide = kUpperGround + kLaneHeight / 2;  // 1507.5
    const std::vector<Case> cases{
        {300, '-', 'S'},
        {kLowerGround, '-', 'S'},  // the lane's bottom edge is in it
        {kLowerGround - 1, '-', '-'},
        {100, '-', '-'},  // the bottom strip belongs to no lane
        {lowerDivide, '-', 'S'},
        {lowerDivide + 0.5f, '-', 'J'},
        {900, '-', 'J'},
        {kUpperGround, 'S', 'J'},  // on the border: in both lanes
        {kUpperGround + 1, 'S', '-'},
        {upperDivide, 'S', '-'},
        {upperDivide + 0.5f, 'J', '-'},
        {1900, 'J', '-'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        startGame();
        const int jumps = effectCount(kJump);
        const int slides = effectCount(kSlide);
        stage.tap(kWidth / 2, c.y);
        EXPECT_EQ(doing(runner(upper())), c.upper);
        EXPECT_EQ(doing(runner(lower())), c.lower);
        const int expectJumps = (c.upper == 'J') + (c.lower == 'J');
        const int expectSlides = (c.upper == 'S') + (c.lower == 'S');
        EXPECT_EQ(effectCount(kJump) - jumps, expectJumps);
        EXPECT_EQ(effectCount(kSlide) - slides, expectSlides);
        // Every touch removes the guide, one in the bottom strip too.
        EXPECT_FALSE(GuideNode::s_showing);
        EXPECT_EQ(game()->getGuideNode(), nullptr);
    }
}

TEST_F(TwoLaneTest, TwoFingersInOneEventActOnceInEachLane) {
    startGame();
    // One in each lane: both runners act in the same frame.
    touchesDown({{kWidth / 2, 1800}, {kWidth / 2, 400}});
    EXPECT_EQ(doing(runner(upper())), 'J');
    EXPECT_EQ(doing(runner(lower())), 'S');
    EXPECT_EQ(effectCount(kJump), 1);
    EXPECT_EQ(effectCount(kSlide), 1);
    EXPECT_FALSE(GuideNode::s_showing);

    // Two in one lane: the first acts, the second finds the runner busy.
    startGame();
    const int jumps = effectCount(kJump);
    const int slides = effectCount(kSlide);
    touchesDown({{kWidth / 2, 900}, {kWidth / 2, 400}}, 10);
    EXPECT_EQ(doing(runner(lower())), 'J');
    EXPECT_EQ(doing(runner(upper())), '-');
    EXPECT_EQ(effectCount(kJump) - jumps, 1);
    EXPECT_EQ(effectCount(kSlide) - slides, 0);
}

TEST_F(TwoLaneTest, ASecondFingerGoingDownWhileTheFirstIsHeldActsInItsLane) {
    startGame();
    // As the phone's side does on the game's request.
    engine::Director::getInstance()->getOpenGLView()->setMultipleTouchEnabled(true);
    stage.touchDown(0, kWidth / 2, 400);  // slide in the lower lane, held
    stage.step(5);
    stage.touchMove(0, kWidth / 2, 900);  // moving has no effect
    stage.touchDown(1, kWidth / 2, 1800);
    EXPECT_EQ(doing(runner(lower())), 'S');
    EXPECT_EQ(doing(runner(upper())), 'J');
    stage.touchUp(1, kWidth / 2, 1800);
    stage.touchUp(0, kWidth / 2, 900);
    EXPECT_EQ(effects(), (std::vector<std::string>{kSlide, kJump}));
}

TEST_F(TwoLaneTest, ATapOnThePauseButtonPausesWithoutMakingTheUpperRunnerJump) {
    startGame();
    auto* menu = stage.findIn<engine::Menu>(game());
    ASSERT_NE(menu, nullptr);
    auto* button = stage.findIn<RZScaleButton>(menu);
    ASSERT_NE(button, nullptr);
    const engine::Vec2 at = button->convertToWorldSpaceAR(engine::Vec2::ZERO);
    ASSERT_TRUE(upper()->getTouchRect().containsPoint(at));
    ASSERT_GT(at.y, kUpperGround + kLaneHeight / 2) << "the button lies in the upper lane's jump half";
    stage.tap(at.x, at.y);
    EXPECT_EQ(doing(runner(upper())), '-');
    EXPECT_EQ(effectCount(kJump), 0);
    stage.step();
    EXPECT_NE(stage.find<PauseLayer>(), nullptr);
}

TEST_F(TwoLaneTest, AJumpIsOneHopInPlaceThatNoRequestInterrupts) {
    startGame();
    ND2Runner* figure = runner(lower());
    const engine::Vec2 stand = figure->getPosition();
    jump(lower());
    EXPECT_EQ(effects(), (std::vector<std::string>{kJump}));
    EXPECT_NE(figure->getActionByTag(GLSPrite::kAnimationTag), nullptr) << "the spin";
    EXPECT_NE(figure->getActionByTag(GLSPrite::kMovementTag), nullptr) << "the hop";
    EXPECT_EQ(frameName(figure), AnimManager::getInstance()->getAnimationFrame(ANIM_JUMPING, 1, 0)->getName());

    float highest = stand.y;
    for (int frame = 0; frame < 25; ++frame) {
        stage.step();
        EXPECT_FLOAT_EQ(figure->getPositionX(), stand.x);
        highest = std::max(highest, figure->getPositionY());
    }
    EXPECT_NEAR(highest - stand.y, 252, 3);
    EXPECT_NE(figure->getRotation(), 0) << "spinning";
    // Neither a slide nor another jump in mid-air.
    slide(lower());
    jump(lower());
    EXPECT_EQ(doing(figure), 'J');
    EXPECT_EQ(effects(), (std::vector<std::string>{kJump}));

    // Lands after 0.85 s (of the slightly raised time scale) and runs again.
    EXPECT_GE(stepUntil([&] { return !figure->isInAction(); }, 40), 0);
    EXPECT_FLOAT_EQ(figure->getPositionY(), stand.y);
    EXPECT_FLOAT_EQ(figure->getRotation(), 0);
    EXPECT_NE(figure->getActionByTag(GLSPrite::kAnimationTag), nullptr) << "the run loop";
    jump(lower());
    EXPECT_EQ(effectCount(kJump), 2);
}

TEST_F(TwoLaneTest, ASlideLowersAndTiltsTheRunnerForTheSameTimeAndIgnoresRequests) {
    startGame();
    ND2Runner* figure = runner(upper());
    const engine::Vec2 stand = figure->getPosition();
    slide(upper());
    EXPECT_EQ(effects(), (std::vector<std::string>{kSlide}));
    EXPECT_TRUE(figure->getRotating());
    EXPECT_FLOAT_EQ(figure->getRotation(), -50);
    EXPECT_FLOAT_EQ(figure->getPositionY(), stand.y - 20);
    EXPECT_EQ(figure->getActionByTag(GLSPrite::kAnimationTag), nullptr) << "the run loop stopped";
    EXPECT_EQ(frameName(figure), AnimManager::getInstance()->getAnimationFrame(ANIM_JUMP_END, 1, 0)->getName());
    stage.step(20);
    jump(upper());
    slide(upper());
    EXPECT_EQ(effects(), (std::vector<std::string>{kSlide}));
    EXPECT_FLOAT_EQ(figure->getPositionY(), stand.y - 20);

    const int frames = stepUntil([&] { return !figure->getRotating(); }, 40);
    EXPECT_NEAR(20 + frames, 51, 1);
    EXPECT_FALSE(figure->isInAction());
    EXPECT_EQ(figure->getPosition(), stand);
    EXPECT_FLOAT_EQ(figure->getRotation(), 0);
    EXPECT_NE(figure->getActionByTag(GLSPrite::kAnimationTag), nullptr) << "the run loop";
    EXPECT_EQ(effectCount(kHit), 0);
}
