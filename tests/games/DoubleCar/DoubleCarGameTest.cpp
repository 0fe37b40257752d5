// The double car game on a 1080 x 1920 window: placement from the random draws, lane changes by half, the
// enemy's lane wishes, pass scoring on the left board only, the crash that ends the game, a whole game to the
// game-over screen and the same scripted game played twice.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "AnimManager.h"
#include "GameTest.h"
#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "UserData.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "helper/PlatformUtil.h"
#include "scene/CrashCar/CCCarSprite.h"
#include "scene/CrashCar/TrackAction.h"
#include "scene/DoubleCar/DCGameBase.h"
#include "scene/DoubleCar/DoubleCarGameLayer.h"
#include "scene/GameOverLayer.h"
#include "scene/GuideNode.h"
#include "scene/ScoreNode.h"

namespace {

constexpr int kPosition = 13;
constexpr float kW = 1080;
constexpr float kH = 1920;
// Board lengths per ring-picture unit at W = 1080.
constexpr float kK = kW / 2 * 0.95f / 1064;
constexpr float kOuter = 474 * kK;
constexpr float kInner = 356 * kK;
// A base angle of a quarter turn: the runners meet at the top and the bottom of the ring.
constexpr long kTopStart = 1L << 29;
// A draw of lrand48() that the engine's uniform number turns into u.
long drawFor(double u) { return static_cast<long>(u * 2147483648.0); }

std::vector<long> evens(int n) { return std::vector<long>(static_cast<std::size_t>(n), 0L); }

std::vector<std::string> effects(const testkit::Stage& stage) {
    std::vector<std::string> out;
    for (const auto& call : stage.audio()) {
        if (call.op == "playEffect") out.push_back(call.file);
    }
    return out;
}

float timeScale() { return engine::Director::getInstance()->getScheduler()->getTimeScale(); }

struct Outcome {
    int score = 0;
    int frames = 0;
    int fallCount = 0;
    engine::Vec2 players[2];
    engine::Vec2 enemies[2];
    float timeScale = 0;

    bool operator==(const Outcome& o) const {
        return score == o.score && frames == o.frames && fallCount == o.fallCount && players[0] == o.players[0] &&
               players[1] == o.players[1] && enemies[0] == o.enemies[0] && enemies[1] == o.enemies[1] &&
               timeScale == o.timeScale;
    }
};

}  // namespace

class DoubleCarGame : public ::testing::Test {
protected:
    testkit::Stage stage{testkit::Stage::Options{.width = 1080, .height = 1920}};

    void SetUp() override {
        stage.launch();
        AnimManager::getInstance()->load();
        // The first game of a process also draws for the banner; drawn here, so a game start takes only its
        // tune's draw before the game's own.
        PlatformUtil::getInstance()->readyShowBanner();
    }
    void TearDown() override { engine::random::clearScript(); }

    // Opens the game with the tune's draw, the two boards' base angles and then `wishes` for the enemies.
    void open(long board0 = 0, long board1 = 0, const std::vector<long>& wishes = evens(400)) {
        std::vector<long> script{0L, board0, board1};
        script.insert(script.end(), wishes.begin(), wishes.end());
        engine::random::script(script);
        GlobalData::getInstance()->m_curPosition = kPosition;
        SceneManager::getInstance()->gotoScene(SCENE_GAME, kPosition);
        stage.step(1);
        ASSERT_NE(game(), nullptr);
    }
    void start(long board0 = 0, long board1 = 0, const std::vector<long>& wishes = evens(400)) {
        open(board0, board1, wishes);
        stage.tap(kW / 4, kH / 2);
    }

