// The fly up climb on a 1080 x 1920 window (W = 1080, H = 1920): barrier placement and types from scripted
// draws, scoring, the crashes and falls that end the game, a whole game in the scene flow, determinism.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "GameTest.h"
#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "UserData.h"
#include "engine/Random.h"
#include "scene/FlyUp/FUBarrierGroup.h"
#include "scene/FlyUp/FUBarrierNode.h"
#include "scene/FlyUp/FURoleSprite.h"
#include "scene/FlyUp/FlyUpGameLayer.h"
#include "scene/GameOverLayer.h"
#include "scene/Global/GLSPrite.h"
#include "scene/GuideNode.h"
#include "scene/ScoreNode.h"

namespace {

constexpr int kPosition = 23;
constexpr int kGameType = 21;
constexpr float kW = 1080;
constexpr float kH = 1920;
// With kH = 1920 this is 921.6 + 300 = 1221.6, the height of barrier 0 before the camera has
// moved.
constexpr float kFirstBarrierY = 0.48f * kH + 300;

// Types 0 and 1 by turns, the stick pattern never reversed.
std::vector<long> alternatingDraws() {
    std::vector<long> draws;
    for (int i = 0; i < 40; ++i) {
        draws.push_back(0);
        draws.push_back(1);
        draws.push_back(2);
    }
    return draws;
}

// Keeps the sound effects of the stage's audio log in the order they were played. The log runs on
// through everything played on the stage, so a test that wants one game's sounds compares the end
// of the list or cuts off what came before.
std::vector<std::string> effects(const testkit::Stage& stage) {
    std::vector<std::string> files;
    for (const auto& call : stage.audio()) {
        if (call.op == "playEffect") files.push_back(call.file);
    }
    return files;
}

class FlyUpGame : public ::testing::Test {
protected:
    testkit::Stage stage{testkit::Stage::Options{.width = 1080, .height = 1920}};

    void SetUp() override { stage.launch(); }

    void start(const std::vector<long>& draws = alternatingDraws()) {
        // The previous type is static and outlives a game. Setting it to -1, which no draw modulo
        // 5 can give, lets the first draw stand whatever the last game ended with; without it a
        // leading 0 could count as a repeat and shift every later draw.
        gametest::openGame<FlyUpGameLayer>(stage, kPosition, kGameType, draws,
                                           [] { FUBarrierNode::setPreviousType(-1); });
    }

    static FlyUpGameLayer* layer() { return FlyUpGameLayer::shareFlyUpGameLayer(); }
    static FURoleSprite* role() { return layer()->getRoleSprite(); }
    // Barriers are addressed by their place among the group's children, which recycling leaves
    // alone: barrier(0) is still the same node after it has moved to the top.
    static FUBarrierNode* barrier(int i) {
        return static_cast<FUBarrierNode*>(layer()->getBarrierGroup()->getChildren().at(i));
    }
    static int score() { return layer()->getNewScoreNode()->getCurrentScore(); }
    void tap() { stage.tap(kW / 2, kH / 2); }

