// The colour ring game on the scene flow: the figure standing still until the first touch, good and wrong
// taps, running out of the own sector, the lap times, pausing, and whole games to the game-over screen.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "ColourRingTestSupport.h"
#include "UserData.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Scheduler.h"
#include "scene/GameOverLayer.h"
#include "scene/GuideNode.h"
#include "scene/PauseLayer.h"
#include "scene/ScoreNode.h"
#include "scene/VadidEvedu2/CN2CircleNode.h"

using cn2test::clockwiseTurnOutOf;
using cn2test::ColourRingTest;
using cn2test::inSector;
using cn2test::kAngularSpeed;
using cn2test::kCentreX;
using cn2test::kCentreY;
using cn2test::kFigureRadius;

namespace {

constexpr const char* kKick = "gl_kick.mp3";
constexpr const char* kTouchFail = "gl_touchfail.mp3";
constexpr const char* kDie = "gl_die.mp3";
constexpr int kAnimationTag = 10001;
constexpr int kMovementTag = 10002;
constexpr float kPi = std::numbers::pi_v<float>;
// Eight death frames at twelve a second, then the delay before the game-over screen.
constexpr double kDeathSeconds = 8.0 / 12.0;
constexpr double kGameOverDelay = 0.3;

float timeScale() { return engine::Director::getInstance()->getScheduler()->getTimeScale(); }

std::string frameName(const CN2RoleSprite* figure) {
    return figure->getSpriteFrame() ? figure->getSpriteFrame()->getName() : std::string();
}

// The prefix of the running and the death frames of a colour.
std::string runPrefix(int colour) { return colour == 5 ? "0_gl_run_" : "ni_" + std::to_string(colour) + "_"; }
std::string deathPrefix(int colour) {
    return colour == 5 ? "0_gl_dead_" : "aa_dead_" + std::to_string(colour) + "_";
}

// The turn between two angles the short way, counter-clockwise positive.
double turnBetween(float from, float to) {
    double d = static_cast<double>(to) - from;
    while (d > std::numbers::pi) d -= 2 * std::numbers::pi;
    while (d < -std::numbers::pi) d += 2 * std::numbers::pi;
    return d;
}

}  // namespace

TEST_F(ColourRingTest, TheFigureStandsAtTheTopInAColourOtherThanTheTopSectorsUntilTheFirstTouch) {
    for (int colour = 2; colour <= 5; ++colour) {
        SCOPED_TRACE(colour);
        VadidEvedu2GameLayer* layer = startGame(colour);
        ASSERT_NE(layer, nullptr);
        CN2RoleSprite* figure = role();
        EXPECT_EQ(figure->getCurRoleId(), colour);
        EXPECT_EQ(frameName(figure), runPrefix(colour) + "9.png");
        EXPECT_FLOAT_EQ(figure->getContentSize().height * figure->getScale(), 120);
        EXPECT_TRUE(GuideNode::s_showing);

        const float scaleAtStart = timeScale();
        stage.step(60);
        EXPECT_FLOAT_EQ(figure->getPositionX(), kCentreX);
        EXPECT_FLOAT_EQ(figure->getPositionY(), kCentreY + kFigureRadius);
        EXPECT_FLOAT_EQ(figure->getCurAngle(), kPi / 2);
        EXPECT_FALSE(figure->isRoleRunning());
        EXPECT_EQ(figure->getNumberOfRunningActions(), 0);
        EXPECT_GT(timeScale(), scaleAtStart);  // the speed-up runs while the figure stands

        // The ring: five sectors of twenty arcs around the centre.
        CN2CircleNode* ring = layer->getCircleNode();
        EXPECT_EQ(ring->getPosition(), engine::Vec2(kCentreX, kCentreY));
        EXPECT_EQ(ring->getChildrenCount(), 100u);
        EXPECT_NE(dynamic_cast<engine::DrawNode*>(ring->getChildren()[99]), nullptr);
    }
}