    // One event of touches beginning with a finger at each x, then all lifted.
    void fingers(const std::vector<float>& xs) {
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        std::vector<int> ids;
        std::vector<float> px, py;
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const engine::Vec2 p = view->designToPixel(engine::Vec2(xs[i], kH / 2));
            ids.push_back(static_cast<int>(i) + 1);
            px.push_back(p.x);
            py.push_back(p.y);
        }
        view->handleTouchesBegin(ids, px, py);
        view->handleTouchesEnd(ids, px, py);
    }

    static DoubleCarGameLayer* game() { return DoubleCarGameLayer::shareDoubleCarGameLayer(); }
    static DCGameBase* board(int i) { return game()->getBoard(i); }
    static CCCarSprite* player(int i) { return board(i)->getPlayerCar(); }
    static CCCarSprite* enemy(int i) { return board(i)->getEnemyCar(); }
    static int score() { return game()->getScoreNode()->getCurrentScore(); }
    static float laneOf(CCCarSprite* car) { return car->getPosition().distance(engine::Vec2(kW / 4, 0)); }

    int runToCrash(int limit = 3000) {
        int frames = 0;
        while (!game()->isGameOver() && frames < limit) {
            stage.step(1);
            ++frames;
        }
        return frames;
    }

    // Both runners dodge to the inner lane, pass three times (scoring on the left board), then the left one
    // comes back out and crashes.
    Outcome play() {
        start(kTopStart, kTopStart);
        stage.step(30);
        fingers({kW / 4, 3 * kW / 4});
        stage.step(400);
        fingers({kW / 4});
        Outcome outcome;
        outcome.frames = runToCrash();
        outcome.score = score();
        for (int i = 0; i < 2; ++i) {
            outcome.players[i] = player(i)->getPosition();
            outcome.enemies[i] = enemy(i)->getPosition();
        }
        stage.step(40);
        outcome.fallCount = game()->getFallCount();
        outcome.timeScale = timeScale();
        return outcome;
    }
};

TEST_F(DoubleCarGame, TheBoardsSitSideBySideWithTheRunnersBackToBackFromTheDrawnAngle) {
    open(drawFor(0.25), drawFor(0.5));
    EXPECT_EQ(board(0)->getPosition(), engine::Vec2(0, kH / 2));
    EXPECT_EQ(board(1)->getPosition(), engine::Vec2(kW / 2, kH / 2));
    const CarInfo info = DCGameBase::trackInfo();
    EXPECT_FLOAT_EQ(info.m_innerRadius, kInner);
    EXPECT_FLOAT_EQ(info.m_outerRadius, kOuter);
    EXPECT_FLOAT_EQ(info.m_size, 120 * kK);
    EXPECT_FLOAT_EQ(info.m_speed, 700 * kK);

    const float bases[2] = {std::numbers::pi_v<float> / 2, std::numbers::pi_v<float>};
    for (int i = 0; i < 2; ++i) {
        const float a = bases[i];
        const float off = 60 / kOuter;
        const engine::Vec2 c(kW / 4, 0);
        const engine::Vec2 p = player(i)->getPosition();
        const engine::Vec2 e = enemy(i)->getPosition();
        EXPECT_NEAR(p.x, c.x + kOuter * std::cos(a - off), 1e-3) << i;
        EXPECT_NEAR(p.y, c.y + kOuter * std::sin(a - off), 1e-3) << i;
        EXPECT_NEAR(e.x, c.x + kOuter * std::cos(a + off), 1e-3) << i;
        EXPECT_NEAR(e.y, c.y + kOuter * std::sin(a + off), 1e-3) << i;
        const float deg = -(a - off) * 180 / std::numbers::pi_v<float>;
        EXPECT_NEAR(player(i)->getRotation(), deg + 90, 1e-3);
        EXPECT_NEAR(enemy(i)->getRotation(), -(a + off) * 180 / std::numbers::pi_v<float> - 90, 1e-3);
        EXPECT_EQ(enemy(i)->getTag(), DCGameBase::kEnemyTag);
        EXPECT_TRUE(enemy(i)->isFlippedY());
    }
    // Still until the first touch.
    stage.step(30);
    EXPECT_NEAR(laneOf(player(0)), kOuter, 1e-3);
    EXPECT_FALSE(game()->isStarted());
}

