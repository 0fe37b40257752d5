// The stick hero game: the pillars and their random draws, the growing stick, judging the dropped stick at
// the edges of the next pillar, perfects, the scroll to the next pillar, the falls and the touches.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "GameTest.h"
#include "StickHeroTestSupport.h"
#include "AnimManager.h"
#include "Util.h"
#include "ZibbetManager.h"
#include "engine/Animate.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "scene/GameLayerBase.h"
#include "scene/Global/GLLandscapeView.h"
#include "scene/GuideNode.h"
#include "scene/PauseLayer.h"

using namespace sticktest;

namespace {

// The second pillar 200 wide with its heart 100 left of its right edge, 50 right of the first pillar: its
// right edge at 497, so a stick of 50 to 250 reaches it and one of 136.5 to 163.5 is perfect.
const std::vector<long> kSecondPillar = {widthDraw(200), uniformDraw(0.5), 0};
// Then zero for every draw: every later pillar 60 wide, its heart 27 from its left end, 50 on (far 110,
// near 50, heart at 77), whatever else draws in between (the clouds reshuffle as the landscape moves).
std::vector<long> narrowPillars() {
    std::vector<long> draws = kSecondPillar;
    draws.resize(draws.size() + 200000, 0);
    return draws;
}

std::vector<engine::Label*> labels(engine::Node* node) {
    std::vector<engine::Label*> found;
    for (engine::Node* child : node->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) found.push_back(label);
    }
    return found;
}

bool gameOver() { return SceneManager::getInstance()->getSceneType() == SCENE_GAME_OVER; }

}  // namespace

TEST_F(StickHeroGame, SetUpPlacesTheFigureOnTheWideFirstPillarAndTheScriptedSecondPillar) {
    start(kSecondPillar);
    EXPECT_EQ(engine::random::scriptRemaining(), 0u);
    EXPECT_EQ(SHStickNode::s_stageCount, 2);
    ASSERT_EQ(pillarCount(), 2u);

    EXPECT_FLOAT_EQ(pillar(0)->getPositionX(), 247);
    EXPECT_FLOAT_EQ(pillar(0)->getPositionY(), kTop);
    EXPECT_FLOAT_EQ(pillar(0)->getContentSize().width, 300);
    EXPECT_FLOAT_EQ(pillar(0)->getContentSize().height, kTop);
    EXPECT_FALSE(pillar(0)->hasHeart());

    EXPECT_FLOAT_EQ(pillar(1)->getContentSize().width, 200);
    EXPECT_TRUE(pillar(1)->hasHeart());
    // (27 - 200) + (200 - 54) x 0.5
    EXPECT_FLOAT_EQ(pillar(1)->getTargetX(), -100);
    EXPECT_FLOAT_EQ(pillar(1)->getPositionX(), 247 + 50 + 200);
    EXPECT_FLOAT_EQ(pillar(1)->getPositionY(), kTop);

    EXPECT_FLOAT_EQ(hero()->getPositionX(), 260);
    EXPECT_FLOAT_EQ(hero()->getPositionY(), kTop);
    EXPECT_FLOAT_EQ(hero()->getAnchorPoint().x, 1);
    EXPECT_NEAR(hero()->getContentSize().height * hero()->getScaleY(), 120, 1e-3);
    EXPECT_TRUE(power()->getCanTouch());
    EXPECT_FALSE(power()->getBar()->isVisible());
    EXPECT_TRUE(GuideNode::s_showing);
}

TEST_F(StickHeroGame, PillarWidthsHeartsAndGapsFollowTheirDraws) {
    start(kSecondPillar);
    const int32_t ms = Util::getInstance()->getMicroSecond();
    struct Case {
        int width;
        double u;
        long gapDraw;
    };
    // The narrowest pillar with its heart at the left limit, the widest at the right limit, an odd gap.
    const Case cases[] = {{60, 0.0, 0}, {299, 1.0, 1}, {120, 0.25, 12345}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        engine::random::script({widthDraw(c.width), uniformDraw(c.u), c.gapDraw});
        SHStickNode* node = layer()->generateNextStickNode(100);
        const float w = node->getContentSize().width;
        EXPECT_FLOAT_EQ(w, static_cast<float>(c.width));
        const float heartX = (27 - w) + (w - 54) * static_cast<float>(c.u);
        EXPECT_NEAR(node->getTargetX(), heartX, 1e-3);
        const auto product = static_cast<int32_t>(static_cast<uint32_t>(ms) * static_cast<uint32_t>(c.gapDraw));
        const int spread = static_cast<int>(kW - 247 - w - 50);
        const float gap = 50 + static_cast<float>(std::abs(product) % spread);
        EXPECT_FLOAT_EQ(node->getPositionX(), 100 + gap + w);
        EXPECT_LE(100 + gap + w, 100 + kW - 247 - 1);
    }
}

