// The fight game on a launched stage: started from the scene flow at its menu position with the random draws
// scripted, with readers of its lanes and sounds and swipes in design coordinates.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "scene/Kungfu/KFEnemySprite.h"
#include "scene/Kungfu/KFPlayerSprite.h"
#include "scene/Kungfu/KungfuGameLayer.h"
#include "scene/ScoreNode.h"

namespace kungfutest {

constexpr int kKungfuPosition = 3;
// Draws of the enemy timer: a first draw with (r & 7) == 0 brings nothing; otherwise the second picks the arm.
constexpr long kNoEnemy = 0;
constexpr long kEnemy = 1;
// A spot away from the pause button, from which swipes start.
const engine::Vec2 kSwipeOrigin{540, 300};

inline std::vector<long> noEnemies(int ticks) { return std::vector<long>(static_cast<std::size_t>(ticks), kNoEnemy); }

inline std::vector<long> concat(std::initializer_list<std::vector<long>> parts) {
    std::vector<long> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

class KungfuTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage.launch();
        // Draws beyond a script come from a known generator.
        engine::random::seed(1);
    }

    // Starts the game as the main menu does. The scene flow draws for itself (the tune, the banner) while
    // the game is built; the game's own draws, scripted here, begin with its enemy timer.
    KungfuGameLayer* start(const std::vector<long>& timerDraws) {
        GlobalData::getInstance()->m_curPosition = kKungfuPosition;
        SceneManager::getInstance()->gotoScene(SCENE_GAME, kKungfuPosition);
        if (!timerDraws.empty()) engine::random::script(timerDraws);
        stage.step(1);
        return KungfuGameLayer::shareKungfuGameLayer();
    }

    static KungfuGameLayer* game() { return KungfuGameLayer::shareKungfuGameLayer(); }
    static KFPlayerSprite* player() { return game()->getPlayerSprite(); }
    static int score() { return game()->getScoreNode()->getCurrentScore(); }
    static float cell() { return KungfuGameLayer::cellSize(); }
    static engine::Vec2 centre() { return KungfuGameLayer::centre(); }

    // The enemies walking on an arm, earliest first.
    static std::vector<KFEnemySprite*> walking(int direction) {
        std::vector<KFEnemySprite*> out;
        for (engine::Node* child : game()->getLaneNode(direction)->getChildren()) {
            if (auto* enemy = dynamic_cast<KFEnemySprite*>(child)) out.push_back(enemy);
        }
        return out;
    }
    static std::size_t walkingCount() {
        std::size_t n = 0;
        for (int d = 0; d < 4; ++d) n += walking(d).size();
        return n;
    }
    // Knocked-away enemies fly as children of the content node.
    static std::vector<KFEnemySprite*> flying() {
        std::vector<KFEnemySprite*> out;
        for (engine::Node* child : game()->getContentNode()->getChildren()) {
            if (auto* enemy = dynamic_cast<KFEnemySprite*>(child)) out.push_back(enemy);
        }
        return out;
    }
    // The punch effects showing (plain sprites beside the figures).
    static int effectSprites() {
        int n = 0;
        for (engine::Node* child : game()->getContentNode()->getChildren()) {
            if (!dynamic_cast<KFRoleSprite*>(child) && dynamic_cast<engine::Sprite*>(child)) ++n;
        }
        return n;
    }

    // Steps until the condition holds; false when it never did within the frames.
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            stage.step(1);
        }
        return done();
    }

    void swipe(const engine::Vec2& movement) {
        stage.touchDown(0, kSwipeOrigin.x, kSwipeOrigin.y);
        stage.touchMove(0, kSwipeOrigin.x + movement.x, kSwipeOrigin.y + movement.y);
        stage.touchUp(0, kSwipeOrigin.x + movement.x, kSwipeOrigin.y + movement.y);
    }

    // The sound effects played since the stage began, in order.
    std::vector<std::string> effects() const {
        std::vector<std::string> out;
        for (const auto& call : stage.audio()) {
            if (call.op == "playEffect") out.push_back(call.file);
        }
        return out;
    }
    int effectCount(const std::string& file) const {
        int n = 0;
        for (const std::string& played : effects()) n += played == file ? 1 : 0;
        return n;
    }

    testkit::Stage stage;
};

}  // namespace kungfutest
