// The knife-dodging game: its set-up, the waves and their knives' flights, the pool, the swipes, the hit
// and what stays frozen after it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "TrueManTestSupport.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "scene/GuideNode.h"
#include "scene/PauseLayer.h"
#include "scene/TimeLabel.h"

using namespace truemantest;

namespace {

constexpr float kTolerance = 0.01f;

std::string clockText(TimeLabel* label) {
    const auto* text = testkit::Stage::findIn<engine::Label>(label);
    return text ? text->getString() : std::string();
}

float degrees(float radians) { return radians * 180 / std::numbers::pi_v<float>; }

}  // namespace

TEST_F(TrueManGame, SetUpWaitsWithTheFigureAtTheCentreAndTheClockAtZeroUntilTheFirstTouch) {
    ASSERT_NE(layer(), nullptr);
    EXPECT_FLOAT_EQ(TrueManGameLayer::bandMargin(), 168.75f);
    EXPECT_FLOAT_EQ(runner()->getPosition().x, kW / 2);
    EXPECT_FLOAT_EQ(runner()->getPosition().y, kH / 2);
    EXPECT_FLOAT_EQ(runner()->getContentSize().height * runner()->getScaleY(), 80);
    EXPECT_FLOAT_EQ(runner()->getScaleFactorX(), 0.5f);
    EXPECT_FLOAT_EQ(runner()->getScaleFactorY(), 0.5f);
    EXPECT_EQ(layer()->getKnifeBatch()->getCapacity(), 29u);
    // Figure and knives are clipped to the band.
    EXPECT_EQ(runner()->getParent(), layer()->getKnifeBatch()->getParent());
    EXPECT_NE(dynamic_cast<engine::ClippingNode*>(runner()->getParent()), nullptr);
    TimeLabel* clock = layer()->getTimeLabel();
    EXPECT_FLOAT_EQ(clock->getPosition().x, kW / 2);
    EXPECT_FLOAT_EQ(clock->getPosition().y, kH - 90);
    EXPECT_EQ(layer()->getNewScoreNode(), nullptr);
    EXPECT_TRUE(GuideNode::s_showing);

    const std::size_t drawsBefore = engine::random::drawCount();
    stage.runFor(5);
    EXPECT_TRUE(knives().empty());
    EXPECT_EQ(clockText(clock), "00:00");
    EXPECT_EQ(engine::random::drawCount(), drawsBefore);
    EXPECT_FLOAT_EQ(runner()->getPosition().y, kH / 2);
}

TEST_F(TrueManGame, EachKnifeStartsOutsideItsDrawnEdgeAndFliesThroughTheCentreToTheMirroredPoint) {
    // Ten knives for the first wave; with the clock's low bits at 1 the random coordinate is the
    // multiplier: 100 and 2000 (418 into the band's 1582 units) for the sides, 1500 (420 into the width)
    // and 5 for the bottom and the top.
    const std::vector<KnifeDraw> wave = {{0, 100}, {1, 2000}, {2, 1500}, {3, 5}, {4, 0},
                                         {5, 1}, {6, 2}, {7, 3}, {0, 0}, {1, 0}};
    // The next wave's knives from the lower left corner, out of the way.
    std::vector<long> draws = knifeDraws(wave);
    draws.resize(draws.size() + 200, 0);
    pinClockAndScript(draws);
    // The figure walks right, out of every one of these paths.
    stage.tap(100, 100);
    EXPECT_EQ(engine::random::scriptRemaining(), 200u);
    const std::vector<TMBmobSprite*> flying = knives();
    ASSERT_EQ(flying.size(), 10u);
    const float hw = kKnifeHalfWidth;
    const float hh = flying[0]->getContentSize().height * flying[0]->getScaleY() / 2;
    const engine::Vec2 starts[] = {
        {-hw, kMargin + 100},     {kW + hw, kMargin + 418},  {420, kMargin - hh},
        {5, kH - kMargin + hh},   {-hw, kMargin},             {kW + hw, kMargin + 1},
        {2, kMargin - hh},        {3, kH - kMargin + hh},     {-hw, kMargin},
        {kW + hw, kMargin},
    };
    for (std::size_t i = 0; i < flying.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(flying[i]->getStatus(), CatchObject::kLive);
        EXPECT_FLOAT_EQ(flying[i]->getContentSize().width * flying[i]->getScaleX(), 80);
        EXPECT_NEAR(flying[i]->getPosition().x, starts[i].x, kTolerance);
        EXPECT_NEAR(flying[i]->getPosition().y, starts[i].y, kTolerance);
    }

    // The top knife from (5, 1791.25): one second later it has come D / 5 units towards (1075, 128.75)
    // and turned once.
    TMBmobSprite* top = flying[3];
    const engine::Vec2 start = starts[3];
    const engine::Vec2 end(kW - start.x, kH - start.y);
    stage.step(60);
    const engine::Vec2 expected = start + (end - start).getNormalized() * kSpeed;
    EXPECT_NEAR(top->getPosition().x, expected.x, 0.5f);
    EXPECT_NEAR(top->getPosition().y, expected.y, 0.5f);
    EXPECT_NEAR(std::fmod(top->getRotation(), 360.0f), 0, 0.01f);
    EXPECT_GT(top->getRotation(), 359);

    // Free at the far side: dead, off the batch, still in the pool.
    const int flightFrames = static_cast<int>(std::ceil((end - start).length() / kSpeed * 60));
    stage.step(flightFrames - 61);
    EXPECT_EQ(top->getStatus(), CatchObject::kLive);
    stage.step(1);
    EXPECT_EQ(top->getStatus(), CatchObject::kDead);
    EXPECT_EQ(top->getParent(), nullptr);
    // The ten of the first wave and the eleven of the second, made at 3 s when none was free yet.
    EXPECT_EQ(poolSize(), 21u);
    EXPECT_FALSE(layer()->isStopped());
}