TEST_F(ColourRingTest, TheFirstTouchOnlyStartsTheRunClockwiseFromTheTop) {
    for (int colour = 2; colour <= 5; ++colour) {
        SCOPED_TRACE(colour);
        startGame(colour);
        const std::size_t soundsBefore = effects().size();
        tapScreen();
        EXPECT_FALSE(GuideNode::s_showing);
        EXPECT_EQ(game()->getGuideNode(), nullptr);
        EXPECT_EQ(score(), 0);
        EXPECT_EQ(effects().size(), soundsBefore);

        CN2RoleSprite* figure = role();
        EXPECT_TRUE(figure->isRoleRunning());
        EXPECT_TRUE(figure->isClockwise());
        EXPECT_FALSE(figure->isFlippedX());
        EXPECT_NE(figure->getActionByTag(kAnimationTag), nullptr);
        EXPECT_NE(figure->getActionByTag(kMovementTag), nullptr);
        stage.step(10);
        EXPECT_LT(figure->getCurAngle(), kPi / 2);
        EXPECT_NEAR(figure->getPosition().distance(engine::Vec2(kCentreX, kCentreY)), kFigureRadius, 0.01);
        // The feet point to the centre.
        EXPECT_NEAR(figure->getRotation(), 90 - figure->getCurAngle() * 180 / kPi, 0.01);
        EXPECT_EQ(frameName(figure).rfind(runPrefix(colour), 0), 0u) << frameName(figure);
        EXPECT_EQ(figure->getCurRoleId(), colour);
    }
}

TEST_F(ColourRingTest, ATapInsideTheOwnSectorScoresChangesTheColourAndTurnsTheFigureRound) {
    startGame(5);
    tapScreen();
    ASSERT_GE(stepUntil([] { return role()->isOnRightColor(); }, 120), 0);
    stage.step(5);
    CN2RoleSprite* figure = role();
    const float tappedAt = figure->getCurAngle();
    // The first new draw repeats the colour and is drawn again.
    engine::random::script({cn2test::colourDraw(5), cn2test::colourDraw(2)});
    tapScreen();
    EXPECT_EQ(engine::random::scriptRemaining(), 0u);
    EXPECT_EQ(score(), 1);
    EXPECT_EQ(game()->getNewScoreNode()->getLabel()->getString(), "1");
    EXPECT_EQ(effects().back(), kKick);
    EXPECT_EQ(effectCount(kTouchFail) + effectCount(kDie), 0);
    EXPECT_EQ(figure->getCurRoleId(), 2);
    EXPECT_FALSE(figure->isClockwise());
    EXPECT_TRUE(figure->isFlippedX());
    EXPECT_FLOAT_EQ(figure->getPreAngle(), tappedAt);

    // Counter-clockwise now, through the top sector into the new colour's, alive all the way.
    float last = figure->getCurAngle();
    for (int frame = 0; frame < 40; ++frame) {
        stage.step(1);
        EXPECT_GT(turnBetween(last, figure->getCurAngle()), 0);
        last = figure->getCurAngle();
    }
    EXPECT_EQ(frameName(figure).rfind(runPrefix(2), 0), 0u) << frameName(figure);
    EXPECT_EQ(effectCount(kDie), 0);
    EXPECT_TRUE(inSector(figure->getCurAngle(), 2));
    EXPECT_FALSE(gameOverSwitched());
}

TEST_F(ColourRingTest, ATapOutsideTheOwnSectorPlaysTheFailThenTheDeathAndEndsTheGame) {
    startGame(5);
    tapScreen();
    stage.step(5);  // in the top sector
    CN2RoleSprite* figure = role();
    ASSERT_FALSE(figure->isOnRightColor());
    tapScreen();
    EXPECT_EQ(effects(), (std::vector<std::string>{kTouchFail, kDie}));
    EXPECT_EQ(score(), 0);
    EXPECT_TRUE(game()->isGameStopped());

    const engine::Vec2 position = figure->getPosition();
    const float rotation = figure->getRotation();
    stage.step(3);
    tapScreen();  // no touch reaches the game any more
    EXPECT_EQ(effects().size(), 2u);
    EXPECT_EQ(figure->getPosition(), position);
    EXPECT_FLOAT_EQ(figure->getRotation(), rotation);
    EXPECT_EQ(frameName(figure).rfind(deathPrefix(5), 0), 0u) << frameName(figure);

    // The game-over screen comes 0.3 s after the death animation (the time scale has hardly risen yet).
    const int frames = stepUntil([this] { return gameOverSwitched(); }, 120) + 3;
    EXPECT_NEAR(frames, (kDeathSeconds + kGameOverDelay) * 60, 2);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 0);
    stage.step(1);
    EXPECT_NE(stage.find<GameOverLayer>(), nullptr);
}

