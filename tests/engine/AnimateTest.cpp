// Animations, the animation cache and the Animate action: frame changes, timing, loops, restoring.
#include "MediaFixture.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

// Runs Animate actions on a sprite in a stage, steps the stage a known number of frames and
// compares the name of the picture then on show. SetUp() registers four frames, f0 to f3, and puts
// a sprite showing f0 in the scene. The tests build their animations from m_frames, where index i
// holds the frame named "f" plus i, so its order matters. At 60 frames a second, 0.1 s per picture
// is six steps.
class AnimateTest : public mediatest::MediaTest {
protected:
    void SetUp() override {
        startStage(64, 64);
        Texture2D* texture = TextureCache::getInstance()->addImage("strip.png");
        for (int i = 0; i < 4; ++i) {
            // Every frame has its own height, 10 to 13, so a change of picture also shows up in
            // the sprite's content size.
            SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(static_cast<float>(i), 0, 10, 10 + i));
            SpriteFrameCache::getInstance()->addSpriteFrame(frame, "f" + std::to_string(i));
            m_frames.push_back(frame);
        }
        m_sprite = Sprite::createWithSpriteFrameName("f0");
        m_scene->addChild(m_sprite);
    }
    std::string shown() const { return m_sprite->getSpriteFrame()->getName(); }

    std::vector<SpriteFrame*> m_frames;
    Sprite* m_sprite = nullptr;
};

}  // namespace

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndEndsOnTheLast) {
    Animation* animation = Animation::createWithSpriteFrames(m_frames, 0.1f);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.4f);
    // Start from a picture other than f0; otherwise the check at frame 1 would pass even if the
    // action never set its first picture.
    m_sprite->setSpriteFrame("f3");
    m_sprite->runAction(Animate::create(animation));
    // Frames (1/60 s each) at which each picture is first seen: 0.1 s per picture.
    const std::vector<std::pair<int, std::string>> timeline = {{1, "f0"}, {5, "f0"}, {7, "f1"}, {11, "f1"},
                                                               {13, "f2"}, {19, "f3"}, {23, "f3"}};
    int done = 0;
    for (const auto& [frame, name] : timeline) {
        // The timeline holds absolute frame numbers, so only the difference is stepped: from 7 to
        // 11 that is 4.
        m_stage->step(frame - done);
        done = frame;
        EXPECT_EQ(shown(), name) << "after frame " << frame;
        EXPECT_EQ(m_sprite->getContentSize(), m_frames[static_cast<std::size_t>(name[1] - '0')]->getOriginalSize());
    }
    EXPECT_EQ(m_sprite->getNumberOfRunningActions(), 1u);
    m_stage->step(1);  // 0.4 s: the last step
    EXPECT_EQ(shown(), "f3");
    EXPECT_EQ(m_sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, LoopsAndRestoresTheOriginalFrame) {
    Animation* animation = Animation::createWithSpriteFrames({m_frames[1], m_frames[2]}, 0.1f, 2);
    animation->setRestoreOriginalFrame(true);
    auto* animate = Animate::create(animation);
    // Two pictures of 0.1 s played twice last 0.4 s, or 24 frames.
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
    m_sprite->runAction(animate);
    m_stage->step(3);
    EXPECT_EQ(shown(), "f1");
    m_stage->step(6);  // 0.15 s
    EXPECT_EQ(shown(), "f2");
    m_stage->step(6);  // 0.25 s: second loop
    EXPECT_EQ(shown(), "f1");
    // This reaches frame 30, past the end at 24, where the sprite must show the f0 it had before
    // the action ran.
    m_stage->step(15);
    EXPECT_EQ(shown(), "f0");
    EXPECT_EQ(m_sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, TimingIsFixedWhenTheActionIsCreatedButTheCachedAnimationIsShared) {
    Animation* animation = Animation::createWithSpriteFrames(m_frames, 0.1f);
    AnimationCache::getInstance()->addAnimation(animation, "walk");
    auto* early = Animate::create(AnimationCache::getInstance()->getAnimation("walk"));
    // This changes the cached object itself, so late gets 4 * 0.3 = 1.2 s while early keeps its 4
    // * 0.1 = 0.4 s.
    AnimationCache::getInstance()->getAnimation("walk")->setDelayPerUnit(0.3f);
    auto* late = Animate::create(AnimationCache::getInstance()->getAnimation("walk"));
    EXPECT_FLOAT_EQ(early->getDuration(), 0.4f);
    EXPECT_FLOAT_EQ(late->getDuration(), 1.2f);
    // Adding under a name already in use replaces the entry.
    AnimationCache::getInstance()->addAnimation(Animation::create(), "walk");
    EXPECT_NE(AnimationCache::getInstance()->getAnimation("walk"), animation);
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("run"), nullptr);
}

TEST_F(AnimateTest, NullOrEmptyAnimationsAndPlainNodesShowNothingAndFinish) {
    mediatest::LogCapture log;
    m_sprite->runAction(Animate::create(nullptr));
    m_sprite->runAction(Animate::create(Animation::create()));
    Node* plain = Node::create();
    m_scene->addChild(plain);
    plain->runAction(Animate::create(Animation::createWithSpriteFrames(m_frames, 0.1f)));
    m_stage->step(1);
    EXPECT_EQ(shown(), "f0");
    EXPECT_EQ(m_sprite->getNumberOfRunningActions(), 0u);
    // One line for each of the three actions: the null animation, the empty one and the node that
    // is not a sprite.
    EXPECT_EQ(log.count("Animate"), 3);
}