TEST_F(TrueManGame, WavesEveryThreeSecondsGrowByOneKnifeToTwentyAndTakeFreedKnivesFirst) {
    scriptCornerKnives();
    // A tap sends the figure right, off every corner knife's path.
    stage.tap(kW / 2, kH / 2);
    EXPECT_EQ(layer()->getWaveSize(), 10);
    EXPECT_EQ(liveKnives(), 10);

    stage.step(179);
    EXPECT_EQ(liveKnives(), 10);
    stage.step(1);
    EXPECT_EQ(layer()->getWaveSize(), 11);
    EXPECT_EQ(liveKnives(), 21);
    EXPECT_EQ(poolSize(), 21u);

    // A corner knife flies about 5.12 s: the first wave is free when the third comes, and the third
    // takes its ten knives before it makes two more.
    stage.step(180);
    EXPECT_EQ(layer()->getWaveSize(), 12);
    EXPECT_EQ(liveKnives(), 23);
    EXPECT_EQ(poolSize(), 23u);

    std::vector<int> sizes;
    for (int wave = 4; wave <= 13; ++wave) {
        stage.step(180);
        sizes.push_back(layer()->getWaveSize());
    }
    EXPECT_EQ(sizes, (std::vector<int>{13, 14, 15, 16, 17, 18, 19, 20, 20, 20}));
    // Two waves fly at a time: never more knives than the two largest.
    EXPECT_EQ(poolSize(), 40u);
    EXPECT_FALSE(layer()->isStopped());
}

TEST_F(TrueManGame, AFigureThatNeverMovesIsHitByTheFirstWaveAndEverythingButItsDeathFreezes) {
    scriptCornerKnives();
    stage.touchDown(0, 100, 100);
    // The corner knives' centre reaches the window's centre after half of their 1962-unit flight.
    const int frame = stepToHit(200);
    ASSERT_GT(frame, 0);
    EXPECT_LT(static_cast<float>(frame), 981.05f / kSpeed * 60);
    EXPECT_GT(static_cast<float>(frame), (981.05f - 120) / kSpeed * 60);

    // Sounds in order: the touch, then the hit, once.
    std::vector<std::string> effects;
    for (const auto& call : stage.audio()) {
        if (call.op == "playEffect") effects.push_back(call.file);
    }
    ASSERT_GE(effects.size(), 2u);
    EXPECT_EQ(effects[effects.size() - 2], "gl_kick.mp3");
    EXPECT_EQ(effects.back(), "gl_hit.mp3");
    EXPECT_EQ(countEffects(stage, "gl_hit.mp3"), 1);

    // The result is the clock's time text; the figure faces the way the knife came from.
    EXPECT_EQ(GlobalData::getInstance()->m_lastTime, layer()->getTimeLabel()->getTimeString());
    const TMBmobSprite* first = knives().front();
    const engine::Vec2 away = runner()->getWorldPosition() - first->getWorldPosition();
    EXPECT_NEAR(runner()->getRotation(), 180 - degrees(std::atan2(away.y, away.x)), 1e-3);
    EXPECT_FALSE(runner()->isFlippedX());
    EXPECT_FALSE(layer()->isScheduled(&TrueManGameLayer::generateBmobSpirteGroup));
    EXPECT_FALSE(layer()->isScheduled(&TrueManGameLayer::checkCollisioin));

    const engine::Vec2 frozen = first->getPosition();
    const float spin = first->getRotation();
    const std::string time = GlobalData::getInstance()->m_lastTime;
    stage.touchUp(0, 100, 100);
    stage.tap(kW / 2, kH / 2);
    stage.step(20);
    EXPECT_EQ(first->getPosition(), frozen);
    EXPECT_FLOAT_EQ(first->getRotation(), spin);
    EXPECT_EQ(countEffects(stage, "gl_kick.mp3"), 1);
    EXPECT_EQ(layer()->getTimeLabel()->getTimeString(), time);
    EXPECT_FLOAT_EQ(runner()->getPosition().x, kW / 2);

    // After the 0.5 s of the death and a frame or two, the game-over screen.
    stage.step(10);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME);
    stage.step(3);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
}

