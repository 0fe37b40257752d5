// Support for the colour ring game's tests: a launched stage with the figure animations built, the game
// started at its menu position with its random draws scripted, and readers of the figure and the sounds.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "AnimManager.h"
#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "engine/Random.h"
#include "scene/ScoreNode.h"
#include "scene/VadidEvedu2/CN2RoleSprite.h"
#include "scene/VadidEvedu2/VadidEvedu2GameLayer.h"

namespace cn2test {

constexpr int kPosition = 7;
// In a window of 1080 x 1920 the design is 1080 x 1920 too.
constexpr float kCentreX = 540;
constexpr float kCentreY = 960;
constexpr float kFigureRadius = 430;
// Radians per second of scheduler time along the figure's circle.
constexpr double kAngularSpeed = 1250.0 / 430.0;
constexpr double kTwoPi = 2 * std::numbers::pi;

// The draw that makes rand() % 4 + 2 the colour 2 to 5, and the one that makes rand() % 5 + 1 the colour 1 to 5.
inline long firstColourDraw(int colour) { return colour - 2; }
inline long colourDraw(int colour) { return colour - 1; }

inline bool inSector(float angle, int colour) {
    return CN2RoleSprite::isAngleInColorAngles(angle, CN2RoleSprite::getColorAngles(colour));
}

// The clockwise turn from the top of the ring to where the sector of the colour ends on that way round.
inline double clockwiseTurnOutOf(int colour) {
    const double exit = CN2RoleSprite::getColorAngles(colour).start;
    return std::fmod(std::numbers::pi / 2 - exit + 2 * kTwoPi, kTwoPi);
}

class ColourRingTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage.launch();
        // The loading screen's work.
        AnimManager::getInstance()->load();
    }

    // Starts the game as the main menu does, its first colour scripted, and lets its first frame pass.
    // The game's draw is the last of the scene change; the scene flow's own draws before it (the tune, the
    // banner once a run) take the same value, however many there are.
    VadidEvedu2GameLayer* startGame(int firstColour) {
        const long draw = firstColourDraw(firstColour);
        engine::random::script({draw, draw, draw, draw});
        GlobalData::getInstance()->m_curPosition = kPosition;
        SceneManager::getInstance()->gotoScene(SCENE_GAME, kPosition);
        EXPECT_LT(engine::random::scriptRemaining(), 4u);
        engine::random::clearScript();
        stage.step(1);
        return VadidEvedu2GameLayer::shareVadidEvedu2GameLayer();
    }
    static VadidEvedu2GameLayer* game() { return VadidEvedu2GameLayer::shareVadidEvedu2GameLayer(); }
    static CN2RoleSprite* role() { return game()->getRoleSprite(); }
    int score() const { return game()->getNewScoreNode()->getCurrentScore(); }
    // Well away from the pause button.
    void tapScreen() { stage.tap(kCentreX, kCentreY - 300); }

    // Steps until the condition holds: the frames it took, or -1 when it did not within `maxFrames`.
    template <class Condition>
    int stepUntil(Condition condition, int maxFrames) {
        for (int frames = 0; frames <= maxFrames; ++frames) {
            if (condition()) return frames;
            stage.step(1);
        }
        return -1;
    }

    // Waits for the figure to be inside its own sector, two frames deeper, and taps with the next colour
    // (the following one round the ring) scripted.
    void goodTap() {
        ASSERT_GE(stepUntil([] { return role()->isOnRightColor(); }, 240), 0);
        stage.step(2);
        ASSERT_TRUE(role()->isOnRightColor());
        engine::random::script({colourDraw(role()->getCurRoleId() % CN2RoleSprite::kColourCount + 1)});
        tapScreen();
    }

    // The effect files played since the stage began, in order.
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
    bool gameOverSwitched() const { return SceneManager::getInstance()->getSceneType() == SCENE_GAME_OVER; }

    testkit::Stage stage;
};

}  // namespace cn2test
