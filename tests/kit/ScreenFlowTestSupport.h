// Support for the tests of the ready, pause and game-over screens: a launched stage whose main menu and games
// are stand-in layers, the end of a game as the games make it, and readers of what reached the phone side.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameInfoManager.h"
#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "UserData.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "platform/CommunitySdk.h"
#include "scene/BaseLayer.h"
#include "scene/GameLayerBase.h"

namespace kittest {

// Stands in for the main menu, which the hub screens build.
class StandInMenu : public BaseLayer {
public:
    ENGINE_CREATE_FUNC(StandInMenu)
};

// A game that only runs: it counts its frames while it is in the frame loop.
class StandInGame : public GameLayerBase {
public:
    ENGINE_CREATE_FUNC(StandInGame)
    bool init() override {
        GameLayerBase::init();
        addGameBackground();
        addScoreNode();
        scheduleUpdate();
        return true;
    }
    void update(float) override { ++frames; }
    int frames = 0;
};

class ScreenFlowTest : public ::testing::Test {
protected:
    explicit ScreenFlowTest(bool chinese = false) : stage(options(chinese)) {}

    static testkit::Stage::Options options(bool chinese) {
        testkit::Stage::Options o;
        o.chinese = chinese;
        return o;
    }

    void SetUp() override {
        stage.launch();
        SceneManager* flow = SceneManager::getInstance();
        flow->setSceneLayer(SCENE_MAIN, []() -> engine::Layer* { return StandInMenu::create(); });
        for (int type = 1; type <= 30; ++type) {
            flow->setGameLayer(type, []() -> engine::Layer* { return StandInGame::create(); });
        }
    }

    // Starts the game at a position as the main menu does, and lets its scene come on stage.
    void playGame(int position) {
        GlobalData::getInstance()->m_curPosition = position;
        SceneManager::getInstance()->gotoScene(SCENE_GAME, position);
        stage.step(1);
    }
    // A score game ends: the result is stored and the game-over screen comes on stage.
    void endWithScore(int position, int score) {
        playGame(position);
        GlobalData::getInstance()->m_lastScore = score;
        SceneManager::getInstance()->gotoScene(SCENE_GAME_OVER, 0);
        stage.step(1);
    }
    void endWithTime(int position, const std::string& time) {
        playGame(position);
        GlobalData::getInstance()->m_lastTime = time;
        SceneManager::getInstance()->gotoScene(SCENE_GAME_OVER, 0);
        stage.step(1);
    }

    // The arguments of every call of a Java method since the stage began, in order.
    std::vector<std::vector<std::string>> javaArgs(const std::string& method) const {
        std::vector<std::vector<std::string>> out;
        for (const auto& call : stage.javaCalls()) {
            if (call.method == method) out.push_back(call.args);
        }
        return out;
    }
    // The analytics codes sent since the stage began.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& args : javaArgs("event")) out.push_back(args.empty() ? "" : args[0]);
        return out;
    }
    std::size_t effectCount(const std::string& file) const {
        std::size_t n = 0;
        for (const auto& call : stage.audio()) {
            if (call.op == "playEffect" && call.file == file) ++n;
        }
        return n;
    }
    static std::vector<platform::CommunitySdk::Report> leaderboardReports() {
        return platform::CommunitySdk::getInstance().reports();
    }

    testkit::Stage stage;
};

}  // namespace kittest
