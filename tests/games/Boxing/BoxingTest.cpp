// The boxing game: the stack and its barriers, the punch, the crash under a barrier, the time bar and
// the end of a game.
#include <gtest/gtest.h>

#include <cmath>

#include "BoxingTestSupport.h"
#include "GameTest.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "scene/GuideNode.h"

using namespace boxingtest;

namespace {

// The draws of the ten boxes built at set-up: box 4's forced barrier goes left (odd); box 6 is free (even,
// even); box 7 carries one on the right (odd, even); box 8 follows a barrier box and draws nothing; boxes 9
// and 10 are free (even, odd) and (even, even).
const std::vector<long> kBuildDraws = {1, 0, 0, 1, 0, 0, 1, 0, 0};

int flyingBoxes(BoxingGameLayer* layer) {
    int n = 0;
    for (engine::Node* child : layer->getChildren()) n += dynamic_cast<BOBoxSprite*>(child) != nullptr;
    return n;
}

}  // namespace

TEST_F(BoxingGame, TheStackIsBuiltOfTenBoxesWithBarriersFromTheDraws) {
    start(kBuildDraws);
    ASSERT_NE(layer(), nullptr);
    EXPECT_EQ(group()->getBoxContainer()->getPosition(), engine::Vec2(kW / 2, 300));
    ASSERT_EQ(group()->getBoxContainer()->getChildren().size(), 10u);
    EXPECT_EQ(group()->getBoxCount(), 10);
    EXPECT_EQ(group()->getTopBox(), box(9));

    struct Expected {
        bool enabled;
        bool left;
    };
    const Expected expected[10] = {{false, true}, {false, true}, {false, true}, {true, true},  {false, true},
                                   {false, false}, {true, false}, {false, true}, {false, true}, {false, false}};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        BOBoxSprite* b = box(i);
        EXPECT_EQ(b->getPosition(), engine::Vec2(0, 200.0f * static_cast<float>(i)));
        EXPECT_EQ(b->getAnchorPoint(), engine::Vec2(0.5f, 0));
        EXPECT_NEAR(b->getFactSize(false).height, 180, 1e-3);
        EXPECT_EQ(b->isBarrierEnabled(), expected[i].enabled);
        EXPECT_EQ(b->getBarrier()->isVisible(), expected[i].enabled);
        if (expected[i].enabled) {
            EXPECT_EQ(b->isBarrierLeft(), expected[i].left);
            // 200 points to the side of the box's centre, at its mid height, in the layer's points.
            const engine::Vec2 centre = b->convertToWorldSpace(
                engine::Vec2(b->getContentSize().width / 2, b->getContentSize().height / 2));
            const engine::Vec2 barrier = b->convertToWorldSpace(b->getBarrier()->getPosition());
            EXPECT_NEAR(barrier.x - centre.x, expected[i].left ? -200 : 200, 1e-3);
            EXPECT_NEAR(barrier.y, centre.y, 1e-3);
        }
    }

    // The figure stands left of the stack in the fight pose; the bar waits half full.
    EXPECT_TRUE(boxer()->getLeft());
    EXPECT_EQ(boxer()->getPosition(), engine::Vec2(kW / 2 - 200, 400));
    EXPECT_FALSE(boxer()->isFlippedX());
    EXPECT_NEAR(boxer()->getFactSize(false).height, 200, 1e-3);
    EXPECT_FLOAT_EQ(bar()->getPercentage(), 50);
    EXPECT_FALSE(bar()->isCounting());
    EXPECT_EQ(bar()->getPosition(), engine::Vec2(100, kH / 2));
    EXPECT_TRUE(GuideNode::s_showing);
}

TEST_F(BoxingGame, RecycledBoxesFollowTheBarrierRulesAndDrawInOrder) {
    // After the set-up's draws: box 11 is forced (three free boxes before it) to the right (even); box 12
    // follows a barrier box; box 13 draws (odd, odd), a barrier on the left; box 14 follows it; boxes 15 and
    // 16 draw (even, even) each.
    std::vector<long> draws = kBuildDraws;
    draws.insert(draws.end(), {0, 1, 1, 0, 0, 0, 0});
    start(draws);
    // From the right while box 4's barrier on the left comes down and goes, then from the left as box 7
    // brings its barrier down on the right.
    for (bool left : {false, false, false, false, false, true}) {
        ASSERT_TRUE(isSafe(left));
        punch(left);
        stage.step(1);
    }
    ASSERT_FALSE(layer()->isStopped());
    // Six punches recycled boxes 1 to 6 as boxes 11 to 16.
    EXPECT_EQ(group()->getHitCount(), 6);
    EXPECT_EQ(group()->getBoxCount(), 16);
    EXPECT_TRUE(box(0)->isBarrierEnabled());
    EXPECT_FALSE(box(0)->isBarrierLeft());
    EXPECT_FALSE(box(1)->isBarrierEnabled());
    EXPECT_TRUE(box(2)->isBarrierEnabled());
    EXPECT_TRUE(box(2)->isBarrierLeft());
    for (int i = 3; i < 6; ++i) EXPECT_FALSE(box(i)->isBarrierEnabled());
    // Recycled boxes sit 200 above the top box; the stack stands on the ground line whatever its depth.
    EXPECT_EQ(box(0)->getPosition(), engine::Vec2(0, 2000));
    stage.step(10);
    EXPECT_EQ(group()->getBoxContainer()->getPosition(), engine::Vec2(kW / 2, 300 - 1200));
    EXPECT_NEAR(group()->getStackBox(0)->getWorldPosition().y, 300, 1e-3);
    EXPECT_NEAR(box(0)->getWorldPosition().y, 300 + 4 * 200, 1e-3);
}

