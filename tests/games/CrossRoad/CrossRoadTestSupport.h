// Shared set-up of the road-crossing game tests: the game started on the headless stage with scripted
// draws for its roads and occupants, and readers of the roads, the sounds and the reminder texts.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "AnimManager.h"
#include "GameTest.h"
#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "helper/PlatformUtil.h"
#include "scene/CrossRoad/CR2CarSprite.h"
#include "scene/CrossRoad/CR2RoadGroup.h"
#include "scene/CrossRoad/CR2RoadNode.h"
#include "scene/CrossRoad/CR2RoleSprite.h"
#include "scene/CrossRoad/CrossRoadGameLayer.h"
#include "scene/GameOverLayer.h"
#include "scene/ScoreNode.h"

namespace crossroadtest {

// The menu position of the road-crossing game.
inline constexpr int kPosition = 2;

// The scripted value that makes the engine's uniform draw come out as r (exact for binary fractions).
inline long unit(double r) { return static_cast<long>(r * 2147483648.0); }
// The largest draw: the uniform number rounds to exactly 1.
inline constexpr long kUnitOne = 2147483647;
// The largest draw below it that stays below 1: 1 - 2^-24.
inline constexpr long kJustBelowOne = 2147483520;

// One lane's occupant as the draws make it: height and speed as fractions of their ranges.
struct Lane {
    bool walker = false;
    double height = 0;  // a car's: 70 + 80 height units tall
    double speed = 0;   // 270 + 450 speed units a second
    bool rightToLeft = false;
};

inline void addLane(std::vector<long>& draws, const Lane& lane) {
    draws.push_back(lane.walker ? 0 : 1);  // rand() % 20 == 0 makes a walker
    if (!lane.walker) draws.push_back(unit(lane.height));
    draws.push_back(unit(lane.speed));
    draws.push_back(lane.rightToLeft ? 1 : 0);  // odd: from right to left
}

// The draw that gives a road of that many lanes.
inline long lanesDraw(int lanes) {
    switch (lanes) {
        case 2: return unit(0.25);
        case 3: return unit(0.5);
        case 4: return unit(0.75);
        default: return kUnitOne;
    }
}

// The draws of a later road: its lane count, then its occupants in lane order.
inline void addRoad(std::vector<long>& draws, const std::vector<Lane>& lanes, long lanesDrawn) {
    draws.push_back(lanesDrawn);
    for (const Lane& lane : lanes) addLane(draws, lane);
}

// The start of a game: the tune, then five roads of two lanes of slow short cars crossing from the left,
// all of them at the window's left edge when the game begins.
inline std::vector<long> quietStart() {
    std::vector<long> draws{0};
    addLane(draws, {});
    addLane(draws, {});
    for (int road = 1; road < CR2RoadGroup::kRoadCount; ++road) addRoad(draws, {{}, {}}, lanesDraw(2));
    return draws;
}

// A walker in the first lane of the first road, a car in its second; the other roads as the quiet start.
inline std::vector<long> walkerThenCar() {
    std::vector<long> draws{0};
    addLane(draws, {.walker = true});
    addLane(draws, {});
    for (int road = 1; road < CR2RoadGroup::kRoadCount; ++road) addRoad(draws, {{}, {}}, lanesDraw(2));
    return draws;
}

// The player's hit box: 0.4 of its drawn width x 30, with its anchor at (540, 810), a fifth of the way up.
inline const engine::Vec2 kOnPlayer(540, 820);

class CrossRoadTest : public ::testing::Test {
protected:
    explicit CrossRoadTest(testkit::Stage::Options options = {}) : stage(options) {}

    void SetUp() override {
        stage.launch();
        // The loading screen's work: every figure animation, from placeholder frames here.
        AnimManager::getInstance()->load();
        // The first game of the process also draws the banner's ad network; drawn here, every game start
        // takes only its tune's draw before the game's own.
        PlatformUtil::getInstance()->readyShowBanner();
    }
    void TearDown() override { engine::random::clearScript(); }