TEST_F(StickHeroGame, HoldingGrowsTheBarAndKicksUntilTheRelease) {
    start(narrowPillars());
    stage.touchDown(0, kW / 2, kH / 2);
    EXPECT_FALSE(GuideNode::s_showing);
    EXPECT_TRUE(power()->getBar()->isVisible());
    stage.runFor(0.75f);
    EXPECT_NEAR(power()->getBar()->getPercentage(), 50, 1.5);
    EXPECT_NEAR(power()->getStickLength(), kFullStick / 2, kFullStick * 0.015f);
    const int kicks = countEffect(stage, "gl_kick");
    EXPECT_GE(kicks, 14);
    EXPECT_LE(kicks, 15);
    // Full after 1.5 s, and still kicking.
    stage.runFor(1.0f);
    EXPECT_FLOAT_EQ(power()->getBar()->getPercentage(), 100);
    EXPECT_GT(countEffect(stage, "gl_kick"), kicks + 15);

    stage.touchUp(0, kW / 2, kH / 2);
    EXPECT_FALSE(power()->getBar()->isVisible());
    EXPECT_FALSE(power()->getCanTouch());
    const int afterRelease = countEffect(stage, "gl_kick");
    stage.step(10);
    EXPECT_EQ(countEffect(stage, "gl_kick"), afterRelease);
    // The dropped stick stands on the figure's pillar's corner, upright, as long as the bar was.
    ASSERT_EQ(current()->getChildrenCount(), 2u);
    auto* stick = dynamic_cast<engine::Sprite*>(current()->getChildren().back());
    ASSERT_NE(stick, nullptr);
    EXPECT_NEAR(stick->getContentSize().height * stick->getScaleY(), kFullStick, 1e-2);
    EXPECT_FLOAT_EQ(stick->getAnchorPoint().y, 0);
}

TEST_F(StickHeroGame, ASecondTouchIsRefusedUntilTheCrossingEnds) {
    start(narrowPillars());
    stage.touchDown(0, kW / 2, kH / 2);
    stage.step(5);
    const float grown = power()->getBar()->getPercentage();
    // Another finger while the first is held does not restart the bar (position 29 has multi-touch on).
    stage.touchDown(1, kW / 3, kH / 3);
    stage.step(1);
    EXPECT_GT(power()->getBar()->getPercentage(), grown);
    stage.touchUp(1, kW / 3, kH / 3);
    EXPECT_TRUE(power()->getBar()->isVisible());
    stage.touchUp(0, kW / 2, kH / 2);
    // No new stick while the first one is on its way.
    stage.touchDown(2, kW / 2, kH / 2);
    EXPECT_FALSE(power()->getBar()->isVisible());
    stage.touchUp(2, kW / 2, kH / 2);
    EXPECT_EQ(current()->getChildrenCount(), 2u);
}

TEST_F(StickHeroGame, TheStickWaitsForTheFightPoseThenFallsFlatToTheRight) {
    start(narrowPillars());
    const int hero = ZibbetManager::getInstance()->getCurHeroId();
    engine::Animate* fight = AnimManager::getInstance()->getAnimate(ANIM_FIGHT, hero);
    const float fightSeconds = fight ? fight->getDuration() : 0;
    layer()->walkToNextStick(100);
    auto* stick = dynamic_cast<engine::Sprite*>(current()->getChildren().back());
    ASSERT_NE(stick, nullptr);
    EXPECT_FLOAT_EQ(stick->getRotation(), 0);
    stage.runFor(fightSeconds);
    EXPECT_FLOAT_EQ(stick->getRotation(), 0);
    stage.runFor(0.15f);
    EXPECT_NEAR(stick->getRotation(), 45, 4);
    EXPECT_EQ(countEffect(stage, "gl_hit"), 0);
    stage.runFor(0.17f);
    EXPECT_FLOAT_EQ(stick->getRotation(), 90);
    EXPECT_EQ(countEffect(stage, "gl_hit"), 1);
}