TEST_F(BoxingGame, WithoutAScriptTheFirstFourBoxesKeepTheirFixedPattern) {
    engine::random::seed(12345);
    SceneManager::getInstance()->setGameLayer(kGameType, [] { return static_cast<engine::Layer*>(BoxingGameLayer::create()); });
    GlobalData::getInstance()->m_curPosition = kPosition;
    SceneManager::getInstance()->gotoScene(SCENE_GAME, kPosition);
    stage.step(1);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(box(i)->isBarrierEnabled());
    ASSERT_TRUE(box(3)->isBarrierEnabled());
    EXPECT_FALSE(box(4)->isBarrierEnabled());
    // Between two barrier boxes one to three free ones.
    int lastBarrier = 3;
    for (int i = 4; i < 10; ++i) {
        if (!box(i)->isBarrierEnabled()) continue;
        EXPECT_GE(i - lastBarrier - 1, 1);
        EXPECT_LE(i - lastBarrier - 1, 3);
        lastBarrier = i;
    }
    EXPECT_GE(9 - lastBarrier, 0);
    EXPECT_LE(9 - lastBarrier, 3);
}

TEST_F(BoxingGame, TheFirstTapStartsTheBarPunchesTheBottomBoxAndScoresSilently) {
    start(kBuildDraws);
    punch(true);
    EXPECT_FALSE(GuideNode::s_showing);
    EXPECT_TRUE(bar()->isCounting());
    EXPECT_EQ(bar()->getTotalTicks(), 384);
    // Half a bar, plus 2.5 % of a full one.
    EXPECT_EQ(bar()->getRemainingTicks(), 192 + 9);
    EXPECT_EQ(score(), 1);
    EXPECT_EQ(group()->getHitCount(), 1);
    EXPECT_EQ(effects(stage), std::vector<std::string>{"gl_hit.mp3"});
    EXPECT_TRUE(boxer()->getLeft());

    // The punched box flies off to the right from where it stood, spinning clockwise.
    ASSERT_EQ(flyingBoxes(layer()), 1);
    BOBoxSprite* flying = nullptr;
    for (engine::Node* child : layer()->getChildren()) {
        if (auto* b = dynamic_cast<BOBoxSprite*>(child)) flying = b;
    }
    EXPECT_EQ(flying->getPosition(), engine::Vec2(kW / 2, 300 + 90));
    EXPECT_FALSE(flying->isBarrierEnabled());
    // The bottom box went to the top of the stack.
    EXPECT_EQ(box(0)->getPosition(), engine::Vec2(0, 2000));
    EXPECT_EQ(group()->getTopBox(), box(0));

    stage.step(15);
    EXPECT_GT(flying->getPosition().y, 300 + 90);
    EXPECT_GT(flying->getRotation(), 0);
    EXPECT_EQ(group()->getBoxContainer()->getPosition(), engine::Vec2(kW / 2, 100));
    stage.step(15);
    EXPECT_EQ(flyingBoxes(layer()), 0);

    // A tap on the right moves the figure across and flips it.
    punch(false);
    EXPECT_FALSE(boxer()->getLeft());
    EXPECT_TRUE(boxer()->isFlippedX());
    EXPECT_EQ(boxer()->getPosition(), engine::Vec2(kW / 2 + 200, 400));
    EXPECT_EQ(score(), 2);
    EXPECT_EQ(countEffects(stage, "gl_score.mp3"), 0);
}

class BoxingCrash : public BoxingGame, public ::testing::WithParamInterface<int> {};

struct CrashCase {
    const char* name;
    std::vector<bool> taps;
    // Boxes that flew off, for all taps.
    int flown;
    int score;
};

// Box 4's barrier is on the left. Punching box 3 from the left brings it down on the figure; tapping the
// left while box 4 is the bottom box stands right under it.
const CrashCase kCrashCases[] = {
    {"brought down", {true, true, true}, 3, 3},
    {"tapped into", {true, true, false, true}, 3, 4},
};

