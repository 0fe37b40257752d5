// The thief runner in play: the wait for the first touch, the two taps of a flight, the tap and fall
// curves, landings and their score, the crashes into a ceiling and a front face, and the end of the game.
#include <vector>

#include "ThiefTestSupport.h"
#include "engine/Director.h"
#include "scene/GameOverLayer.h"
#include "scene/GuideNode.h"
#include "scene/PauseLayer.h"

using namespace thieftest;

namespace {

// Frames of 1/60 s: the tap curve's top, its return to the starting height, its end; the fall's end.
constexpr int kApexFrames = 18;
constexpr int kReturnFrames = 36;
constexpr int kTapEndFrames = 108;
constexpr int kFallEndFrames = 36;
// A tap on this frame of a run started at frame 0 carries the figure from the first stage onto the second.
constexpr int kTapOntoSecondStage = 87;

bool collides(const engine::Rect& figure, const engine::Node* block) {
    const engine::Size size = block->getContentSize();
    const engine::Vec2 world = block->getParent()->convertToWorldSpace(block->getPosition());
    return figure.intersectsRect(
        engine::Rect(world.x - size.width / 2, world.y - size.height / 2, size.width, size.height));
}

}  // namespace

class ThiefRun : public ThiefGame {
protected:
    // Starts the run with a tap and lands on the second stage; the frame of the landing.
    int landOnSecondStage() {
        start();
        tap();
        stage.step(kTapOntoSecondStage);
        tap();
        return stepUntil([] { return !role()->getJumping(); }, 60);
    }
};

TEST_F(ThiefRun, NothingMovesBeforeTheFirstTouch) {
    start();
    EXPECT_TRUE(GuideNode::s_showing);
    EXPECT_NE(layer()->getGuideNode(), nullptr);
    stage.step(120);
    EXPECT_EQ(group()->getPosition(), engine::Vec2::ZERO);
    EXPECT_EQ(group()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(role()->getPosition(), engine::Vec2(200, 820));
    EXPECT_FALSE(role()->getJumping());
    EXPECT_TRUE(layer()->isAcceptingTouches());
    EXPECT_EQ(countEffects(stage, "gl_jump.mp3"), 0);
    // The score shows at the top in the game's colour and scores with "gl_score".
    const ScoreNode* scoreNode = layer()->getScoreNode();
    EXPECT_EQ(scoreNode->getPosition(), engine::Vec2(kW / 2, kH - 90));
    EXPECT_EQ(scoreNode->getSoundId(), 10);
    EXPECT_EQ(score(), 0);
}

TEST_F(ThiefRun, TheFirstTapStartsTheScrollAndJumpsAndTheFirstStageNeverScores) {
    start();
    tap();
    EXPECT_FALSE(GuideNode::s_showing);
    EXPECT_EQ(layer()->getGuideNode(), nullptr);
    EXPECT_EQ(countEffects(stage, "gl_jump.mp3"), 1);
    EXPECT_TRUE(role()->getJumping());
    EXPECT_EQ(role()->getJumpCount(), 1);

    stage.step(kApexFrames);
    EXPECT_NEAR(feet(), 760 + 300, 0.5f);
    EXPECT_NEAR(group()->getPositionX(), -600 * 0.3f, 0.01f);
    EXPECT_FLOAT_EQ(role()->getPositionX(), 200);
    stage.step(kReturnFrames - kApexFrames);
    EXPECT_NEAR(feet(), 760, 0.5f);
    // The box comes down onto the floor on the next frame: back to running, on the first stage.
    stage.step(1);
    EXPECT_FALSE(role()->getJumping());
    EXPECT_EQ(role()->getJumpCount(), 0);
    EXPECT_FLOAT_EQ(feet(), 760);
    EXPECT_FLOAT_EQ(role()->getRotation(), 0);
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(countEffects(stage, "gl_score.mp3"), 0);
    stage.step(60 - kReturnFrames - 1);
    EXPECT_NEAR(group()->getPositionX(), -600, 0.01f);
}

TEST_F(ThiefRun, AFlightAllowsTwoTapsEachFromTheCurrentHeightAndALandingGivesBothBack) {
    start();
    tap();
    stage.step(10);
    const float height = feet();
    tap();
    EXPECT_EQ(role()->getJumpCount(), 2);
    stage.step(5);
    tap();  // a third tap in the same flight
    EXPECT_EQ(role()->getJumpCount(), 2);
    EXPECT_EQ(countEffects(stage, "gl_jump.mp3"), 2);
    stage.step(kApexFrames - 5);
    EXPECT_NEAR(feet(), height + 300, 0.5f);

    ASSERT_GT(stepUntil([] { return !role()->getJumping(); }, 60), 0);
    EXPECT_FLOAT_EQ(feet(), 760);
    tap();
    stage.step(3);
    tap();
    EXPECT_EQ(role()->getJumpCount(), 2);
    EXPECT_EQ(countEffects(stage, "gl_jump.mp3"), 4);
}

TEST_F(ThiefRun, AFlightThatNoFloorCatchesEndsTheGameWhenItsCurveEnds) {
    struct Case {
        bool byUser;
        int frames;
        float drop;
        int jumpSounds;
    };
    // Before the first touch no stage checks the figure: only the curve's end can stop it.
    for (const Case c : {Case{true, kTapEndFrames, 7200, 1}, Case{false, kFallEndFrames, 1200, 0}}) {
        SCOPED_TRACE(c.byUser ? "tap" : "fall");
        start();
        const int sounds = static_cast<int>(effects(stage).size());
        role()->jump(c.byUser);
        EXPECT_TRUE(role()->getJumping());
        EXPECT_EQ(role()->getJumpCount(), c.byUser ? 1 : 0);
        stage.step(c.frames - 1);
        EXPECT_FALSE(layer()->isGameEnded());
        stage.step(1);
        EXPECT_NEAR(feet(), 760 - c.drop, 0.5f);
        EXPECT_TRUE(layer()->isGameEnded());
        EXPECT_FALSE(layer()->isAcceptingTouches());
        EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 0);
        const std::vector<std::string> played = effects(stage);
        EXPECT_EQ(static_cast<int>(played.size()) - sounds, c.jumpSounds) << "no crash sound";
        stage.step(1);
        EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    }
}

