// The roads of the road-crossing game from scripted draws: lane counts, the five-lane road of a uniform draw
// of exactly 1, the layout of lines and lanes, each occupant's kind, size, direction and speed, the rule
// against two walkers in a row, and a new road on top for each one that leaves at the bottom.
#include <algorithm>
#include <map>

#include "CrossRoadTestSupport.h"
#include "engine/Sprite.h"

using crossroadtest::addLane;
using crossroadtest::addRoad;
using crossroadtest::CrossRoadTest;
using crossroadtest::kJustBelowOne;
using crossroadtest::kUnitOne;
using crossroadtest::Lane;
using crossroadtest::lanesDraw;

namespace {

// The first road: the very first occupant of the process is a walker, so the next one is a car although
// its draw says walker. Then a road of each size; the largest draw below 1 still gives four lanes.
std::vector<long> mixedStart() {
    std::vector<long> draws{0};
    addLane(draws, {.walker = true, .speed = 1, .rightToLeft = true});
    draws.insert(draws.end(), {0, crossroadtest::unit(0.5), crossroadtest::unit(0), 0});  // walker drawn: a car
    addRoad(draws, {{.walker = true, .speed = 0.5}, {.height = 1, .speed = 0.25, .rightToLeft = true}, {}},
            lanesDraw(3));
    addRoad(draws, {{}, {}, {}, {.height = 0.25, .speed = 0.75}}, lanesDraw(4));
    addRoad(draws, {{}, {}, {}, {}, {}}, kUnitOne);
    addRoad(draws, {{}, {}, {}, {}}, kJustBelowOne);
    return draws;
}

}  // namespace

TEST_F(CrossRoadTest, RoadsAndOccupantsFollowTheDraws) {
    startGame(mixedStart());
    const std::vector<CR2RoadNode*> column = roads();
    ASSERT_EQ(column.size(), 5u);
    const std::vector<int> lanes{2, 3, 4, 5, 4};
    const std::vector<float> bottoms{960, 1660, 2560, 3660, 4960};
    for (std::size_t i = 0; i < column.size(); ++i) {
        EXPECT_EQ(column[i]->getLanes(), lanes[i]) << i;
        EXPECT_FLOAT_EQ(column[i]->getPositionY(), bottoms[i]) << i;
        EXPECT_EQ(occupants(column[i]).size(), static_cast<std::size_t>(lanes[i])) << i;
    }
    EXPECT_FLOAT_EQ(column[0]->getEndPosY(), 960 + 700);
    EXPECT_EQ(group()->getLastRoad(), column[4]);
    EXPECT_FLOAT_EQ(group()->getLastRoad()->getEndPosY(), 4960 + 1100);

    struct Expected {
        std::size_t road, lane;
        int type;
        float height, speed;
        bool rightToLeft;
    };
    const Expected table[] = {
        {0, 0, CR2CarSprite::TYPE_WALKER, 100, 720, true},
        {0, 1, CR2CarSprite::TYPE_CAR, 110, 270, false},
        {1, 0, CR2CarSprite::TYPE_WALKER, 100, 495, false},
        {1, 1, CR2CarSprite::TYPE_CAR, 150, 382.5f, true},
        {1, 2, CR2CarSprite::TYPE_CAR, 70, 270, false},
        {2, 3, CR2CarSprite::TYPE_CAR, 90, 607.5f, false},
        {3, 4, CR2CarSprite::TYPE_CAR, 70, 270, false},
    };
    for (const Expected& e : table) {
        CR2CarSprite* occupant = occupants(column[e.road])[e.lane];
        SCOPED_TRACE(testing::Message() << "road " << e.road << " lane " << e.lane);
        EXPECT_EQ(occupant->getType(), e.type);
        EXPECT_NEAR(occupant->getFactSize(false).height, e.height, 0.01);
        EXPECT_FLOAT_EQ(occupant->getPositionY(), 200 * e.lane + 100);
        EXPECT_EQ(occupant->isFlippedX(), e.rightToLeft);
        // Not yet moved by its first step: just outside the window on its starting side.
        const float halfWidth = occupant->getFactSize(false).width / 2;
        EXPECT_NEAR(occupant->getPositionX(), e.rightToLeft ? 1080 + halfWidth : -halfWidth, e.speed / 60 + 0.01);
    }
    std::vector<float> before;
    for (const Expected& e : table) before.push_back(occupants(column[e.road])[e.lane]->getPositionX());
    stage.step();
    for (std::size_t i = 0; i < std::size(table); ++i) {
        const float moved = occupants(column[table[i].road])[table[i].lane]->getPositionX() - before[i];
        EXPECT_NEAR(moved * 60, table[i].rightToLeft ? -table[i].speed : table[i].speed, 0.05) << i;
    }
    EXPECT_EQ(CR2CarSprite::getLastType(), CR2CarSprite::TYPE_CAR);
}

