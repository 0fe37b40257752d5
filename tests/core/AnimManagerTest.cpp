// Frame animations after load(): names, speeds, cache keys, variants, the ball, and null for what was not built.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimManager.h"
#include "CoreTestSupport.h"
#include "Stage.h"
#include "engine/ActionInterval.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

namespace {

// Checks the animations that AnimManager builds in load() against the names, speeds and cache keys
// expected of them. The fixture loads the manager before each test, and the tests then ask it for
// animations, actions and single frames and compare these with the engine's own caches. Many
// checks compare pointers, because a shared object, not just an equal one, is what they are after.
// The last test plays an animation on a sprite and follows its frames over time.
std::vector<std::string> frameNames(const engine::Animation* animation) {
    std::vector<std::string> names;
    for (const auto& frame : animation->getFrames()) names.push_back(frame->getName());
    return names;
}

// Builds the expected frame names, counting from 1: numbered("ni_2_", 8) runs from "ni_2_1.png" to
// "ni_2_8.png".
std::vector<std::string> numbered(const std::string& prefix, int last) {
    std::vector<std::string> names;
    for (int n = 1; n <= last; ++n) names.push_back(prefix + std::to_string(n) + ".png");
    return names;
}

// Reads the engine's cache directly, so a test can check the key as well as the animation.
engine::Animation* cached(const std::string& key) { return engine::AnimationCache::getInstance()->getAnimation(key); }

// Members are constructed in this order, so the stage exists before the manager is fetched, and
// the log capture is in place before SetUp() calls load() and its lines appear.
class Animations : public ::testing::Test {
protected:
    testkit::Stage stage;
    coretest::LogCapture log;
    AnimManager* anims = AnimManager::getInstance();

    void SetUp() override { anims->load(); }
};

}  // namespace

TEST_F(Animations, LoadBuildsEveryHeroColourAndEffectKind) {
    // load() is expected to log one line per kind, from 0 to 23, in rising order.
    std::vector<std::string> expectedLog;
    for (int kind = 0; kind <= 23; ++kind) expectedLog.push_back("animmanager " + std::to_string(kind));
    EXPECT_EQ(log.linesStartingWith("animmanager "), expectedLog);

    int built = 0;
    for (int kind = 0; kind <= 18; ++kind) {
        // Each comparison adds 1 when the animation exists.
        for (int hero = 0; hero <= 4; ++hero) built += anims->getAnimation(AnimType(kind), hero) != nullptr;
    }
    for (int kind : {19, 20}) {
        for (int colour = 1; colour <= 4; ++colour) built += anims->getAnimation(AnimType(kind), colour) != nullptr;
    }
    for (int kind : {21, 22, 23}) built += anims->getAnimation(AnimType(kind), -1) != nullptr;
    // 19 kinds for 5 heroes make 95, 2 kinds for 4 colours make 8, and 3 effects make 3: 106 in
    // all.
    EXPECT_EQ(built, 106);
}

TEST_F(Animations, ModelsAfterLoad) {
    // One expected animation: what to ask for, the cache key it must be stored under, and its
    // frames and speed.
    struct Case {
        AnimType kind;
        int variant;
        std::string key;
        std::string prefix;
        int frames;
        float framesPerSecond;
    };
    // The key is the first frame's name without ".png". The fast walks add "_fast", because they
    // share their frames with the normal walks and would otherwise share the key too.
    const Case cases[] = {
        {ANIM_RUN, 4, "4_gl_run_1", "4_gl_run_", 10, 15},
        {ANIM_STAND, 0, "0_gl_stand_1", "0_gl_stand_", 6, 6},
        {ANIM_DEAD, 2, "2_gl_dead_1", "2_gl_dead_", 8, 12},
        {ANIM_WALK, 1, "1_gl_walk_1", "1_gl_walk_", 8, 12},
        {ANIM_WALK_FAST, 1, "1_gl_walk_1_fast", "1_gl_walk_", 8, 18},
        {ANIM_WALK_DOWN, 3, "3_gl_walkdown_1", "3_gl_walkdown_", 8, 12},
        {ANIM_WALK_DOWN_FAST, 3, "3_gl_walkdown_1_fast", "3_gl_walkdown_", 8, 18},
        {ANIM_FIGHT_STAND, 0, "0_gl_fight_stand_1", "0_gl_fight_stand_", 1, 15},
        {ANIM_JUMP_END, 4, "4_gl_jumpend_1", "4_gl_jumpend_", 1, 10},
        {ANIM_COLOR_RUN, 2, "ni_2_1", "ni_2_", 8, 12},
        {ANIM_COLOR_DEAD, 4, "aa_dead_4_1", "aa_dead_4_", 8, 12},
        {ANIM_FIGHT_EFFECT, 7, "fight_effect_1", "fight_effect_", 2, 12},
        {ANIM_FIGHT_EFFECT_UP, -1, "fight_effectup_1", "fight_effectup_", 2, 12},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, since the checks are the same for each row.
        SCOPED_TRACE(c.key);
        engine::Animation* animation = anims->getAnimation(c.kind, c.variant);
        // A null here ends the whole test, so the lines below can use the pointer.
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(animation, cached(c.key));
        EXPECT_EQ(frameNames(animation), numbered(c.prefix, c.frames));
        // The table gives frames per second, while the animation stores seconds per frame: 12
        // becomes 1/12.
        EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 1.0f / c.framesPerSecond);
    }
    // The walks and the fast walks show the same frames at their own speeds.
    EXPECT_NE(anims->getAnimation(ANIM_WALK_UP, 2), anims->getAnimation(ANIM_WALK_UP_FAST, 2));
    // Index 3 is the fourth frame. Equal pointers show that both animations use the same frame
    // object.
    EXPECT_EQ(anims->getAnimation(ANIM_WALK_UP, 2)->getFrames()[3],
              anims->getAnimation(ANIM_WALK_UP_FAST, 2)->getFrames()[3]);
    // The effects do not depend on the variant, so 7 and -1 give the same animation.
    EXPECT_EQ(anims->getAnimation(ANIM_FIGHT_EFFECT_DOWN, 7), anims->getAnimation(ANIM_FIGHT_EFFECT_DOWN, -1));
}