TEST_F(ThiefRun, TheFirstLandingOnANewStageScoresOnceAndTheFirstStageIsRecycled) {
    ASSERT_GT(landOnSecondStage(), 0);
    const THStageNode* second = stageNode(1);
    EXPECT_FLOAT_EQ(feet(), floorTop(second));
    EXPECT_FLOAT_EQ(feet(), kLowCentre - 200);
    EXPECT_LE(leftEdge(second), 200);
    EXPECT_GE(rightEdge(second), 200);
    EXPECT_TRUE(second->getVisited());
    EXPECT_EQ(score(), 1);
    EXPECT_EQ(countEffects(stage, "gl_score.mp3"), 1);

    // Again on the same stage: no more points.
    tap();
    ASSERT_GT(stepUntil([] { return !role()->getJumping(); }, 60), 0);
    EXPECT_EQ(stageNode(1), second);
    EXPECT_EQ(score(), 1);

    // The first stage left the window on the left: it is a plain stage now, after the last one, and the
    // children keep their order.
    THStageNode* first = stageNode(0);
    EXPECT_EQ(group()->getFirstStageNode(), first);
    EXPECT_EQ(group()->getLastStageNode(), first);
    EXPECT_FLOAT_EQ(first->getContentSize().width, 500);
    EXPECT_TRUE(first->getCeiling()->isVisible());
    EXPECT_FALSE(first->getVisited());
    EXPECT_FLOAT_EQ(leftEdge(first) - rightEdge(stageNode(7)), 324);
}