TEST_F(DoubleCarGame, TheFirstTouchOnlyStartsTheGameAndTheSpeedUp) {
    open();
    EXPECT_TRUE(GuideNode::s_showing);
    stage.tap(kW / 4, kH / 2);
    EXPECT_FALSE(GuideNode::s_showing);
    EXPECT_TRUE(game()->isStarted());
    stage.step(10);
    EXPECT_NEAR(laneOf(player(0)), kOuter, 1e-2);
    EXPECT_NEAR(laneOf(player(1)), kOuter, 1e-2);
    EXPECT_TRUE(effects(stage).empty());
    EXPECT_GT(timeScale(), 1.0f);
    EXPECT_NEAR(timeScale(), 1 + 10.0f / (90 * 60), 1e-5);
}

TEST_F(DoubleCarGame, EachHalfSteersItsOwnBoardAndTheMiddleBelongsToTheRight) {
    start();
    stage.step(5);
    struct Case {
        std::vector<float> xs;
        bool left;
        bool right;
    };
    const Case cases[] = {
        {{kW / 4}, true, false},
        {{kW / 2}, false, true},
        {{kW / 4, 3 * kW / 4}, true, true},
    };
    for (const Case& c : cases) {
        const CCCarSprite::TrackType before[2] = {player(0)->getTrackType(), player(1)->getTrackType()};
        const float lanes[2] = {laneOf(player(0)), laneOf(player(1))};
        fingers(c.xs);
        stage.step(2);
        const bool expected[2] = {c.left, c.right};
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(player(i)->getTrackType() != before[i], expected[i]) << i;
            EXPECT_EQ(std::abs(laneOf(player(i)) - lanes[i]) > 1, expected[i]) << i;
        }
    }
    EXPECT_EQ(effects(stage), (std::vector<std::string>{"gl_kick.mp3", "gl_kick.mp3", "gl_kick.mp3"}));
}

TEST_F(DoubleCarGame, TwoFingersInOneHalfChangeTheLaneOnceButFlipTheBookkeepingTwice) {
    start();
    stage.step(5);
    fingers({kW / 8, kW / 3});
    // The player's change takes one frame at W = 1080.
    stage.step(1);
    EXPECT_NEAR(laneOf(player(0)), kInner, 0.5f);
    EXPECT_EQ(player(0)->getTrackType(), CCCarSprite::TRACK_START_LANE);
    EXPECT_EQ(player(0)->getPreTrackType(), CCCarSprite::TRACK_OTHER_LANE);
    stage.step(5);
    EXPECT_NEAR(laneOf(player(0)), kInner, 0.5f);
    EXPECT_EQ(effects(stage), (std::vector<std::string>{"gl_kick.mp3"}));
}

TEST_F(DoubleCarGame, AnOddDrawSendsTheEnemyToTheOtherLaneOverFiveFrames) {
    // The two enemies' first entries draw on the first frame: left odd, right even.
    std::vector<long> wishes{1, 0};
    const std::vector<long> rest = evens(400);
    wishes.insert(wishes.end(), rest.begin(), rest.end());
    start(0, 0, wishes);
    stage.step(1);
    EXPECT_EQ(enemy(0)->getTrackType(), CCCarSprite::TRACK_OTHER_LANE);
    EXPECT_EQ(enemy(1)->getTrackType(), CCCarSprite::TRACK_START_LANE);
    // From the frame after the entry.
    int frames = 0;
    while (laneOf(enemy(0)) > kInner + 0.01f && frames < 20) {
        stage.step(1);
        ++frames;
    }
    EXPECT_EQ(frames, 5);
    EXPECT_NEAR(laneOf(enemy(1)), kOuter, 0.01f);
}

