// Shared set-up of the orbit hero tests: the game at menu position 14 on a 1080 x 1920 window (W = 1080,
// H = 1920, so the orbit centre is (510, 960)), random draws scripted after the scene is up.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "engine/Random.h"
#include "scene/OrbitHero/OHCircleBy.h"
#include "scene/OrbitHero/OHItem.h"
#include "scene/OrbitHero/OHRunner.h"
#include "scene/OrbitHero/OrbitHeroGameLayer.h"
#include "scene/ScoreNode.h"

namespace orbittest {

using gametest::effects;

inline constexpr int kPosition = 14;
inline constexpr float kW = 1080;
inline constexpr float kH = 1920;
inline const engine::Vec2 kCentre{kW / 2 - 30, kH / 2};

// The draw that makes the engine's uniform number u (lrand48() / 2^31).
inline long uniformDraw(double u) {
    constexpr double kScale = 2147483648.0;
    const auto value = static_cast<long>(std::lround(u * kScale));
    return value > 2147483647L ? 2147483647L : value;
}
// The draw that makes a spawn interval of t seconds (t = 1 + 1.5 u).
inline long intervalDraw(double t) { return uniformDraw((t - 1) / 1.5); }
// Odd draws give good items, even ones bad items.
inline constexpr long kGoodDraw = 1;
inline constexpr long kBadDraw = 0;

inline int countEffect(const testkit::Stage& stage, const std::string& file) {
    int n = 0;
    for (const std::string& played : effects(stage)) n += played == file;
    return n;
}

class OrbitHeroGame : public ::testing::Test {
protected:
    testkit::Stage stage{testkit::Stage::Options{.width = 1080, .height = 1920}};

    void SetUp() override { stage.launch(); }

    // The game on stage after one frame, its guide showing.
    void open() {
        GlobalData::getInstance()->m_curPosition = kPosition;
        SceneManager::getInstance()->gotoScene(SCENE_GAME, kPosition);
        stage.step(1);
        ASSERT_NE(layer(), nullptr);
    }
    // The game on stage with its draws scripted, started by the first touch.
    void openAndStart(std::vector<long> draws) {
        open();
        engine::random::script(std::move(draws));
        tap();
    }

    void tap() { stage.tap(kW / 2, kH / 4); }

    OrbitHeroGameLayer* layer() const { return OrbitHeroGameLayer::shareOrbitHeroGameLayer(); }
    OHRunner* runner() const { return layer()->getRunner(); }
    int score() const { return layer()->getScoreNode()->getCurrentScore(); }
    float lapStartRadius() const { return runner()->getSpiral()->getStartRadius(); }
    float runnerRadius() const { return runner()->getPosition().distance(kCentre); }

    std::vector<OHItem*> items() const {
        std::vector<OHItem*> found;
        for (engine::Node* child : layer()->getItemContainer()->getChildren()) {
            if (auto* item = dynamic_cast<OHItem*>(child)) found.push_back(item);
        }
        return found;
    }

    // An item that stays where it is put (it never starts its spiral), for the collision check to find.
    OHItem* placeItem(OHItem::Type type, engine::Vec2 position) {
        OHItem* item = OHItem::create(type);
        item->setPosition(position);
        layer()->getItemContainer()->addChild(item);
        return item;
    }

    // Steps until the condition holds, at most `limit` frames; the frames taken, or -1.
    int stepUntil(const std::function<bool()>& condition, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            stage.step(1);
            if (condition()) return frame;
        }
        return -1;
    }
};

}  // namespace orbittest