TEST_P(BoxingCrash, StandingUnderABarrierCrashesAndTheTapStillScores) {
    const CrashCase& c = kCrashCases[GetParam()];
    SCOPED_TRACE(c.name);
    start(kBuildDraws);
    int flown = 0;
    for (bool left : c.taps) {
        const int before = flyingBoxes(layer());
        punch(left);
        flown += flyingBoxes(layer()) - before;
    }
    EXPECT_EQ(flown, c.flown);
    EXPECT_EQ(group()->getHitCount(), 3);
    EXPECT_TRUE(layer()->isStopped());
    EXPECT_FALSE(bar()->isCounting());
    EXPECT_EQ(score(), c.score);
    std::vector<std::string> expected(static_cast<size_t>(c.score - 1), "gl_hit.mp3");
    expected.insert(expected.end(), {"gl_crash.mp3", "gl_hit.mp3"});
    EXPECT_EQ(effects(stage), expected);

    // Taps are no longer taken; the figure dies, then the score is stored and the game-over screen follows.
    punch(false);
    EXPECT_EQ(score(), c.score);
    stage.step(30);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, c.score);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME);
    stage.step(32);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoxingCrash, ::testing::Values(0, 1));

TEST_F(BoxingGame, ARunningOutBarShowsTimeOverPlaysTheDieSoundAndKillsTheFigure) {
    start(kBuildDraws);
    punch(true);
    ASSERT_EQ(bar()->getRemainingTicks(), 201);
    // The bar drains by the scaled time: once the speed-up has raised the scale, faster than a tick a frame.
    stage.step(100);
    EXPECT_GT(engine::Director::getInstance()->getScheduler()->getTimeScale(), 1.0f);
    EXPECT_NEAR(bar()->getPercentage(), static_cast<float>(bar()->getRemainingTicks()) * 100.0f / 384, 1e-3);
    int frames = 100;
    while (frames < 300 && bar()->getRemainingTicks() > 0) {
        EXPECT_FALSE(layer()->isStopped());
        stage.step(1);
        ++frames;
    }
    EXPECT_EQ(bar()->getRemainingTicks(), 0);
    EXPECT_LT(frames, 201);
    EXPECT_TRUE(layer()->isStopped());
    EXPECT_FALSE(bar()->isCounting());
    const std::vector<std::string> expected = {"gl_hit.mp3", "gl_die.mp3"};
    EXPECT_EQ(effects(stage), expected);

    // The text stands on the running scene, not on the layer, and shrinks from 3 to 1.
    engine::Label* text = nullptr;
    for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) text = label;
    }
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Time Over");
    EXPECT_EQ(text->getPosition(), engine::Vec2(kW / 2, kH / 2));
    EXPECT_FLOAT_EQ(text->getScale(), 3);
    stage.step(12);
    EXPECT_FLOAT_EQ(text->getScale(), 1);
    EXPECT_EQ(score(), 1);
    stage.step(60);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 1);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
}

TEST_F(BoxingGame, AFullBarLastsSixPointFourSecondsOfGameTimeSoAtOneAndAHalfAboutFourPointTwoSeven) {
    struct Case {
        float scale;
        int frames;  // of real time, 1/60 s each
    };
    for (const Case& c : {Case{1.0f, 384}, Case{1.5f, 256}}) {
        SCOPED_TRACE(c.scale);
        start(kBuildDraws);
        punch(true);
        layer()->unschedule(&GameLayerBase::speedUp);
        for (int i = 0; i < 40; ++i) bar()->rewardValue();
        ASSERT_EQ(bar()->getRemainingTicks(), 384);
        engine::Director::getInstance()->getScheduler()->setTimeScale(c.scale);
        int frames = 0;
        while (bar()->getRemainingTicks() > 0 && frames < 1000) {
            stage.step(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_TRUE(layer()->isStopped());
    }
}

TEST_F(BoxingGame, TapsRefillTheBarUpToFull) {
    start(kBuildDraws);
    punch(false);
    bar()->stopCount();
    for (int i = 0; i < 30; ++i) bar()->rewardValue();
    EXPECT_EQ(bar()->getRemainingTicks(), 384);
}

TEST_F(BoxingGame, AResumeAfterTheEndGivesNoTapsBack) {
    start(kBuildDraws);
    punch(true);
    punch(true);
    punch(true);
    ASSERT_TRUE(layer()->isStopped());
    for (int pause = 0; pause < 2; ++pause) {
        gametest::pauseGame();
        gametest::resumeGame(stage);
    }
    punch(false);
    EXPECT_EQ(score(), 3);
    EXPECT_EQ(group()->getHitCount(), 3);
}