TEST_F(StickHeroGame, SticksReachingTheNextPillarFromEdgeToEdgeCrossAndScoreOne) {
    // near 50 and far 250 both count.
    for (float length : {50.0f, 100.0f, 250.0f}) {
        SCOPED_TRACE(length);
        start(narrowPillars());
        const float heroX = hero()->getPositionX();
        layer()->walkToNextStick(length);
        settle();
        ASSERT_FALSE(gameOver());
        EXPECT_EQ(score(), 1);
        // The figure walked to the next pillar's right edge; the world scrolled that far back.
        EXPECT_FLOAT_EQ(hero()->getPositionX(), heroX + 250);
        EXPECT_FLOAT_EQ(layer()->getWorldNode()->getPositionX(), -250);
        EXPECT_TRUE(power()->getCanTouch());
        // The new pillar joined the container 50 right of the one the figure now stands on.
        ASSERT_EQ(pillarCount(), 3u);
        EXPECT_FLOAT_EQ(next()->getPositionX(), 497 + 50 + 60);
        EXPECT_FLOAT_EQ(next()->getPositionY(), kTop);
        EXPECT_EQ(countEffect(stage, "gl_perfect"), 0);
    }
}

TEST_F(StickHeroGame, SticksJustShortOrJustLongDropTheFigureAndEndTheGame) {
    for (float length : {49.0f, 251.0f}) {
        SCOPED_TRACE(length);
        start(narrowPillars());
        const float heroX = hero()->getPositionX();
        const std::size_t before = stage.audio().size();
        layer()->walkToNextStick(length);
        // Just after the walk, in the fall (no fight pose without its frames).
        stage.runFor(0.3f + length / 750 + 0.1f);
        ASSERT_FALSE(gameOver());
        // The figure walked the whole stick and is falling.
        EXPECT_FLOAT_EQ(hero()->getPositionX(), heroX + length);
        EXPECT_LT(hero()->getPositionY(), kTop);
        stage.runFor(0.5f);
        EXPECT_TRUE(gameOver());
        EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 0);
        std::vector<std::string> heard;
        for (std::size_t i = before; i < stage.audio().size(); ++i) {
            if (stage.audio()[i].op == "playEffect") heard.push_back(stage.audio()[i].file);
        }
        ASSERT_EQ(heard.size(), 2u);
        EXPECT_NE(heard[0].find("gl_hit"), std::string::npos);
        EXPECT_NE(heard[1].find("gl_crash"), std::string::npos);
    }
}

TEST_F(StickHeroGame, ATapWithoutHoldDropsAnEmptyStickAndTheFigureFallsWhereItStands) {
    start(narrowPillars());
    const float heroX = hero()->getPositionX();
    stage.tap(kW / 2, kH / 2);
    // The empty stick has turned and the figure is falling (no fight pose without its frames).
    stage.runFor(0.45f);
    ASSERT_FALSE(gameOver());
    EXPECT_FLOAT_EQ(hero()->getPositionX(), heroX);
    EXPECT_LT(hero()->getPositionY(), kTop - 100);
    stage.runFor(0.3f);
    EXPECT_TRUE(gameOver());
    EXPECT_EQ(countEffect(stage, "gl_crash"), 1);
}

TEST_F(StickHeroGame, AStickHeldPastFullAlwaysOvershoots) {
    start(narrowPillars());
    const float heroX = hero()->getPositionX();
    const float length = hold(kFullStick + 1);
    EXPECT_NEAR(length, kFullStick, 1e-2);
    stage.runFor(0.5f + kFullStick / 750);
    EXPECT_NEAR(hero()->getPositionX(), heroX + kFullStick, 1e-2);
    stage.runFor(0.5f);
    EXPECT_TRUE(gameOver());
}

TEST_F(StickHeroGame, APerfectScoresTwoWithItsLabelsAndSounds) {
    // Perfect from 136.5 to 163.5, both ends included.
    for (float length : {136.5f, 163.5f}) {
        SCOPED_TRACE(length);
        start(narrowPillars());
        const std::size_t before = stage.audio().size();
        layer()->walkToNextStick(length);
        stage.runFor(0.5f);
        EXPECT_EQ(score(), 1);
        std::vector<std::string> heard;
        for (std::size_t i = before; i < stage.audio().size(); ++i) {
            if (stage.audio()[i].op == "playEffect") heard.push_back(stage.audio()[i].file);
        }
        ASSERT_EQ(heard.size(), 3u);
        EXPECT_NE(heard[0].find("gl_hit"), std::string::npos);
        EXPECT_NE(heard[1].find("gl_score"), std::string::npos);
        EXPECT_NE(heard[2].find("gl_perfect"), std::string::npos);
        std::vector<engine::Label*> shown = labels(layer());
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0]->getString(), "+ 1");
        EXPECT_EQ(shown[1]->getString(), "Perfect!");
        settle();
        EXPECT_EQ(score(), 2);
        // Both labels are gone once faded.
        stage.runFor(1.0f);
        EXPECT_TRUE(labels(layer()).empty());
    }
}

