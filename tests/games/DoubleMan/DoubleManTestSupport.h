// Shared set-up of the two walkers tests: the game at menu position 10 on a 1080 x 1920 window (W = 1080,
// H = 1920) with the item draws scripted, and a player that keeps each walker under the next rice.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTest.h"
#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Random.h"
#include "scene/DoubleMan/DMItem.h"
#include "scene/DoubleMan/DMRoads.h"
#include "scene/DoubleMan/DMWalker.h"
#include "scene/DoubleMan/DoubleManGameLayer.h"
#include "scene/ScoreNode.h"

namespace dmtest {

using gametest::countEffects;
using gametest::effects;

inline constexpr int kPosition = 10;
inline constexpr int kGameType = 7;
inline constexpr float kW = 1080;
inline constexpr float kH = 1920;
inline constexpr float kS = kH / 3.5f;

// The set-up draws of one road's eight items (modulo 2: 0 rice, 1 poop).
inline constexpr long kSetUpRice = 0;
inline constexpr long kSetUpPoop = 1;
// A recycled item's draw (odd rice, even poop).
inline constexpr long kRecycleRice = 1;
inline constexpr long kRecyclePoop = 0;

inline std::vector<long> allRiceSetUp() { return std::vector<long>(2 * DMRoads::kItemCount, kSetUpRice); }

// Several fingers going down in one event.
inline void touchesDown(const std::vector<engine::TouchPoint>& points) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchTouches(engine::TouchPhase::Began, points);
}
inline void touchesUp(const std::vector<engine::TouchPoint>& points) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchTouches(engine::TouchPhase::Ended, points);
}

class DoubleManGame : public ::testing::Test {
protected:
    testkit::Stage stage{testkit::Stage::Options{.width = 1080, .height = 1920}};

    void SetUp() override { stage.launch(); }

    // The game at position 10, its draws scripted as the layer is built (the set-up's sixteen, left road
    // first, then those of later recycles); on stage after one frame.
    void start(const std::vector<long>& draws) {
        gametest::openGame<DoubleManGameLayer>(stage, kPosition, kGameType, draws);
    }
    // All rice, for ever.
    void startAllRice() {
        std::vector<long> draws = allRiceSetUp();
        draws.insert(draws.end(), 400, kRecycleRice);
        start(draws);
    }

    DoubleManGameLayer* layer() const { return DoubleManGameLayer::shareDoubleManGameLayer(); }
    DMRoads* road(int index) const { return index == 1 ? layer()->getLeftRoad() : layer()->getRightRoad(); }
    DMWalker* walker(int index) const { return road(index)->getWalker(); }
    int score() const { return layer()->getScoreNode()->getCurrentScore(); }

    // A tap in the middle of a road's half.
    void tapRoad(int index) { stage.tap(index == 1 ? kW / 4 : 3 * kW / 4, kH / 2); }
    // The first tap, on the right half: it only starts the game.
    void startRoads() { tapRoad(2); }

    static bool inRightLane(const DMItem* item) { return item->getPosition().x > kW / 4; }

    // The next item of the road that has not yet gone by the walker: the lowest one whose box top is not
    // below the walker's box bottom.
    DMItem* nextItem(int index) const {
        DMItem* next = nullptr;
        const float walkerBottom = walker(index)->getWorldBoundBox().getMinY();
        for (int i = 0; i < DMRoads::kItemCount; ++i) {
            DMItem* item = road(index)->getItem(i);
            if (item->getWorldBoundBox().getMaxY() < walkerBottom || item->getEated()) continue;
            if (!next || item->getWorldPosition().y < next->getWorldPosition().y) next = item;
        }
        return next;
    }

    // One frame of a player who keeps each walker in the lane of its next rice and out of its next poop.
    void playFrame() {
        for (int index : {1, 2}) {
            DMItem* next = nextItem(index);
            if (!next) continue;
            const bool wantRight = inRightLane(next) == (next->getItemType() == DMItem::ITEM_RICE);
            if (walker(index)->isRight() != wantRight) tapRoad(index);
        }
        stage.step(1);
    }
    // Plays until the score reaches `target`, at most `limit` frames.
    void playTo(int target, int limit = 3000) {
        for (int i = 0; i < limit && score() < target && !layer()->isGameOver(); ++i) playFrame();
    }
};

}  // namespace dmtest
