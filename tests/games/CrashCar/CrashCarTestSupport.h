// Shared set-up of the crash car tests: the game at menu position 16 on a 1080 x 1920 window (W = 1080,
// H = 1920) with its lane draws scripted, and ways to run it to a level.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimManager.h"
#include "GameTest.h"
#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "helper/PlatformUtil.h"
#include "scene/CrashCar/CCCarSprite.h"
#include "scene/CrashCar/CrashCarGameLayer.h"
#include "scene/CrashCar/TrackAction.h"
#include "scene/ScoreNode.h"

namespace crashtest {

using gametest::effects;

inline constexpr int kPosition = 16;
inline constexpr float kW = 1080;
inline constexpr float kH = 1920;
inline constexpr float kInner = 352;
inline constexpr float kOuter = 470;

// The lane draws of levels 1 to 5 (convoy: one each), 7 to 11 (pair and single: two each) and 13 to 17
// (spread: three each); levels 0, 6, 12 ... draw nothing.
inline constexpr int kConvoyDraws = 5;
inline constexpr int kPairDraws = 10;

inline std::vector<long> evens(int n) { return std::vector<long>(static_cast<std::size_t>(n), 0L); }

inline std::vector<long> join(std::vector<long> a, const std::vector<long>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline float timeScale() { return engine::Director::getInstance()->getScheduler()->getTimeScale(); }

class CrashCarGame : public ::testing::Test {
protected:
    testkit::Stage stage{testkit::Stage::Options{.width = 1080, .height = 1920}};

    void SetUp() override {
        stage.launch();
        // The loading screen's work: every figure animation, from placeholder frames here.
        AnimManager::getInstance()->load();
        // The first game of a process also draws for the banner; drawn here, a game start takes only its
        // tune's draw before the game's own.
        PlatformUtil::getInstance()->readyShowBanner();
    }
    void TearDown() override { engine::random::clearScript(); }

    // Opens the game with the tune's draw and then `draws` for the lane wishes, and runs its first frame.
    void open(const std::vector<long>& draws = evens(400)) {
        engine::random::script(join({0L}, draws));
        GlobalData::getInstance()->m_curPosition = kPosition;
        SceneManager::getInstance()->gotoScene(SCENE_GAME, kPosition);
        stage.step(1);
        ASSERT_NE(game(), nullptr);
    }
    // Opens the game and gives the first touch, which starts it.
    void start(const std::vector<long>& draws = evens(400)) {
        open(draws);
        tap();
    }

public:
    void tap() { stage.tap(kW / 2, kH / 4); }

    static CrashCarGameLayer* game() { return CrashCarGameLayer::shareCrashCarGameLayer(); }
    static CCCarSprite* player() { return game()->getPlayerCar(); }
    static CCCarSprite* enemy(int i) { return game()->getEnemyCar(i); }
    static int score() { return game()->getScoreNode()->getCurrentScore(); }
    static float laneOf(CCCarSprite* car) { return car->getPosition().distance(engine::Vec2(kW / 2, kH / 2)); }

    // Steps until the level counter reaches `level` (false when the game ended or `limit` frames passed).
    bool runToLevel(int level, int limit = 20000) {
        for (int i = 0; i < limit && game()->getLevel() < level; ++i) {
            if (game()->isGameOver()) return false;
            stage.step(1);
        }
        return game()->getLevel() >= level;
    }
};

}  // namespace crashtest