TEST_F(ThiefRun, RunningOffAStageFallsIntoTheNextFloorsFrontFaceAndEndsTheGame) {
    ASSERT_GT(landOnSecondStage(), 0);
    const THStageNode* second = stageNode(1);
    const THStageNode* third = stageNode(2);
    ASSERT_GT(stepUntil([] { return role()->getJumping(); }, 90), 0);
    // The fall began as the stage's end passed the figure, and it uses no tap.
    EXPECT_LT(rightEdge(second), 200);
    EXPECT_GE(rightEdge(second), 190);
    EXPECT_EQ(role()->getJumpCount(), 0);
    EXPECT_EQ(countEffects(stage, "gl_jump.mp3"), 2);

    ASSERT_GT(stepUntil([this] { return countEffects(stage, "gl_crash.mp3") > 0; }, 36), 0);
    EXPECT_GT(leftEdge(third), 200) << "the floor was still ahead";
    EXPECT_LT(feet(), floorTop(third));
    EXPECT_EQ(effects(stage), (std::vector<std::string>{"gl_jump.mp3", "gl_jump.mp3", "gl_score.mp3", "gl_crash.mp3"}));
    EXPECT_FALSE(layer()->isAcceptingTouches());
    EXPECT_FALSE(layer()->isGameEnded());

    // Stopped: no scrolling, and taps are refused.
    const float x = group()->getPositionX();
    tap();
    stage.step(5);
    EXPECT_EQ(group()->getPositionX(), x);
    EXPECT_EQ(countEffects(stage, "gl_jump.mp3"), 2);

    // The figure drops dead to below the window, then the game ends with the score at the crash.
    ASSERT_GT(stepUntil([] { return layer()->isGameEnded(); }, 90), 0);
    // The kit's drop measures its distance in whole units, so it may stop within a unit of its end.
    EXPECT_NEAR(role()->getPositionY(), -60, 1);
    EXPECT_FLOAT_EQ(role()->getPositionX(), 200);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 1);
    stage.step(1);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    EXPECT_EQ(countEffects(stage, "gl_crash.mp3"), 1);
}

TEST_F(ThiefRun, ATapDuringAFallStartsATapCurveThatCanHitTheNextCeiling) {
    start();
    tap();
    ASSERT_GT(stepUntil([] { return role()->getJumping() && role()->getJumpCount() == 0; }, 120), 0);
    stage.step(6);
    const float height = feet();
    tap();
    EXPECT_EQ(role()->getJumpCount(), 1);
    stage.step(kApexFrames);
    EXPECT_NEAR(feet(), height + 300, 0.5f);
    ASSERT_GT(stepUntil([this] { return countEffects(stage, "gl_crash.mp3") > 0; }, 30), 0);
    // High above the second stage's opening as its blocks reached the figure.
    const THStageNode* second = stageNode(1);
    const engine::Rect box = role()->getWorldBoundBox();
    EXPECT_TRUE(collides(box, second->getCeiling()));
    EXPECT_GT(box.getMinY(), floorTop(second));
    EXPECT_EQ(score(), 0);
    ASSERT_GT(stepUntil([] { return layer()->isGameEnded(); }, 120), 0);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 0);
}

TEST_F(ThiefRun, APauseAndResumeAfterTheCrashLeaveTheGameStoppedAndItEndsOnce) {
    ASSERT_GT(landOnSecondStage(), 0);
    ASSERT_GT(stepUntil([this] { return countEffects(stage, "gl_crash.mp3") > 0; }, 120), 0);
    const float x = group()->getPositionX();
    GameLayerBase::pauseGame();
    stage.step(30);
    ASSERT_NE(stage.find<PauseLayer>(), nullptr);
    PauseLayer::resumeGame();
    stage.find<PauseLayer>()->removeFromParent();
    tap();
    stage.step(2);
    EXPECT_EQ(group()->getPositionX(), x);
    EXPECT_EQ(countEffects(stage, "gl_jump.mp3"), 2) << "touches stay refused";
    ASSERT_GT(stepUntil([] { return SceneManager::getInstance()->getSceneType() == SCENE_GAME_OVER; }, 120), 0);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 1);
    EXPECT_EQ(countEffects(stage, "gl_crash.mp3"), 1);
}
