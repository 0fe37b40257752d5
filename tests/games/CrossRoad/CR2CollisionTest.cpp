// The collision rules of one road, with occupants put in place: a walker touched by any figure joins the
// player, a car ends the game on the player, leaves a protected follower alone and knocks an unprotected
// one away; a walker found before the car in the same check still joins.
#include "CrossRoadTestSupport.h"

using crossroadtest::CrossRoadTest;
using crossroadtest::kOnPlayer;
using crossroadtest::walkerThenCar;


TEST_F(CrossRoadTest, PlayerBoxIsTheFigureShrunkTowardsItsFeet) {
    startGame();
    const engine::Rect box = player()->getWorldBoundBox();
    // The width follows the frame's shape: four tenths of the drawn width, centred on the figure.
    const float drawnWidth = player()->getFactSize(false).width;
    EXPECT_FLOAT_EQ(box.origin.x, 540 - 0.2f * drawnWidth);
    EXPECT_FLOAT_EQ(box.origin.y, 804);
    EXPECT_FLOAT_EQ(box.size.width, 0.4f * drawnWidth);
    EXPECT_FLOAT_EQ(box.size.height, 30);
    EXPECT_FLOAT_EQ(player()->getFactSize(false).height, 100);
}

TEST_F(CrossRoadTest, WalkerFoundBeforeTheCarJoinsAndTheCarStillEndsTheGame) {
    startGame(walkerThenCar());
    CR2RoadNode* road = roads()[0];
    const std::vector<CR2CarSprite*> lanes = occupants(road);
    placeAt(lanes[0], kOnPlayer);
    placeAt(lanes[1], kOnPlayer);
    EXPECT_TRUE(road->checkCollision());
    EXPECT_EQ(layer()->getFigureCount(), 2);
    EXPECT_EQ(occupants(road).size(), 1u) << "the walker left its lane";
    EXPECT_EQ(effects(), (std::vector<std::string>{"gl_perfect.mp3", "gl_crash.mp3"}));
}

TEST_F(CrossRoadTest, CarOffThePlayerMeetsNothing) {
    startGame();
    CR2RoadNode* road = roads()[0];
    // Just left of the player's box (which starts at 520): the car's right edge at 519.
    CR2CarSprite* car = occupants(road)[0];
    placeAt(car, engine::Vec2(519 - car->getWorldBoundBox().size.width / 2, 820));
    ASSERT_FLOAT_EQ(car->getWorldBoundBox().getMaxX(), 519);
    EXPECT_FALSE(road->checkCollision());
    EXPECT_TRUE(effects().empty());
}

TEST_F(CrossRoadTest, FollowerIsSafeForItsFirstSecondThenKnockedAwayWithTheRoad) {
    startGame();
    CR2RoadNode* road = roads()[0];
    const engine::RefPtr<CR2CarSprite> car(occupants(road)[0]);
    clearTraffic();
    road->getCarContainer()->addChild(car.get());
    layer()->addBrother();
    CR2RoleSprite* follower = layer()->getBrotherRoleSprite(0);
    ASSERT_NE(follower, nullptr);
    EXPECT_FLOAT_EQ(follower->getPositionY(), 960 - 150 - 120);
    EXPECT_TRUE(follower->getProtected());
    EXPECT_EQ(follower->getOpacity(), 0);
    // The road stands still; the car sits on the follower, clear of the player.
    group()->stopAllActions();
    placeAt(car.get(), engine::Vec2(540, 700));
    stage.step(59);
    EXPECT_TRUE(follower->getProtected());
    EXPECT_EQ(layer()->getFigureCount(), 2);
    EXPECT_EQ(effects("gl_hit.mp3"), 0u);

    stage.step(2);
    EXPECT_EQ(effects("gl_hit.mp3"), 1u);
    EXPECT_EQ(layer()->getFigureCount(), 1);
    EXPECT_EQ(layer()->getBrotherRoleSprite(0), nullptr);
    EXPECT_EQ(follower->getParent(), group());
    EXPECT_EQ(labelsShowing("Score x1"), 1);
    // It scrolls away with the roads, blinking, and is gone after five blinks.
    const float worldY = follower->getParent()->convertToWorldSpace(follower->getPosition()).y;
    stage.step(6);
    EXPECT_LT(follower->getOpacity(), 255);
    EXPECT_LT(follower->getParent()->convertToWorldSpace(follower->getPosition()).y, worldY);
    const engine::RefPtr<CR2RoleSprite> watched(follower);
    stage.step(60);
    EXPECT_EQ(watched->getParent(), nullptr);
    EXPECT_FALSE(layer()->isStopped());
}

TEST_F(CrossRoadTest, FourthWalkerIsUsedUpWithoutAFourthFollower) {
    startGame(walkerThenCar());
    for (int i = 0; i < 3; ++i) layer()->addBrother();
    EXPECT_EQ(layer()->getFigureCount(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(layer()->getBrotherRoleSprite(i)->getPositionY(), 810 - 120 * (i + 1)) << i;
    }
    CR2RoadNode* road = roads()[0];
    placeAt(occupants(road)[0], kOnPlayer);
    EXPECT_FALSE(road->checkCollision());
    EXPECT_EQ(effects("gl_perfect.mp3"), 1u);
    EXPECT_EQ(occupants(road).size(), 1u);
    EXPECT_EQ(layer()->getFigureCount(), 4);
    EXPECT_EQ(labelsShowing("Score x4"), 2) << "shown again";
    EXPECT_EQ(layer()->getBrotherRoleSprite(3), nullptr);
}
