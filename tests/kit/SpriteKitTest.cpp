// The sprite kit: hit boxes and their factors, the pooled item's status, the opacity node, and the figure's
// size, frame animations, spins and drops for the current hero.
#include <gtest/gtest.h>

#include <string>

#include "AnimManager.h"
#include "KitTestSupport.h"
#include "ZibbetManager.h"
#include "engine/Animation.h"
#include "engine/SpriteFrame.h"
#include "scene/Global/CatchObject.h"
#include "scene/Global/GLNode.h"
#include "scene/Global/GLRoleSprite.h"
#include "scene/Global/GLSPrite.h"

using kittest::LogCapture;
using kittest::showOnStage;

namespace {

// Pins down the geometry and timing of the sprite classes against frames of a known size and a
// stage that steps 60 frames a second. The fixture selects hero 0 and fills the frame and
// animation caches, from which the figure then takes its pictures by kind, frame number and
// current hero. Tests read the result back through frame names, action tags and step counts, so
// many of them check the frame just before a change and the one after it. The current hero and the
// managers are shared state, which is why the fixture sets them up before each test.
constexpr int kFrameWidth = 100;
constexpr int kFrameHeight = 400;

// Puts frames of a known size in the cache under a hero's names, then builds that hero's animations.
void loadFigureFrames(int hero) {
    // ANIM_HANG is left out of the list below on purpose of one test, which needs a kind whose
    // frames are not in the cache. Adding it here would make that test's missing-frame case
    // disappear.
    auto* frames = engine::SpriteFrameCache::getInstance();
    auto* anims = AnimManager::getInstance();
    for (AnimType kind : {ANIM_RUN, ANIM_STAND, ANIM_DEAD, ANIM_WALK, ANIM_FIGHT, ANIM_STOP, ANIM_JUMPING,
                          ANIM_JUMP_END}) {
        const AnimModel model = anims->getAnimModel(kind, hero);
        for (int n = model.m_firstFrame; n <= model.m_lastFrame; ++n) {
            const std::string name = model.m_prefix + std::to_string(n) + ".png";
            engine::SpriteFrame* frame =
                engine::SpriteFrame::create("figure_sheet.png", engine::Rect(0, 0, kFrameWidth, kFrameHeight));
            // Every frame shows the same part of the same sheet, so the name is the one thing that
            // tells them apart. Without it frameName could not say which frame a figure shows.
            frame->setName(name);
            frames->addSpriteFrame(frame, name);
        }
        // This comes after the loop because the animation is built from the frames just cached.
        anims->addAnimationToCache(kind, hero);
    }
}

// Gives an empty string for a sprite without a frame, so a failed comparison prints a name and
// does not crash.
std::string frameName(const engine::Sprite* sprite) {
    return sprite->getSpriteFrame() ? sprite->getSpriteFrame()->getName() : "";
}

class SpriteKit : public ::testing::Test {
protected:
    void SetUp() override {
        // The hero an earlier test of this process chose stays the current one in memory.
        ZibbetManager::getInstance()->changeHeroID(0);
        loadFigureFrames(0);
    }
    // As a member the stage exists before SetUp runs, and gtest makes a new fixture object, and so
    // a new stage, for each test.
    testkit::Stage stage;
};

}  // namespace

TEST_F(SpriteKit, HitBoxKeepsTheAnchorInPlaceAndShrinksTowardIt) {
    engine::Node* parent = engine::Node::create();
    parent->setPosition(engine::Vec2(100, 50));
    parent->setScale(2);  // the parent's scale moves the position, it does not size the box
    GLSPrite* sprite = GLSPrite::create("game_bg.png");
    sprite->setScale(0.5f, 0.25f);
    parent->addChild(sprite);
    sprite->setPosition(engine::Vec2(10, 20));
    // The parent's scale works on the offset: 100 + 2 * 10 = 120 and 50 + 2 * 20 = 90.
    EXPECT_EQ(sprite->getWorldPosition(), engine::Vec2(120, 90));
    // The picture is 1080 by 1920, so the sprite's own scale gives 540 by 480. The flag asks for
    // the scale factor too, which changes nothing while it is still 1.
    EXPECT_EQ(sprite->getFactSize(false), engine::Size(540, 480));
    EXPECT_EQ(sprite->getFactSize(true), sprite->getFactSize(false));
    EXPECT_EQ(sprite->getWorldBoundBox(), engine::Rect(120 - 270, 90 - 240, 540, 480));
    EXPECT_EQ(sprite->getWorldBoundBox(false, false), sprite->getWorldBoundBox());

    sprite->setAnchorPoint(engine::Vec2(0.5f, 0));
    sprite->setScaleFactor(0.5f);
    EXPECT_EQ(sprite->getFactSize(true), engine::Size(270, 240));
    // The anchor is now at the middle of the bottom edge, so the halved box spreads 135 to either
    // side of x = 120 and stands on y = 90.
    EXPECT_EQ(sprite->getWorldBoundBox(), engine::Rect(120 - 135, 90, 270, 240));
    // The mirrored form puts the origin at P + (1 - 2 ax) w when flipped.
    EXPECT_EQ(sprite->getWorldBoundBox(true, true), engine::Rect(120, 90 + 240, 270, 240));

    // Unlike setScaleFactor, this takes a separate factor for each axis.
    sprite->setRoleScaleFactor(1, 0.25f);
    EXPECT_FLOAT_EQ(sprite->getScaleFactorX(), 1);
    EXPECT_FLOAT_EQ(sprite->getScaleFactorY(), 0.25f);
    sprite->setGLStatus(GLSPrite::GL_STATUS_1);
    EXPECT_EQ(sprite->getGLStatus(), GLSPrite::GL_STATUS_1);
}

