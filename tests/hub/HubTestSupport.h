// Support for the hub screens' tests: a launched stage driven to the screen under test, stand-in game
// layers, finding the shown layer and reading what reached the Java side.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameInfoManager.h"
#include "SceneManager.h"
#include "Stage.h"
#include "UserData.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "scene/MainLayer.h"

namespace hubtest {

constexpr int kMenuGameCount = 8;

// Stands in for a game that is not part of this test: remembers the position it was built for.
class StandInGame : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(StandInGame)
    int m_position = -1;
};

// Every menu game's type plays a stand-in that knows its position.
inline void registerStandInGames() {
    for (int position = 0; position < kMenuGameCount; ++position) {
        SceneManager::getInstance()->setGameLayer(
            GameInfoManager::getInstance()->getGameInfo(position).m_type, [position]() -> engine::Layer* {
                StandInGame* game = StandInGame::create();
                game->m_position = position;
                return game;
            });
    }
}

inline void markOpened(int positions) {
    for (int position = 0; position < positions; ++position) UserData::getInstance()->setGameSigned(position, true);
}

// The running scene's first layer of type T (the screen itself, not a dialog added on top).
template <class T>
T* shownScreen(const testkit::Stage& stage) {
    engine::Scene* scene = stage.scene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<T*>(scene->getChildren()[0]);
}

// The calls to the Java side as "method(arguments)", from call `from` on.
inline std::vector<std::string> javaMethods(const testkit::Stage& stage, std::size_t from = 0) {
    std::vector<std::string> out;
    const auto calls = stage.javaCalls();
    for (std::size_t i = from; i < calls.size(); ++i) {
        std::string text = calls[i].method + "(";
        for (std::size_t a = 0; a < calls[i].args.size(); ++a) text += (a ? "," : "") + calls[i].args[a];
        out.push_back(text + ")");
    }
    return out;
}

inline bool contains(const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& l : lines) {
        if (l == line) return true;
    }
    return false;
}

// A launched stage; `toMenu` runs the loading screen to its end.
class HubTest : public ::testing::Test {
protected:
    explicit HubTest(testkit::Stage::Options options = {}) : stage(options) {}

    void launch() {
        stage.launch();
        registerStandInGames();
        m_launched = true;
    }
    // Launches (unless done) and runs until the main menu shows, at most five seconds.
    MainLayer* toMenu() {
        if (!m_launched) launch();
        for (int frame = 0; frame < 300 && !shownScreen<MainLayer>(stage); ++frame) stage.step();
        return shownScreen<MainLayer>(stage);
    }
    void swipe(float fromX, float toX, float y) {
        stage.touchDown(0, fromX, y);
        stage.touchUp(0, toX, y);
    }
    float width() const { return engine::Director::getInstance()->getVisibleSize().width; }
    float height() const { return engine::Director::getInstance()->getVisibleSize().height; }

    testkit::Stage stage;
    bool m_launched = false;
};

}  // namespace hubtest