TEST_F(Animations, WhatWasNotBuiltIsNull) {
    // Heroes run from 0 to 4 and colours from 1 to 4, so hero 5 and colour 0 lie just outside.
    EXPECT_EQ(anims->getAnimation(ANIM_RUN, 5), nullptr);
    EXPECT_EQ(anims->getAnimation(ANIM_COLOR_RUN, 0), nullptr);
    // The action and range getters must pass the missing animation on as null.
    EXPECT_EQ(anims->getAnimate(ANIM_RUN, 5), nullptr);
    EXPECT_EQ(anims->getRepeatForever(ANIM_RUN, 5), nullptr);
    EXPECT_EQ(anims->getRangeAnimation(ANIM_RUN, 1, 3, 5), nullptr);
    // The ball has its model but is built only when asked for.
    EXPECT_EQ(anims->getAnimation(AnimType(99), 0), nullptr);
    anims->addAnimationToCache(AnimType(99), 0);
    // Built with variant 0 and asked for with 3: the ball too ignores the variant.
    engine::Animation* ball = anims->getAnimation(AnimType(99), 3);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball, cached("db_ball01"));
    EXPECT_EQ(frameNames(ball), std::vector<std::string>{"db_ball01.png"});
    EXPECT_FLOAT_EQ(ball->getDelayPerUnit(), 1.0f / 5);
    EXPECT_EQ(anims->getAnimation(ANIM_BALL, 0), ball);
}

TEST_F(Animations, FramesComeFromTheSpriteFrameCache) {
    engine::SpriteFrame* stand6 = anims->getAnimationFrame(ANIM_STAND, 6, 0);
    ASSERT_NE(stand6, nullptr);
    EXPECT_EQ(stand6->getName(), "0_gl_stand_6.png");
    EXPECT_EQ(stand6, engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("0_gl_stand_6.png"));
    // Frame numbers start at 1 and the stand has six, so 7 is the first one past the end.
    EXPECT_EQ(anims->getAnimationFrame(ANIM_STAND, 7, 0), nullptr);

    // A frame already in the cache (from an atlas) is used as it is, not loaded again.
    engine::SpriteFrame* atlasFrame =
        engine::SpriteFrame::createWithTexture(stand6->getTexture(), engine::Rect(0, 0, 8, 8));
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(atlasFrame, "3_gl_hang_1.png");
    // load() has already built this animation, so it has to be built again to pick up the frame
    // just added under its name.
    anims->addAnimationToCache(ANIM_HANG, 3);
    EXPECT_EQ(anims->getAnimation(ANIM_HANG, 3)->getFrames()[0], atlasFrame);
}

TEST_F(Animations, RangeAnimationTakesCachedFrames) {
    // The arguments are the first frame, the last frame and then the hero. Both ends are included,
    // so 3 to 5 gives three frames.
    engine::Animation* range = anims->getRangeAnimation(ANIM_RUN, 3, 5, 1);
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(frameNames(range), (std::vector<std::string>{"1_gl_run_3.png", "1_gl_run_4.png", "1_gl_run_5.png"}));
    EXPECT_FLOAT_EQ(range->getDelayPerUnit(), 1.0f / 15);
    EXPECT_EQ(range->getLoops(), 1u);
    // The range is an animation of its own, not the cached run cut short.
    EXPECT_NE(range, anims->getAnimation(ANIM_RUN, 1));
}

TEST_F(Animations, RepeatForeverPlaysTheHeroAnimationOnASprite) {
    engine::RepeatForever* repeat = anims->getRepeatForever(ANIM_STAND, 2);
    ASSERT_NE(repeat, nullptr);
    auto* animate = dynamic_cast<engine::Animate*>(repeat->getInnerAction());
    ASSERT_NE(animate, nullptr);
    EXPECT_EQ(animate->getAnimation(), anims->getAnimation(ANIM_STAND, 2));
    // Each call makes a new action, although the animation behind it is shared.
    EXPECT_NE(anims->getAnimate(ANIM_STAND, 2), anims->getAnimate(ANIM_STAND, 2));

    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(anims->getAnimationFrame(ANIM_STAND, 1, 2));
    scene->addChild(sprite);
    sprite->runAction(repeat);
    stage.step(1);
    std::vector<std::string> shown;
    // Stand runs at 6 frames a second: a new frame every 10 ticks, six frames a lap, then over again.
    for (int i = 0; i < 8; ++i) {
        // The name is noted before stepping, so the samples lie 10 ticks apart. The seventh comes
        // 60 ticks after the first, one full lap, and shows frame 1 again; the eighth shows frame
        // 2.
        shown.push_back(sprite->getSpriteFrame()->getName());
        stage.step(10);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"2_gl_stand_1.png", "2_gl_stand_2.png", "2_gl_stand_3.png",
                                               "2_gl_stand_4.png", "2_gl_stand_5.png", "2_gl_stand_6.png",
                                               "2_gl_stand_1.png", "2_gl_stand_2.png"}));
}