TEST_F(DoubleCarGame, PassesOnTheLeftBoardScoreAndThoseOnTheRightDoNot) {
    start(kTopStart, kTopStart);
    stage.step(30);
    // Both dodge; the boards run alike, but only the left one's passes count.
    fingers({kW / 4, 3 * kW / 4});
    stage.step(140);
    ASSERT_FALSE(game()->isGameOver());
    EXPECT_EQ(score(), 1);
    stage.step(128);
    ASSERT_FALSE(game()->isGameOver());
    EXPECT_EQ(score(), 2);
    const std::vector<std::string> sounds = effects(stage);
    EXPECT_EQ(sounds, (std::vector<std::string>{"gl_kick.mp3", "gl_score.mp3", "gl_score.mp3"}));
}

TEST_F(DoubleCarGame, EveryBaseAngleScoresItsPassesWhereverOnTheRingTheRunnersMeet) {
    auto passesFrom = [this](long draw) {
        start(draw, draw);
        stage.step(30);
        fingers({kW / 4, 3 * kW / 4});
        stage.step(400);
        EXPECT_FALSE(game()->isGameOver());
        return score();
    };
    const int reference = passesFrom(kTopStart);
    ASSERT_GE(reference, 3);
    // The runners meet at angles fixed by the base angle; 0 to 30 and 180 to 210 degrees are among them.
    for (int degrees = 0; degrees < 360; degrees += 15) {
        SCOPED_TRACE(degrees);
        EXPECT_EQ(passesFrom(drawFor(degrees / 360.0)), reference);
    }
}

TEST_F(DoubleCarGame, ACrashOnTheRightBoardEndsTheGameWithTheHitAndTheFall) {
    start();
    stage.step(30);
    fingers({kW / 4});
    const int frames = runToCrash();
    ASSERT_TRUE(game()->isGameOver());
    EXPECT_LT(frames, 200);
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(effects(stage), (std::vector<std::string>{"gl_kick.mp3", "gl_hit.mp3"}));
    // The boards stop; the right player's runner falls and the left one stands still.
    const engine::Vec2 left = player(0)->getPosition();
    const engine::Vec2 enemyRight = enemy(1)->getPosition();
    fingers({kW / 4, 3 * kW / 4});
    stage.step(20);
    EXPECT_EQ(player(0)->getPosition(), left);
    EXPECT_EQ(enemy(1)->getPosition(), enemyRight);
    EXPECT_EQ(effects(stage).size(), 2u) << "touches after the crash do nothing";
    stage.step(20);
    EXPECT_EQ(game()->getFallCount(), 1);
}

TEST_F(DoubleCarGame, ACrashOnBothBoardsInOneFrameEndsTheGameOnce) {
    start();
    const int frames = runToCrash();
    ASSERT_TRUE(game()->isGameOver());
    EXPECT_GT(frames, 100);
    EXPECT_EQ(effects(stage), (std::vector<std::string>{"gl_hit.mp3"}));
    stage.step(31);
    EXPECT_EQ(game()->getFallCount(), 1);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME);
    stage.step(40);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
}

TEST_F(DoubleCarGame, AWholeGameEndsOnTheGameOverScreenWithItsRecord) {
    const Outcome outcome = play();
    ASSERT_TRUE(game()->isGameOver());
    ASSERT_GT(outcome.score, 0);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, outcome.score);
    stage.step(60);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    ASSERT_NE(stage.find<GameOverLayer>(), nullptr);
    EXPECT_EQ(UserData::getInstance()->getMaxScore(kPosition), outcome.score);
}

TEST_F(DoubleCarGame, TheSameScriptedGameComesOutTheSameTwice) {
    const Outcome first = play();
    const Outcome second = play();
    EXPECT_EQ(first, second);
    EXPECT_GT(first.score, 0);
}

TEST_F(DoubleCarGame, AfterTheCrashPausesResumesAndATapChangeNothingAndOneGameOverScreenComes) {
    start();
    runToCrash();
    ASSERT_TRUE(game()->isGameOver());
    gametest::expectEndStaysStopped(stage, [] { return score(); });
}