    // Steps before it asks, so the result is the number of frames taken, from 1 up, even when the
    // condition held already. It is -1 when the limit runs out, which is why callers check for a
    // value above 0.
    int stepUntil(const std::function<bool()>& done, int limit = 600) {
        for (int frame = 1; frame <= limit; ++frame) {
            stage.step(1);
            if (done()) return frame;
        }
        return -1;
    }
};

TEST_F(FlyUpGame, FiveBarriersStackFromTheFirstHeightWithTypesThatNeverRepeat) {
    // 3; reversal 1; 3 and 8 repeat the type, 4; reversal 0; 0; 5 repeats, 2; reversal 2; 1; reversal 3.
    start({3, 1, 3, 8, 4, 0, 0, 5, 2, 2, 1, 3});
    const std::vector<int> types = {3, 4, 0, 2, 1};
    const std::vector<int> sticksPerSide = {4, 2, 0, 3, 2};
    for (int i = 0; i < FUBarrierGroup::kBarrierCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(barrier(i)->getType(), types[static_cast<std::size_t>(i)]);
        // The spacing is 0.6 * 1920 = 1152, so the heights run 1221.6, 2373.6, 3525.6, 4677.6 and
        // 5829.6.
        EXPECT_NEAR(barrier(i)->getPositionY(), kFirstBarrierY + 0.6f * kH * static_cast<float>(i), 0.01);
        EXPECT_FLOAT_EQ(barrier(i)->getPositionX(), kW / 2);
        EXPECT_EQ(barrier(i)->getLeftPivot()->getChildrenCount(), static_cast<std::size_t>(sticksPerSide[static_cast<std::size_t>(i)]));
        EXPECT_EQ(barrier(i)->getRightPivot()->getChildrenCount(), static_cast<std::size_t>(sticksPerSide[static_cast<std::size_t>(i)]));
    }
    EXPECT_EQ(layer()->getBarrierGroup()->getLastBarrier(), barrier(4));
    EXPECT_NEAR(FUBarrierNode::stickLength(), 0.225 * kW, 1e-9);
    EXPECT_TRUE(GuideNode::s_showing);
    EXPECT_FLOAT_EQ(role()->getPositionY(), FURoleSprite::kStartY);
}

TEST_F(FlyUpGame, AnUntappedFigureFallsBackToTheGroundLineAndDies) {
    start();
    tap();
    EXPECT_FALSE(GuideNode::s_showing);
    EXPECT_TRUE(role()->isStarted());
    stage.step(24);  // 0.4 s: the hop's top
    // A full hop rises 1920 / 5 = 384 units in 24 frames.
    EXPECT_NEAR(role()->getPositionY(), FURoleSprite::kStartY + kH / 5, 2);
    ASSERT_GT(stepUntil([] { return layer()->isStopped(); }, 60), 0);
    EXPECT_FLOAT_EQ(role()->getPositionY(), FURoleSprite::kStartY);
    EXPECT_EQ(effects(stage).back(), "gl_die.mp3");
    // The end comes in stages: the game stops at the ground line, is marked ended after the death,
    // and then the scene changes. Each stage is waited for on its own, so a failure shows which
    // one is missing.
    ASSERT_GT(stepUntil([] { return layer()->isGameEnded(); }, 120), 0);
    EXPECT_GT(stepUntil([] { return SceneManager::getInstance()->getSceneType() == SCENE_GAME_OVER; }, 60), 0);
    const std::vector<std::string> sounds = effects(stage);
    EXPECT_EQ(std::vector<std::string>(sounds.end() - 2, sounds.end()),
              (std::vector<std::string>{"gl_jump.mp3", "gl_die.mp3"}));
}

TEST_F(FlyUpGame, ATapInMidHopStartsANewFullHopFromTheCurrentHeight) {
    start();
    tap();
    stage.step(12);
    // Half way through the first hop in time. Had the second tap been ignored, the figure would be
    // on its way down 24 frames later instead of 384 units above this height.
    const float mid = role()->getPositionY();
    tap();
    stage.step(24);
    EXPECT_NEAR(role()->getPositionY(), mid + kH / 5, 2);
}

TEST_F(FlyUpGame, RisingPastABarrierScoresItOnce) {
    start();
    FUBarrierNode* first = barrier(0);
    ASSERT_EQ(first->getType(), FUBarrierNode::TYPE_CLOSING_BARS);
    const float half = first->getLeftBar()->getContentSize().height * first->getLeftBar()->getScaleY() / 2;
    // The figure counts as past once its centre is above the bar's upper edge. Here it is 5 units
    // short of that edge; lowering the barrier by 10 puts it 5 units over.
    role()->setPosition(engine::Vec2(kW / 2, kFirstBarrierY + half - 5));
    EXPECT_FALSE(first->checkCollision());
    EXPECT_EQ(score(), 0);
    // The camera carries the barrier down below the figure's centre.
    first->setPositionY(kFirstBarrierY - 10);
    EXPECT_FALSE(first->checkCollision());
    EXPECT_EQ(score(), 1);
    EXPECT_TRUE(first->isPassed());
    // Lifting the barrier and lowering it again repeats the same crossing; the passed mark keeps
    // the score at 1.
    first->setPositionY(kFirstBarrierY);
    first->checkCollision();
    first->setPositionY(kFirstBarrierY - 10);
    first->checkCollision();
    EXPECT_EQ(score(), 1);
}

TEST_F(FlyUpGame, TouchingABarEndsTheGameWithTheHitSoundAndADeadFall) {
    start();
    tap();
    // x = 270 - 100 = 170 lies on the left bar. The collision check follows with no frame between,
    // so the running hop can't carry the figure off first.
    role()->setPosition(engine::Vec2(kW / 4 - 100, kFirstBarrierY));
    EXPECT_TRUE(barrier(0)->checkCollision());
    EXPECT_TRUE(layer()->isStopped());
    EXPECT_EQ(effects(stage).back(), "gl_hit.mp3");
    // A stopped game takes no more taps.
    tap();
    // An accepted tap would have put gl_jump.mp3 at the end of the list.
    EXPECT_EQ(effects(stage).back(), "gl_hit.mp3");
    ASSERT_GT(stepUntil([] { return layer()->isGameEnded(); }, 200), 0);
    EXPECT_GT(stepUntil([] { return SceneManager::getInstance()->getSceneType() == SCENE_GAME_OVER; }, 60), 0);
}

TEST_F(FlyUpGame, OnlyAStickTipBoxIsDangerous) {
    start();
    FUBarrierNode* sticks = barrier(1);
    ASSERT_EQ(sticks->getType(), FUBarrierNode::TYPE_TWO_STICKS);
    for (engine::Node* pivot : {sticks->getLeftPivot(), sticks->getRightPivot()}) {
        for (engine::Node* stick : pivot->getChildren()) {
            // The sticks turn by running actions. Stopping them and laying them flat gives the tip
            // box a fixed place that can be worked out below.
            stick->stopAllActions();
            stick->setRotation(0);
        }
    }
    const float y = sticks->getPositionY();
    const float figureHalf = role()->getWorldBoundBox().size.width / 2;
    // The left sticks pivot at x = W/4; their box is a quarter of the stick, moved 0.75 L along it.
    const float tipLeft = kW / 4 + static_cast<float>(0.75 * FUBarrierNode::stickLength()) -
                          FUBarrierNode::kStickAnchorX * static_cast<float>(0.25 * FUBarrierNode::stickLength());
    // The figure's right edge ends 5 units before the tip box, already beyond the pivot and over
    // the inner part of the stick, and nothing happens. Ten units further right it reaches 5 units
    // into the box and crashes.
    role()->setPosition(engine::Vec2(tipLeft - figureHalf - 5, y));
    EXPECT_FALSE(sticks->checkCollision());
    role()->setPosition(engine::Vec2(tipLeft - figureHalf + 5, y));
    EXPECT_TRUE(sticks->checkCollision());
    EXPECT_EQ(effects(stage).back(), "gl_hit.mp3");
}

TEST_F(FlyUpGame, AFigureBelowTheScreenEndsTheGameAtOnceWithTheCrashSound) {
    start();
    tap();
    // Moving the base takes the figure off the bottom of the window while its own height within
    // the base stays that of the hop, so this end differs from the fall to the ground line.
    layer()->getGameBase()->setPositionY(-500);
    ASSERT_GT(stepUntil([] { return layer()->isGameEnded(); }, 120), 0);
    const std::vector<std::string> sounds = effects(stage);
    EXPECT_EQ(sounds.back(), "gl_crash.mp3");
    stage.step(10);
    // No second ending sound may follow the crash.
    EXPECT_EQ(effects(stage).size(), sounds.size());
}

TEST_F(FlyUpGame, ABarrierFarBelowTheScreenComesBackOnTopWithANewType) {
    start();
    tap();
    const float top = barrier(4)->getPositionY();
    // Barrier 0 now stands at -961 on screen, one unit more than half a window below the bottom
    // edge. Barrier 1, 1152 higher, is at 191 and still in view, so only barrier 0 is due to move.
    layer()->getGameBase()->setPositionY(-kFirstBarrierY - kH / 2 - 1);
    layer()->getBarrierGroup()->checkCollision(0);
    // One spacing above the former top: 5829.6 + 1152 = 6981.6.
    EXPECT_NEAR(barrier(0)->getPositionY(), top + 0.6f * kH, 0.01);
    EXPECT_EQ(layer()->getBarrierGroup()->getLastBarrier(), barrier(0));
    EXPECT_NE(barrier(0)->getType(), barrier(4)->getType());
}

TEST_F(FlyUpGame, AWholeGameFromItsStartToTheGameOverScreenStoresItsRecord) {
    // The two extra zeros allow for up to two draws taken before the barriers are built. Any left
    // over only repeat type 0 and are drawn again, so barrier 0 has type 0 either way.
    std::vector<long> draws = {0, 0};
    const std::vector<long> rest = alternatingDraws();
    draws.insert(draws.end(), rest.begin(), rest.end());
    FUBarrierNode::setPreviousType(-1);
    engine::random::script(draws);
    GlobalData::getInstance()->m_curPosition = kPosition;
    SceneManager::getInstance()->gotoScene(SCENE_GAME, kPosition);
    stage.step(1);
    ASSERT_EQ(stage.find<FlyUpGameLayer>(), layer());
    EXPECT_EQ(barrier(0)->getType(), 0);
    // A single hop, then the fall to the ground line: no barrier is passed, so the score and the
    // record are both 0.
    tap();
    ASSERT_GT(stepUntil([] { return SceneManager::getInstance()->getSceneType() == SCENE_GAME_OVER; }, 300), 0);
    stage.step(1);
    GameOverLayer* screen = stage.find<GameOverLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getScoreLabel()->getString(), "0");
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 0);
    EXPECT_EQ(UserData::getInstance()->getMaxScore(kPosition), 0);
}