TEST_F(TrueManGame, OfTwoKnivesHittingInOneFrameOnlyTheFirstInTheBatchCounts) {
    // Mirrored knives from the lower right and the lower left corners reach the centre together; the one
    // from the right comes first in the batch.
    std::vector<KnifeDraw> wave(10, KnifeDraw{0, 0});
    wave[0] = {1, 0};
    pinClockAndScript(knifeDraws(wave));
    stage.touchDown(0, 100, 100);
    ASSERT_GT(stepToHit(200), 0);
    EXPECT_EQ(countEffects(stage, "gl_hit.mp3"), 1);
    const std::vector<TMBmobSprite*> flying = knives();
    EXPECT_GT(flying[0]->getPosition().x, kW / 2);
    EXPECT_LT(flying[1]->getPosition().x, kW / 2);
    // Away from the right-hand knife: up and to the left.
    const engine::Vec2 away = runner()->getWorldPosition() - flying[0]->getWorldPosition();
    EXPECT_NEAR(runner()->getRotation(), 180 - degrees(std::atan2(away.y, away.x)), 1e-3);
    EXPECT_LT(runner()->getRotation(), 90);
}

TEST_F(TrueManGame, ResumingAfterTheHitKeepsTheKnivesFrozenAndTouchesOff) {
    scriptCornerKnives();
    stage.touchDown(0, 100, 100);
    ASSERT_GT(stepToHit(200), 0);
    stage.touchUp(0, 100, 100);
    const engine::Vec2 frozen = knives().front()->getPosition();

    // The pause button still works after the hit.
    GameLayerBase::pauseGame();
    stage.step(1);
    PauseLayer* pause = stage.find<PauseLayer>();
    ASSERT_NE(pause, nullptr);
    pause->resumeGame();
    pause->removeFromParent();
    stage.step(5);
    EXPECT_EQ(knives().front()->getPosition(), frozen);
    stage.tap(kW / 2, kH / 2);
    EXPECT_EQ(countEffects(stage, "gl_kick.mp3"), 1);

    // The death plays on and the game ends once.
    stage.step(40);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
}

TEST_F(TrueManGame, APauseWhileRunningHoldsTheKnivesAndTheClock) {
    scriptCornerKnives();
    stage.tap(kW / 2, kH / 2);
    stage.step(30);
    const engine::Vec2 before = knives().front()->getPosition();
    GameLayerBase::pauseGame();
    stage.step(120);
    EXPECT_EQ(knives().front()->getPosition(), before);
    PauseLayer* pause = stage.find<PauseLayer>();
    ASSERT_NE(pause, nullptr);
    pause->resumeGame();
    pause->removeFromParent();
    stage.step(30);
    // One second of play, the paused two left out.
    EXPECT_EQ(layer()->getTimeLabel()->getDuration(), 1000);
    EXPECT_NE(knives().front()->getPosition(), before);
    // Touches came back with the resume.
    stage.tap(kW / 2, kH / 2);
    EXPECT_EQ(countEffects(stage, "gl_kick.mp3"), 2);
}

TEST_F(TrueManGame, TheGameLeavesNoLiveKnifeInThePoolAndTheNextGameTakesTheFreedOnes) {
    scriptCornerKnives();
    stage.touchDown(0, 100, 100);
    ASSERT_GT(stepToHit(200), 0);
    stage.touchUp(0, 100, 100);
    ASSERT_EQ(poolSize(), 10u);
    stage.step(40);
    ASSERT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    for (const auto& knife : TMBmobSpriteManager::getInstance()->getCatchObjects(TMBmobSpriteManager::kKnifeType)) {
        EXPECT_EQ(knife->getStatus(), CatchObject::kDead);
        EXPECT_EQ(knife->getParent(), nullptr);
    }

    SceneManager::getInstance()->gotoScene(SCENE_GAME, kPosition);
    stage.step(1);
    scriptCornerKnives();
    stage.touchDown(0, 100, 100);
    EXPECT_EQ(liveKnives(), 10);
    EXPECT_EQ(poolSize(), 10u);
}