    // Opens the road-crossing game with these draws first, and runs its first frame.
    CrossRoadGameLayer* startGame(std::vector<long> draws = quietStart(), long seed = 1) {
        CR2CarSprite::setLastType(CR2CarSprite::kNoType);
        engine::random::seed(seed);
        engine::random::script(std::move(draws));
        GlobalData::getInstance()->m_curPosition = kPosition;
        const std::size_t scripted = engine::random::scriptRemaining();
        const std::size_t drawn = engine::random::drawCount();
        SceneManager::getInstance()->gotoScene(SCENE_GAME, kPosition);
        stage.step();
        EXPECT_EQ(engine::random::drawCount() - drawn, scripted) << "the start takes exactly the scripted draws";
        return CrossRoadGameLayer::shareCrossRoadGameLayer();
    }

    CrossRoadGameLayer* layer() const { return CrossRoadGameLayer::shareCrossRoadGameLayer(); }
    CR2RoadGroup* group() const { return layer()->getRoadGroup(); }
    CR2RoleSprite* player() const { return layer()->getRoleSprite(); }
    int score() const { return layer()->getNewScoreNode()->getCurrentScore(); }
    float timeScale() const { return engine::Director::getInstance()->getScheduler()->getTimeScale(); }
    bool onGameOverScreen() const { return stage.find<GameOverLayer>() != nullptr; }

    std::vector<CR2RoadNode*> roads() const {
        std::vector<CR2RoadNode*> found;
        for (engine::Node* node : group()->getRoadContainer()->getChildren()) {
            found.push_back(static_cast<CR2RoadNode*>(node));
        }
        return found;
    }
    static std::vector<CR2CarSprite*> occupants(const CR2RoadNode* road) {
        std::vector<CR2CarSprite*> found;
        for (engine::Node* node : road->getCarContainer()->getChildren()) {
            found.push_back(static_cast<CR2CarSprite*>(node));
        }
        return found;
    }
    // Empties every lane, so that nothing meets the figures.
    void clearTraffic() {
        for (CR2RoadNode* road : roads()) road->getCarContainer()->removeAllChildren();
    }
    // Stops the occupant and puts its centre at a point of the window.
    static void placeAt(CR2CarSprite* occupant, const engine::Vec2& world) {
        occupant->stopAllActions();
        occupant->setPosition(occupant->getParent()->convertToNodeSpace(world));
    }

    // Runs for a third of a second, then the first road's first car is put on the player; the frame after,
    // the game has stopped.
    void crashIntoACar() {
        holdDown();
        stage.step(20);
        placeAt(occupants(roads()[0])[0], kOnPlayer);
        stage.step();
        ASSERT_TRUE(layer()->isStopped());
    }

    void holdDown() { stage.touchDown(0, 540, 300); }
    void letGo() { stage.touchUp(0, 540, 300); }

    template <class Predicate>
    int stepUntil(Predicate done, int limit) {
        return gametest::stepUntil(stage, done, limit);
    }

    // The effects played, by file, in order.
    std::vector<std::string> effects() const {
        std::vector<std::string> played;
        for (const auto& call : stage.audio()) {
            if (call.op == "playEffect") played.push_back(call.file);
        }
        return played;
    }
    std::size_t effects(const std::string& file) const {
        std::size_t count = 0;
        for (const std::string& played : effects()) count += played == file ? 1 : 0;
        return count;
    }
    // The labels on the running scene showing that text.
    int labelsShowing(const std::string& text) const {
        int found = 0;
        countLabels(stage.scene(), text, found);
        return found;
    }

    testkit::Stage stage;

private:
    static void countLabels(engine::Node* node, const std::string& text, int& found) {
        if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getString() == text) ++found;
        for (engine::Node* child : node->getChildren()) countLabels(child, text, found);
    }
};

}  // namespace crossroadtest