TEST_F(FlyUpGame, TheSameScriptedGamePlayedTwiceEndsTheSameWay) {
    auto play = [this] {
        start();
        // Both games share one audio log, so the sounds up to this point are cut off before
        // comparing.
        const std::size_t before = effects(stage).size();
        std::vector<std::tuple<float, float, int>> trace;
        for (int frame = 0; frame < 300 && !layer()->isGameEnded(); ++frame) {
            // Taps fall on frames 0, 20, 40, 60 and 80, each before the last hop's 24 frame rise
            // is over.
            if (frame % 20 == 0 && frame < 100) tap();
            stage.step(1);
            trace.emplace_back(role()->getPositionY(), layer()->getGameBase()->getPositionY(), score());
        }
        std::vector<std::string> sounds = effects(stage);
        sounds.erase(sounds.begin(), sounds.begin() + static_cast<long>(before));
        return std::make_tuple(trace, sounds);
    };
    const auto first = play();
    const auto second = play();
    // Guards against two very short traces being equal without showing anything.
    EXPECT_GT(std::get<0>(first).size(), 50u);
    // Heights are compared exactly, with no tolerance: the runs must agree frame by frame.
    EXPECT_EQ(first, second);
}

}  // namespace

namespace {

TEST_F(FlyUpGame, AStoppedGameStaysDeafToTapsAfterAResume) {
    start();
    tap();
    role()->setPosition(engine::Vec2(kW / 4 - 100, kFirstBarrierY));
    ASSERT_TRUE(barrier(0)->checkCollision());
    const std::size_t sounds = effects(stage).size();
    // A resume hands touches back to a game in play; a stopped one must not get them, on the first
    // resume or on a later one.
    for (int pause = 0; pause < 2; ++pause) {
        gametest::pauseGame();
        gametest::resumeGame(stage);
    }
    tap();
    stage.step(1);
    // The count is from just after the crash, so a hop sound from the tap or a repeated ending
    // sound would show here.
    EXPECT_EQ(effects(stage).size(), sounds);
    EXPECT_TRUE(layer()->isStopped());
}

}  // namespace