TEST_F(StickHeroGame, TheLabelsOfAPerfectStartWhereThePartSays) {
    start(narrowPillars());
    layer()->walkToNextStick(150);
    for (int i = 0; i < 60 && countEffect(stage, "gl_perfect") == 0; ++i) stage.step(1);
    std::vector<engine::Label*> shown = labels(layer());
    ASSERT_EQ(shown.size(), 2u);
    // In the frame the stick lies flat: the "+ 1" at the next pillar's top centre, 10 higher.
    EXPECT_NEAR(shown[0]->getPositionX(), 497 - 100, 1e-3);
    EXPECT_NEAR(shown[0]->getPositionY(), kTop + 10, 1e-3);
    EXPECT_FLOAT_EQ(shown[0]->getAnchorPoint().y, 0);
    EXPECT_FLOAT_EQ(shown[1]->getPositionX(), kW / 2);
    EXPECT_FLOAT_EQ(shown[1]->getPositionY(), kH / 2 + kH / 4);
    EXPECT_LT(shown[1]->getScale(), 1.0f);
}

TEST_F(StickHeroGame, TheContainerKeepsAtMostFourPillarsAndTheLandscapeMovesSevenHundredFiftyPerWalk) {
    start(narrowPillars());
    engine::Node* parallax = layer()->getLandscape()->getParallaxNode();
    // The first crossing from the wide pillar covers 250, then every crossing covers 110.
    float expectedFar = 250;
    for (int crossing = 1; crossing <= 6; ++crossing) {
        SCOPED_TRACE(crossing);
        const float startX = parallax->getPositionX();
        layer()->walkToNextStick(near() + 1);
        settle();
        ASSERT_FALSE(gameOver());
        EXPECT_NEAR(parallax->getPositionX(), startX - 750 - expectedFar, 1e-2);
        EXPECT_EQ(score(), crossing);
        EXPECT_LE(pillarCount(), 4u);
        expectedFar = 110;
    }
    EXPECT_EQ(pillarCount(), 4u);
    // The figure stands on the second to last pillar, 13 beyond its right edge, in world coordinates.
    const engine::Vec2 corner = layer()->getStickNodes()->convertToWorldSpace(current()->getPosition());
    const engine::Vec2 feet = layer()->getWorldNode()->convertToWorldSpace(hero()->getPosition());
    EXPECT_NEAR(feet.x - corner.x, 13, 1e-2);
    EXPECT_NEAR(corner.x, 247, 1e-2);
}

TEST_F(StickHeroGame, AShortWalkStillMovesTheLandscapeSevenHundredFifty) {
    start(narrowPillars());
    engine::Node* parallax = layer()->getLandscape()->getParallaxNode();
    const float startX = parallax->getPositionX();
    layer()->walkToNextStick(10);
    stage.runFor(0.55f);
    ASSERT_FALSE(gameOver());
    EXPECT_NEAR(parallax->getPositionX(), startX - 750, 1e-2);
}

TEST_F(StickHeroGame, APauseEndsAHeldStickAsItsLiftAndNothingIsHeldAfterTheResume) {
    start(narrowPillars());
    stage.touchDown(0, kW / 2, kH / 2);
    stage.step(5);
    gametest::pauseGame();
    // The game saw the lift at the pause: the stick of those five frames is down.
    EXPECT_EQ(current()->getChildrenCount(), 2u);
    EXPECT_FALSE(power()->getBar()->isVisible());
    stage.touchUp(0, kW / 2, kH / 2);
    stage.step(30);
    gametest::resumeGame(stage);
    stage.step(1);
    EXPECT_FALSE(power()->getBar()->isVisible());
    EXPECT_EQ(current()->getChildrenCount(), 2u);
}

TEST_F(StickHeroGame, AfterTheFallPausesResumesAndATapChangeNothingAndOneGameOverScreenComes) {
    start(narrowPillars());
    stage.tap(kW / 2, kH / 2);
    stage.runFor(0.45f);
    ASSERT_FALSE(gameOver());
    gametest::expectEndStaysStopped(stage, [this] { return score(); });
    EXPECT_EQ(countEffect(stage, "gl_crash"), 1);
}