TEST_F(CrossRoadTest, WalkersRunAndCarsShowTheirPicture) {
    startGame(mixedStart());
    CR2CarSprite* walker = occupants(roads()[0])[0];
    CR2CarSprite* car = occupants(roads()[0])[1];
    EXPECT_FLOAT_EQ(walker->getScaleFactorX(), 0.6f);
    EXPECT_FLOAT_EQ(walker->getScaleFactorY(), 0.8f);
    EXPECT_NE(walker->getActionByTag(GLSPrite::kAnimationTag), nullptr) << "running for ever";
    EXPECT_FLOAT_EQ(car->getScaleFactorX(), 1);
    EXPECT_FLOAT_EQ(car->getScaleFactorY(), 1);
    EXPECT_EQ(car->getActionByTag(GLSPrite::kAnimationTag), nullptr);
}

TEST_F(CrossRoadTest, ThreeLaneRoadLaysOutLanesAndLines) {
    startGame(mixedStart());
    CR2RoadNode* road = roads()[1];
    std::map<int, int> barsAt;
    for (engine::Node* bar : road->getLineBatch()->getChildren()) ++barsAt[static_cast<int>(bar->getPositionY())];
    const std::map<int, int> expected{{200, 20}, {400, 20}, {600, 1}, {900, 1}};
    EXPECT_EQ(barsAt, expected);
    // The solid lines span the window.
    for (engine::Node* bar : road->getLineBatch()->getChildren()) {
        if (bar->getPositionY() == 600) {
            EXPECT_NEAR(bar->getBoundingBox().size.width, 1080, 0.01);
        }
    }
    EXPECT_FLOAT_EQ(road->getEndPosY(), roads()[2]->getPositionY());
    // The line under the first road belongs to the group.
    int groupLines = 0;
    for (engine::Node* child : group()->getChildren()) {
        if (child != group()->getRoadContainer() && child->getPositionY() == 960) ++groupLines;
    }
    EXPECT_EQ(groupLines, 1);
}

TEST_F(CrossRoadTest, RoadLeavingAtTheBottomIsReplacedOnTop) {
    startGame();
    clearTraffic();
    CR2RoadNode* first = roads()[0];
    const float top = group()->getLastRoad()->getEndPosY();
    std::vector<long> next;
    addRoad(next, {{}, {}, {.walker = true}}, lanesDraw(3));
    engine::random::script(next);
    // The first road's top one unit below the window.
    group()->setPositionY(-1661);
    stage.step();
    const std::vector<CR2RoadNode*> column = roads();
    ASSERT_EQ(column.size(), 5u);
    EXPECT_EQ(std::find(column.begin(), column.end(), first), column.end());
    EXPECT_EQ(column[4]->getLanes(), 3);
    EXPECT_FLOAT_EQ(column[4]->getPositionY(), top);
    EXPECT_EQ(occupants(column[4])[2]->getType(), CR2CarSprite::TYPE_WALKER);
    EXPECT_EQ(engine::random::scriptRemaining(), 0u);
    // One unit higher, the next road stays.
    group()->setPositionY(-1661 - 700 + 1);
    stage.step();
    EXPECT_EQ(roads()[0], column[0]);
}