TEST_F(ColourRingTest, RunningOutOfTheOwnSectorKillsOnTheFirstStepOutside) {
    // Clockwise from the top: the upper right sector ends after 0.65 s, the lower right after 1.08 s, the
    // lower left after 1.51 s, the upper left (across -pi) after 1.95 s.
    for (int colour : {5, 4, 3, 2}) {
        SCOPED_TRACE(colour);
        startGame(colour);
        const int diesBefore = effectCount(kDie);
        tapScreen();
        CN2RoleSprite* figure = role();
        bool entered = false;
        bool crossedMinusPi = false;
        int frames = 0;
        float before = figure->getCurAngle();
        while (frames < 200 && effectCount(kDie) == diesBefore) {
            stage.step(1);
            ++frames;
            const float after = figure->getCurAngle();
            const bool died = effectCount(kDie) > diesBefore;
            if (died) {
                EXPECT_TRUE(entered);
                EXPECT_TRUE(inSector(before, colour));
                EXPECT_FALSE(inSector(after, colour));
            } else if (entered) {
                ASSERT_TRUE(inSector(after, colour)) << "left the sector at frame " << frames << " alive";
            }
            entered = entered || inSector(after, colour);
            crossedMinusPi = crossedMinusPi || (before < 0 && after > 0 && before < -3);
            before = after;
        }
        EXPECT_NEAR(frames, clockwiseTurnOutOf(colour) / kAngularSpeed * 60, 1.5);
        EXPECT_EQ(crossedMinusPi, colour == 2);
        EXPECT_EQ(effectCount(kTouchFail), 0);
        EXPECT_EQ(effectCount(kKick), 0);

        const engine::Vec2 position = figure->getPosition();
        stage.step(10);
        EXPECT_EQ(figure->getPosition(), position);
        EXPECT_EQ(frameName(figure).rfind(deathPrefix(colour), 0), 0u) << frameName(figure);
        ASSERT_GE(stepUntil([this] { return gameOverSwitched(); }, 120), 0);
        stage.step(1);
    }
}

TEST_F(ColourRingTest, ALapTakesAbout2point16SecondsAtTheStartAnd1point66AtTheRaisedSpeed) {
    // The share of a lap run in 30 frames gives the lap time.
    auto measureLap = [this] {
        const float from = role()->getCurAngle();
        stage.step(30);
        return 0.5 * 2 * std::numbers::pi / -turnBetween(from, role()->getCurAngle());
    };
    startGame(2);
    tapScreen();
    EXPECT_NEAR(measureLap(), 2.1614, 0.01);

    startGame(2);
    stage.runFor(60.1f);  // the guide still shows: the speed-up has run its course meanwhile
    EXPECT_GE(timeScale(), 1.3f);
    EXPECT_LT(timeScale(), 1.3f + 0.0001f);
    EXPECT_EQ(role()->getCurAngle(), kPi / 2);
    tapScreen();
    EXPECT_NEAR(measureLap(), 1.6626, 0.005);
}

