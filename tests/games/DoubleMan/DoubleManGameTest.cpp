// The two walkers game: its set-up, the first touch, lane changes (several fingers included), eating rice,
// the two ends of the game, recycling, the end happening once, and the pause after the end.
#include <gtest/gtest.h>

#include <vector>

#include "DoubleManTestSupport.h"
#include "MusicManager.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "scene/GuideNode.h"
#include "scene/PauseLayer.h"

using namespace dmtest;

namespace {

constexpr float kTolerance = 0.01f;

int midlineCount(engine::Node* layer) {
    int n = 0;
    for (engine::Node* child : layer->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite && sprite->getSpriteFrame() && sprite->getSpriteFrame()->getName() == "dm_midline.png") {
            EXPECT_FLOAT_EQ(sprite->getPosition().y, kH / 2);
            EXPECT_NEAR(sprite->getScaleY() * sprite->getContentSize().height, kH, kTolerance);
            ++n;
        }
    }
    return n;
}

}  // namespace

TEST_F(DoubleManGame, SetUpPlacesEightItemsPerRoadInAlternatingLanesFromTheDrawsLeftRoadFirst) {
    // Left road: rice, poop, rice, ...; right road: poop, rice, poop, ...
    std::vector<long> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(i % 2);
    for (int i = 0; i < 8; ++i) draws.push_back(1 - i % 2);
    start(draws);
    EXPECT_EQ(engine::random::scriptRemaining(), 0u);

    EXPECT_EQ(midlineCount(layer()), 3);
    EXPECT_FLOAT_EQ(road(1)->getPosition().x, 0);
    EXPECT_FLOAT_EQ(road(2)->getPosition().x, kW / 2);
    EXPECT_FLOAT_EQ(road(1)->getContentSize().width, kW / 2);
    for (int index : {1, 2}) {
        SCOPED_TRACE(index);
        const float firstY = kH + kS + (index == 2 ? kS / 2 : 0);
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(i);
            const DMItem* item = road(index)->getItem(i);
            ASSERT_NE(item, nullptr);
            EXPECT_FLOAT_EQ(item->getPosition().x, i % 2 == 0 ? 3 * kW / 8 : kW / 8);
            EXPECT_NEAR(item->getPosition().y, firstY + static_cast<float>(i) * kS, kTolerance);
            const bool rice = index == 1 ? i % 2 == 0 : i % 2 == 1;
            EXPECT_EQ(item->getItemType(), rice ? DMItem::ITEM_RICE : DMItem::ITEM_POOP);
            EXPECT_EQ(item->getSpriteFrame()->getName(), rice ? "dm_rice.png" : "dm_shit.png");
            EXPECT_FLOAT_EQ(item->getScale(), 1.5f);
            EXPECT_FLOAT_EQ(item->getScaleFactorX(), 0.7f);
            EXPECT_FALSE(item->getEated());
            EXPECT_FALSE(item->getPassed());
        }
        EXPECT_FLOAT_EQ(walker(index)->getPosition().y, 500);
        EXPECT_NEAR(walker(index)->getScaleY() * walker(index)->getContentSize().height, 200, kTolerance);
        EXPECT_FLOAT_EQ(walker(index)->getScaleFactorX(), 0.7f);
    }
    // The left walker in its left lane, the right one in its right lane.
    EXPECT_FALSE(walker(1)->isRight());
    EXPECT_FLOAT_EQ(walker(1)->getPosition().x, kW / 8);
    EXPECT_TRUE(walker(2)->isRight());
    EXPECT_FLOAT_EQ(walker(2)->getPosition().x, 3 * kW / 8);
    EXPECT_EQ(layer()->getScoreNode()->getSoundId(), EFFECT_SCORE);
    EXPECT_FLOAT_EQ(layer()->getScoreNode()->getPosition().y, kH - 90);
    EXPECT_TRUE(GuideNode::s_showing);
    EXPECT_EQ(getItemTypeName(static_cast<DMItem::ItemType>(2)), "");
}

TEST_F(DoubleManGame, NothingMovesBeforeTheFirstTouchButTheSpeedUpRunsFromSetUp) {
    startAllRice();
    stage.step(60);
    EXPECT_FLOAT_EQ(road(1)->getItemContainer()->getPosition().y, 0);
    EXPECT_FLOAT_EQ(road(2)->getItemContainer()->getPosition().y, 0);
    // 1 to 2 over 180 s: a sixtieth of 1/180 per frame.
    const float scale = engine::Director::getInstance()->getScheduler()->getTimeScale();
    EXPECT_NEAR(scale, 1 + 61.0f / 60 / 180, 2.0f / 60 / 180);
}