TEST_F(SpriteKit, ASpriteWithoutParentReportsItsBoxAtItsOwnPosition) {
    LogCapture log;
    GLSPrite* sprite = GLSPrite::create("game_bg.png");
    sprite->setPosition(engine::Vec2(30, 40));
    EXPECT_EQ(sprite->getWorldPosition(), engine::Vec2(30, 40));
    // With no parent to convert through, the position is used as it is. The anchor is back at the
    // centre, so the origin is half of 1080 and half of 1920 away.
    EXPECT_EQ(sprite->getWorldBoundBox(), engine::Rect(30 - 540, 40 - 960, 1080, 1920));
    sprite->getWorldBoundBox(true, false);
    // The two messages are matched by their whole text, including the numbers in it, so a change
    // to the wording or the numbers fails here.
    EXPECT_TRUE(log.contains("GLSprite function:getWorldBoundBox line:28"));
    EXPECT_TRUE(log.contains("GLSprite function:getWorldBoundBox line:42"));
}

TEST_F(SpriteKit, PooledItemIsDeadUntilSetLive) {
    engine::RefPtr<CatchObject> item(engine::createRef<CatchObject>());
    // Dead is 1 and live is 0, so using the status as a plain truth value would read it the wrong
    // way round.
    EXPECT_EQ(item->getStatus(), 1);
    item->setLive();
    EXPECT_EQ(item->getStatus(), 0);
    item->setDead();
    EXPECT_EQ(item->getStatus(), 1);
}

TEST_F(SpriteKit, OpacityNodeReachesItsDirectChildrenOnly) {
    GLNode* node = GLNode::create();
    engine::Node* child = engine::Node::create();
    engine::Node* grandchild = engine::Node::create();
    node->addChild(child);
    child->addChild(grandchild);
    node->setOpacity(90);
    EXPECT_EQ(node->getOpacity(), 90);
    EXPECT_EQ(child->getOpacity(), 90);
    // The value is handed down one level. A picture nested deeper keeps its own opacity and does
    // not fade with the node.
    EXPECT_EQ(grandchild->getOpacity(), 255);
    engine::Node* parent = engine::Node::create();
    parent->setPosition(engine::Vec2(5, 6));
    parent->addChild(node);
    node->setPosition(engine::Vec2(1, 2));
    EXPECT_EQ(node->getWorldPosition(), engine::Vec2(6, 8));
}

TEST_F(SpriteKit, FigureIsAsTallAsAskedAndShowsTheCurrentHero) {
    GLRoleSprite* figure = GLRoleSprite::create(ANIM_STAND, 300, 1);
    EXPECT_EQ(frameName(figure), "0_gl_stand_1.png");
    // The scale comes from the frame's height: 300 / 400 = 0.75.
    EXPECT_FLOAT_EQ(figure->getScale(), 300.0f / kFrameHeight);
    EXPECT_FLOAT_EQ(figure->getContentSize().height * figure->getScaleY(), 300);
    EXPECT_FLOAT_EQ(figure->getHeight(), 300);

    loadFigureFrames(2);
    ZibbetManager::getInstance()->changeHeroID(2);
    GLRoleSprite* later = GLRoleSprite::create(ANIM_RUN, 150, 3);
    EXPECT_EQ(frameName(later), "2_gl_run_3.png");
    // This figure was made while hero 0 was current, yet it now shows hero 2: the hero is looked
    // up when a frame is displayed, not remembered from creation.
    figure->glDisplayFrame(ANIM_STAND, 2);
    EXPECT_EQ(frameName(figure), "2_gl_stand_2.png");

    // A frame that is not in the cache: the placeholder of its name, still of a size.
    LogCapture log;
    GLRoleSprite* missing = GLRoleSprite::create(ANIM_HANG, 200, 1);
    EXPECT_TRUE(log.contains("2_gl_hang_1.png"));
    EXPECT_GT(missing->getContentSize().height, 0);
    // The scale is worked out from the placeholder's own height, which therefore must not be 0. A
    // figure with a missing frame still comes out 200 tall.
    EXPECT_FLOAT_EQ(missing->getContentSize().height * missing->getScaleY(), 200);
}