TEST_F(ColourRingTest, APauseHaltsTheFigureAndTheResumeGivesItsTouchesBack) {
    startGame(2);
    tapScreen();
    stage.step(20);
    CN2RoleSprite* figure = role();
    const engine::Vec2 position = figure->getPosition();
    GameLayerBase::pauseGame();
    ASSERT_NE(stage.find<PauseLayer>(), nullptr);
    stage.step(60);
    EXPECT_EQ(figure->getPosition(), position);
    EXPECT_TRUE(effects().empty());

    PauseLayer::resumeGame();
    stage.find<PauseLayer>()->removeFromParent();
    stage.step(5);
    EXPECT_NE(figure->getPosition(), position);
    ASSERT_FALSE(figure->isOnRightColor());
    tapScreen();
    EXPECT_EQ(effects(), (std::vector<std::string>{kTouchFail, kDie}));
}

TEST_F(ColourRingTest, AfterTheDeathAResumeGivesTheGameNeitherTouchesNorTheBackKey) {
    startGame(5);
    tapScreen();
    stage.step(5);
    tapScreen();  // a wrong tap
    ASSERT_EQ(effects().size(), 2u);
    CN2RoleSprite* figure = role();
    const engine::Vec2 position = figure->getPosition();

    GameLayerBase::pauseGame();
    stage.step(30);
    PauseLayer::resumeGame();
    stage.find<PauseLayer>()->removeFromParent();
    stage.step(1);
    tapScreen();
    stage.back();
    stage.step(1);
    EXPECT_EQ(effects().size(), 2u);
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(stage.find<PauseLayer>(), nullptr);
    EXPECT_EQ(figure->getPosition(), position);
    EXPECT_FALSE(figure->getActionByTag(kMovementTag));

    ASSERT_GE(stepUntil([this] { return gameOverSwitched(); }, 120), 0);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 0);
}

namespace {

// What a run leaves behind, for comparing two runs.
struct RunResult {
    int score = 0;
    int framesToDeath = 0;
    int colour = 0;
    bool clockwise = false;
    engine::Vec2 position;
    float rotation = 0;
    bool operator==(const RunResult&) const = default;
};

}  // namespace

class ColourRingGame : public ColourRingTest {
protected:
    // From the menu's start of the game through `goodTaps` good taps to the death and the switch to the
    // game-over screen, which is then on stage.
    RunResult play(int goodTaps) {
        RunResult result;
        startGame(5);
        tapScreen();
        int frames = 0;
        for (int tap = 0; tap < goodTaps; ++tap) {
            frames += stepUntil([] { return role()->isOnRightColor(); }, 240) + 2;
            goodTap();
        }
        const int dies = effectCount(kDie);
        frames += stepUntil([this, dies] { return effectCount(kDie) > dies; }, 300);
        result.score = score();
        result.framesToDeath = frames;
        result.colour = role()->getCurRoleId();
        result.clockwise = role()->isClockwise();
        result.position = role()->getPosition();
        result.rotation = role()->getRotation();
        EXPECT_GE(stepUntil([this] { return gameOverSwitched(); }, 120), 0);
        stage.step(1);
        return result;
    }
};

TEST_F(ColourRingGame, AWholeGameEndsOnTheGameOverScreenWithTheBestScoreAndTheStarsStored) {
    const RunResult run = play(10);
    EXPECT_EQ(run.score, 10);
    EXPECT_GT(run.framesToDeath, 10 * 30);  // every good tap waited for its sector
    EXPECT_EQ(effectCount(kKick), 10);
    EXPECT_EQ(effectCount(kTouchFail), 0);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 10);
    ASSERT_NE(stage.find<GameOverLayer>(), nullptr);
    // Thresholds 10, 20, 40, 80 and 160: one star.
    EXPECT_EQ(UserData::getInstance()->getMaxScore(cn2test::kPosition), 10);
    EXPECT_EQ(UserData::getInstance()->getStartNumber(cn2test::kPosition), 1);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

TEST_F(ColourRingGame, TheSameScriptedRunTwiceEndsTheSameWay) {
    const RunResult first = play(6);
    const RunResult second = play(6);
    EXPECT_EQ(first.score, 6);
    EXPECT_TRUE(first == second);
    EXPECT_EQ(first.framesToDeath, second.framesToDeath);
    EXPECT_EQ(first.position, second.position);
}