TEST_F(DoubleManGame, AFirstTouchOnTheRightHalfOnlyStartsTheGame) {
    startAllRice();
    startRoads();
    EXPECT_FALSE(GuideNode::s_showing);
    EXPECT_TRUE(layer()->isStarted());
    EXPECT_FALSE(walker(1)->isRight());
    EXPECT_TRUE(walker(2)->isRight());
    const float before = road(1)->getItemContainer()->getPosition().y;
    stage.step(10);
    // 900 units a second, a little faster with the speed-up.
    const float fallen = before - road(1)->getItemContainer()->getPosition().y;
    EXPECT_GT(fallen, 150.0f);
    EXPECT_LT(fallen, 151.0f);
    EXPECT_FLOAT_EQ(road(2)->getItemContainer()->getPosition().y, road(1)->getItemContainer()->getPosition().y);
}

TEST_F(DoubleManGame, AFirstTouchOnTheLeftHalfAlsoMovesTheLeftWalker) {
    startAllRice();
    tapRoad(1);
    EXPECT_TRUE(layer()->isStarted());
    EXPECT_TRUE(walker(1)->isRight());
    EXPECT_TRUE(walker(2)->isRight());
}

TEST_F(DoubleManGame, ALaneChangeMovesAtAThousandUnitsASecondAndATapOnTheWayTurnsItBack) {
    startAllRice();
    startRoads();
    tapRoad(1);
    ASSERT_NE(walker(1)->getActionByTag(GLSPrite::kMovementTag), nullptr);
    // 270 units over 0.27 s of scaled time.
    stage.step(6);
    const float scale = engine::Director::getInstance()->getScheduler()->getTimeScale();
    const float x = walker(1)->getPosition().x;
    EXPECT_NEAR(x, kW / 8 + 1000 * 6 * scale / 60, 1.0f);
    tapRoad(1);
    EXPECT_FALSE(walker(1)->isRight());
    stage.step(3);
    EXPECT_NEAR(walker(1)->getPosition().x, x - 1000 * 3 * scale / 60, 1.0f);
    stage.step(30);
    EXPECT_FLOAT_EQ(walker(1)->getPosition().x, kW / 8);
    EXPECT_EQ(walker(1)->getActionByTag(GLSPrite::kMovementTag), nullptr);
    // The right walker never moved.
    EXPECT_FLOAT_EQ(walker(2)->getPosition().x, 3 * kW / 8);
}

TEST_F(DoubleManGame, EachFingerOfAnEventSwitchesTheWalkerOfItsHalfOnce) {
    startAllRice();
    startRoads();
    // One finger on each half: both walkers switch.
    touchesDown({{1, {kW / 4, 900}}, {2, {3 * kW / 4, 900}}});
    touchesUp({{1, {kW / 4, 900}}, {2, {3 * kW / 4, 900}}});
    EXPECT_TRUE(walker(1)->isRight());
    EXPECT_FALSE(walker(2)->isRight());
    // Two fingers on the left half: the walker heads back where it was going.
    touchesDown({{3, {100, 900}}, {4, {400, 900}}});
    touchesUp({{3, {100, 900}}, {4, {400, 900}}});
    EXPECT_TRUE(walker(1)->isRight());
    EXPECT_FALSE(walker(2)->isRight());
    stage.step(30);
    EXPECT_FLOAT_EQ(walker(1)->getPosition().x, 3 * kW / 8);
    EXPECT_FLOAT_EQ(walker(2)->getPosition().x, kW / 8);
    // The middle of the window belongs to the right half.
    stage.tap(kW / 2, 900);
    EXPECT_TRUE(walker(2)->isRight());
    EXPECT_TRUE(walker(1)->isRight());
}