TEST_F(SpriteKit, AnimationsReplaceEachOtherUnderTheAnimationTag) {
    GLRoleSprite* figure = GLRoleSprite::create(ANIM_STAND, 300, 1);
    showOnStage(stage, {figure});
    // A leftover tilt, such as one from a spin, which starting the run has to clear.
    figure->setRotation(40);
    figure->glRunRunAnim(true);
    EXPECT_TRUE(figure->isFlippedX());
    EXPECT_FLOAT_EQ(figure->getRotation(), 0);
    ASSERT_NE(figure->getActionByTag(GLSPrite::kAnimationTag), nullptr);
    EXPECT_EQ(figure->getNumberOfRunningActions(), 1u);
    // Five steps are 1/12 s, past the first change at 1/15 s and before the second at 2/15 s.
    stage.step(5);  // run: 15 frames a second
    EXPECT_EQ(frameName(figure), "0_gl_run_2.png");

    // A shown frame lasts until the animation's next frame.
    figure->glDisplayFrame(ANIM_STOP, 1);
    EXPECT_EQ(frameName(figure), "0_gl_stop_1.png");
    // Nine steps in all are 0.15 s, inside the third run frame. The animation kept its own time
    // while the other picture was shown.
    stage.step(4);
    EXPECT_EQ(frameName(figure), "0_gl_run_3.png");

    figure->glStayStand(false);
    EXPECT_FALSE(figure->isFlippedX());
    EXPECT_EQ(figure->getActionByTag(GLSPrite::kAnimationTag), nullptr);
    // Twenty steps would have changed the picture several times if the run were still going.
    stage.step(20);
    EXPECT_EQ(frameName(figure), "0_gl_stop_1.png");

    figure->glStayFight(true);
    // At 6 frames a second the change falls on the tenth step, so nine steps still show the first
    // frame.
    stage.step(9);  // stand: 6 frames a second
    EXPECT_EQ(frameName(figure), "0_gl_stand_1.png");
    stage.step(1);
    EXPECT_EQ(frameName(figure), "0_gl_stand_2.png");
}