TEST_F(DoubleManGame, EatingEveryRiceScoresAPointEachWithTheScoreSound) {
    startAllRice();
    startRoads();
    playTo(20);
    EXPECT_FALSE(layer()->isGameOver());
    EXPECT_EQ(score(), 20);
    EXPECT_EQ(countEffects(stage, "gl_score.mp3"), 20);
    EXPECT_EQ(countEffects(stage, "gl_hit.mp3"), 0);
    EXPECT_EQ(countEffects(stage, "gl_kick.mp3"), 0);
    // Eaten rice stays where it is, invisible; recycled items come back as rice (odd draws), visible.
    int eaten = 0;
    for (int index : {1, 2}) {
        for (int i = 0; i < 8; ++i) {
            const DMItem* item = road(index)->getItem(i);
            EXPECT_EQ(item->getItemType(), DMItem::ITEM_RICE);
            if (item->getEated()) {
                EXPECT_EQ(item->getOpacity(), 0);
                ++eaten;
            } else {
                EXPECT_EQ(item->getOpacity(), 255);
            }
        }
    }
    EXPECT_GT(eaten, 0);
}

TEST_F(DoubleManGame, PoopMetEndsTheGameWithABlinkAndTheHitSound) {
    // The left road's first item (its right lane) is poop; the player steps into it.
    std::vector<long> draws = allRiceSetUp();
    draws[0] = kSetUpPoop;
    draws.insert(draws.end(), 100, kRecycleRice);
    start(draws);
    startRoads();
    tapRoad(1);
    DMItem* poop = road(1)->getItem(0);
    for (int i = 0; i < 300 && !layer()->isGameOver(); ++i) stage.step(1);
    ASSERT_TRUE(layer()->isGameOver());
    EXPECT_TRUE(walker(1)->getWorldBoundBox().intersectsRect(poop->getWorldBoundBox()));
    EXPECT_EQ(effects(stage).back(), "gl_hit.mp3");
    EXPECT_EQ(countEffects(stage, "gl_hit.mp3"), 1);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 0);

    // Everything on both roads stands still; the poop blinks.
    const float container = road(2)->getItemContainer()->getPosition().y;
    const float walkerX = walker(2)->getPosition().x;
    tapRoad(2);
    stage.step(3);
    EXPECT_FLOAT_EQ(road(2)->getItemContainer()->getPosition().y, container);
    EXPECT_FLOAT_EQ(walker(2)->getPosition().x, walkerX);
    EXPECT_EQ(walker(1)->getNumberOfRunningActions(), 0u);
    EXPECT_GT(poop->getNumberOfRunningActions(), 0u);
    EXPECT_LT(poop->getOpacity(), 255);

    // The game-over screen a second later.
    stage.runFor(0.9f);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME);
    stage.step(10);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
}

TEST_F(DoubleManGame, ARiceGoingByUneatenEndsTheGameWithTheKickSoundWhicheverLaneItComesIn) {
    startAllRice();
    startRoads();
    // Nobody moves: the left road's first rice comes down its right lane and goes by.
    DMItem* rice = road(1)->getItem(0);
    for (int i = 0; i < 300 && !layer()->isGameOver(); ++i) stage.step(1);
    ASSERT_TRUE(layer()->isGameOver());
    EXPECT_FALSE(rice->getEated());
    EXPECT_LT(rice->getWorldBoundBox().getMaxY(), walker(1)->getWorldBoundBox().getMinY());
    EXPECT_GT(rice->getNumberOfRunningActions(), 0u);
    // It goes by before the right road's first rice, half a spacing behind, reaches the right walker.
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 0);
    EXPECT_EQ(effects(stage).back(), "gl_kick.mp3");
    EXPECT_EQ(countEffects(stage, "gl_kick.mp3"), 1);
}

TEST_F(DoubleManGame, PoopInTheOtherLaneGoesByHarmlesslyAndIsMarkedPassed) {
    std::vector<long> draws = allRiceSetUp();
    // The right road's first item (its right lane, the walker's) is rice, the second (left lane) poop.
    draws[9] = kSetUpPoop;
    draws.insert(draws.end(), 100, kRecycleRice);
    start(draws);
    startRoads();
    DMItem* poop = road(2)->getItem(1);
    // Keep the left road alive by playing it, leave the right walker where it stands.
    for (int i = 0; i < 400 && !poop->getPassed() && !layer()->isGameOver(); ++i) {
        DMItem* next = nextItem(1);
        if (next && walker(1)->isRight() != inRightLane(next)) tapRoad(1);
        stage.step(1);
    }
    EXPECT_TRUE(poop->getPassed());
    EXPECT_FALSE(layer()->isGameOver());
    EXPECT_EQ(countEffects(stage, "gl_hit.mp3"), 0);
}

TEST_F(DoubleManGame, AnItemBelowTheWindowGoesUpEightSpacingsWithANewTypeByItsUnscaledHeight) {
    std::vector<long> draws = allRiceSetUp();
    draws.push_back(kRecyclePoop);
    draws.insert(draws.end(), 100, kRecycleRice);
    start(draws);
    startRoads();
    DMItem* item = road(1)->getItem(1);
    // Put the left lane's item just above the recycling line: half its unscaled height over the bottom.
    const float half = item->getContentSize().height / 2;
    engine::Node* container = road(1)->getItemContainer();
    item->setPositionY(-container->getPosition().y - half + 20);
    item->isEated();
    const float before = item->getPosition().y;
    stage.step(1);
    EXPECT_FLOAT_EQ(item->getPosition().y, before);
    // Lower part still on screen when it goes: the displayed height is 1.5 times larger.
    for (int i = 0; i < 5 && item->getPosition().y < before + 1; ++i) stage.step(1);
    EXPECT_NEAR(item->getPosition().y, before + 8 * kS, kTolerance);
    EXPECT_EQ(item->getItemType(), DMItem::ITEM_POOP);
    EXPECT_EQ(item->getSpriteFrame()->getName(), "dm_shit.png");
    EXPECT_FALSE(item->getEated());
    EXPECT_EQ(item->getOpacity(), 255);
    EXPECT_FLOAT_EQ(item->getPosition().x, kW / 8);
}

TEST_F(DoubleManGame, TwoEndingsInOneFrameEndTheGameOnce) {
    std::vector<long> draws(16, kSetUpPoop);
    draws.insert(draws.end(), 100, kRecycleRice);
    start(draws);
    startRoads();
    stage.step(1);
    // Two poops on the left walker and one on the right walker, all met in the next frame.
    auto placeOnWalker = [](DMRoads* road, DMItem* item) {
        const engine::Vec2 at = road->getWalker()->getPosition() - road->getItemContainer()->getPosition();
        item->setPosition(at);
    };
    placeOnWalker(road(1), road(1)->getItem(1));
    placeOnWalker(road(1), road(1)->getItem(3));
    placeOnWalker(road(2), road(2)->getItem(0));
    stage.step(1);
    ASSERT_TRUE(layer()->isGameOver());
    EXPECT_EQ(countEffects(stage, "gl_hit.mp3"), 1);
    EXPECT_GT(road(1)->getItem(1)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(road(1)->getItem(3)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(road(2)->getItem(0)->getNumberOfRunningActions(), 0u);
    // One delayed end on the layer.
    EXPECT_EQ(layer()->getNumberOfRunningActions(), 1u);
    stage.runFor(1.2f);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
}

TEST_F(DoubleManGame, APauseAndResumeAfterTheEndBringsNoTouchesBack) {
    startAllRice();
    startRoads();
    for (int i = 0; i < 300 && !layer()->isGameOver(); ++i) stage.step(1);
    ASSERT_TRUE(layer()->isGameOver());
    GameLayerBase::pauseGame();
    PauseLayer* pause = stage.find<PauseLayer>();
    ASSERT_NE(pause, nullptr);
    pause->removeFromParent();
    PauseLayer::resumeGame();
    stage.step(1);
    const bool right = walker(1)->isRight();
    tapRoad(1);
    EXPECT_EQ(walker(1)->isRight(), right);
    EXPECT_EQ(walker(1)->getActionByTag(GLSPrite::kMovementTag), nullptr);
    stage.runFor(1.2f);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    EXPECT_EQ(countEffects(stage, "gl_kick.mp3"), 1);
}

TEST_F(DoubleManGame, APauseWhilePlayingFreezesTheRoadsAndResumeGivesTheTouchesBack) {
    startAllRice();
    startRoads();
    stage.step(5);
    GameLayerBase::pauseGame();
    const float y = road(1)->getItemContainer()->getPosition().y;
    stage.step(20);
    EXPECT_FLOAT_EQ(road(1)->getItemContainer()->getPosition().y, y);
    tapRoad(1);
    EXPECT_FALSE(walker(1)->isRight());
    PauseLayer* pause = stage.find<PauseLayer>();
    ASSERT_NE(pause, nullptr);
    pause->removeFromParent();
    PauseLayer::resumeGame();
    stage.step(1);
    EXPECT_LT(road(1)->getItemContainer()->getPosition().y, y);
    tapRoad(1);
    EXPECT_TRUE(walker(1)->isRight());
}