TEST_F(SpriteKit, FightPlaysOnceThenCallsBack) {
    GLRoleSprite* figure = GLRoleSprite::create(ANIM_STAND, 300, 1);
    showOnStage(stage, {figure});
    int done = 0;
    figure->glRunFightAnim([&] { ++done; }, true);
    EXPECT_TRUE(figure->isFlippedX());
    // Two frames at 12 a second: 1/6 s.
    stage.step(9);
    EXPECT_EQ(done, 0);
    stage.step(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(figure->getActionByTag(GLSPrite::kAnimationTag), nullptr);
    EXPECT_FLOAT_EQ(AnimManager::getInstance()->getAnimation(ANIM_FIGHT, 0)->getDelayPerUnit(), 1.0f / 12);
}

TEST_F(SpriteKit, DeathSpreadOverItsDurationKeepsThatPaceForLaterPlays) {
    GLRoleSprite* figure = GLRoleSprite::create(ANIM_STAND, 300, 1);
    showOnStage(stage, {figure});
    int done = 0;
    // 1.2 s is 72 steps. Spread over eight frames that makes 0.15 s for each.
    figure->glRunDeadAnim(1.2f, [&] { ++done; });
    stage.step(71);
    EXPECT_EQ(done, 0);
    stage.step(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(frameName(figure), "0_gl_dead_8.png");
    // The pace is written into the animation in the manager's cache, so it also holds for later
    // plays that pass no duration.
    EXPECT_FLOAT_EQ(AnimManager::getInstance()->getAnimation(ANIM_DEAD, 0)->getDelayPerUnit(), 1.2f / 8);

    // This play repeats: after a full cycle the first frame is back, where the timed death above
    // stayed on its last.
    figure->glRunAnimation(ANIM_DEAD);
    stage.step(72);  // one cycle of 1.2 s
    EXPECT_EQ(frameName(figure), "0_gl_dead_1.png");
}

TEST_F(SpriteKit, JumpsSpinByTheirTurnsAndLandUpright) {
    struct Case {
        int turns;
        bool flipped;
        float degrees;
    };
    // A jump turns 285 degrees plus 360 for each extra turn, so one turn gives 645. A flipped
    // figure spins the other way, hence the minus.
    const Case cases[] = {{0, false, 285}, {1, false, 645}, {1, true, -645}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        LogCapture log;
        GLRoleSprite* figure = GLRoleSprite::create(ANIM_STAND, 300, 1);
        showOnStage(stage, {figure});
        figure->setFlippedX(c.flipped);
        figure->glRunJumpAnim(0.5f, c.turns);
        EXPECT_EQ(frameName(figure), "0_gl_jumping_1.png");
        EXPECT_TRUE(log.contains(":jumpDuration:0.500000   duration:0.500000"));
        // 0.5 s is 30 steps. Half way, the plain jump stands at 142.5 degrees.
        stage.step(15);
        EXPECT_NEAR(figure->getRotation(), c.degrees / 2, 1e-3);
        stage.step(15);
        EXPECT_EQ(frameName(figure), "0_gl_jumpend_1.png");
        // The spin ends at 285 or 645 degrees, so being upright here means that landing sets the
        // rotation back.
        EXPECT_FLOAT_EQ(figure->getRotation(), 0);
    }

    GLRoleSprite* spinner = GLRoleSprite::create(ANIM_STAND, 300, 1);
    showOnStage(stage, {spinner});
    spinner->setFlippedX(true);
    spinner->glRunJumpAnimForever();
    stage.step(30);
    // One turn takes 0.5 s, and the angle is not folded back to 0 after a full turn.
    EXPECT_NEAR(spinner->getRotation(), -360, 1e-3);
    spinner->glRunRunAnim(false);  // the run replaces the spin and straightens the figure
    EXPECT_FLOAT_EQ(spinner->getRotation(), 0);
    stage.step(30);
    EXPECT_FLOAT_EQ(spinner->getRotation(), 0);
}

TEST_F(SpriteKit, DropTimesFollowTheFallHeight) {
    struct Case {
        float fall;  // in window heights
        int frames;
    };
    // A drop over the whole height takes `time`; the root rule, with everything below 0.5 s at 0.3 s.
    const Case cases[] = {{0, 18}, {0.25f, 30}, {0.2f, 18}, {1, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fall);
        GLRoleSprite* figure = GLRoleSprite::create(ANIM_STAND, 300, 1);
        figure->setPosition(engine::Vec2(321, 1920));
        showOnStage(stage, {figure});
        int done = 0;
        const float targetY = 1920 - c.fall * 1920;
        figure->glRunDropAction(1.0f, engine::Vec2(900, targetY), [&] { ++done; }, false);
        EXPECT_NE(figure->getActionByTag(GLSPrite::kMovementTag), nullptr);
        stage.step(c.frames - 1);
        EXPECT_EQ(done, 0);
        stage.step(1);
        EXPECT_EQ(done, 1);
        // The target's x of 900 is ignored, as a drop goes straight down.
        EXPECT_FLOAT_EQ(figure->getPositionX(), 321);
        EXPECT_NEAR(figure->getPositionY(), targetY, 1.0f);
    }
}

TEST_F(SpriteKit, DeadDropSpreadsTheDeathOverTheFall) {
    GLRoleSprite* figure = GLRoleSprite::create(ANIM_STAND, 300, 1);
    figure->setPosition(engine::Vec2(300, 1920));
    showOnStage(stage, {figure});
    figure->glRunRunAnim(false);
    // The fall covers the whole height and takes the full second, so the eight death frames get
    // 1/8 s each. A null callback is accepted.
    figure->glRunDropAction(1.0f, engine::Vec2(0, 0), nullptr, true);
    EXPECT_NE(figure->getActionByTag(GLSPrite::kAnimationTag), nullptr);
    EXPECT_FLOAT_EQ(AnimManager::getInstance()->getAnimation(ANIM_DEAD, 0)->getDelayPerUnit(), 1.0f / 8);
    stage.step(60);
    EXPECT_EQ(frameName(figure), "0_gl_dead_8.png");
    EXPECT_FLOAT_EQ(figure->getPositionY(), 0);
    // Nothing may be left over, neither the drop nor the run that was playing before it.
    EXPECT_EQ(figure->getNumberOfRunningActions(), 0u);
}
