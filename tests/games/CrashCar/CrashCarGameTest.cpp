// The crash car game: placement, the first touch, lane changes, group steps with the saw-tooth time scale
// and the formations, the lane draws, pass scoring and the crash.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

#include "CrashCarTestSupport.h"
#include "engine/Sprite.h"
#include "scene/GuideNode.h"

using namespace crashtest;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float angleOf(const CCCarSprite* car) {
    const engine::Vec2 offset = car->getPosition() - engine::Vec2(kW / 2, kH / 2);
    return std::atan2(offset.y, offset.x);
}

}  // namespace

TEST_F(CrashCarGame, TheRunnersStandPlacedOnTheOuterLaneUntilTheFirstTouch) {
    open();
    EXPECT_TRUE(GuideNode::s_showing);
    EXPECT_EQ(game()->getLevel(), -1);
    EXPECT_EQ(player()->getCarType(), CCCarSprite::CAR_PLAYER);
    EXPECT_NEAR(angleOf(player()), kPi / 2 - 150.0f / 470, 1e-4);
    EXPECT_NEAR(laneOf(player()), kOuter, 1e-2);
    EXPECT_NEAR(player()->getRotation(), -(kPi / 2 - 150.0f / 470) * 180 / kPi + 90, 1e-3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(enemy(i)->getCarType(), CCCarSprite::CAR_ENEMY);
        EXPECT_EQ(enemy(i)->getTag(), 10 + i);
        EXPECT_TRUE(enemy(i)->isFlippedY());
        const float angle = kPi / 2 + static_cast<float>(i) * 120 / 470;
        EXPECT_NEAR(angleOf(enemy(i)), angle, 1e-4);
        EXPECT_NEAR(enemy(i)->getRotation(), -angle * 180 / kPi - 90, 1e-3);
    }
    const engine::Vec2 before = player()->getPosition();
    stage.step(30);
    EXPECT_EQ(player()->getPosition(), before);
    EXPECT_EQ(timeScale(), 1.0f);

    // The first touch only starts the game.
    tap();
    EXPECT_FALSE(GuideNode::s_showing);
    EXPECT_TRUE(effects(stage).empty());
    stage.step(1);
    // All three enemies entered their first half on this frame; the first entry made level 0.
    EXPECT_EQ(game()->getEntryCount(), 3);
    EXPECT_EQ(game()->getLevel(), 0);
    EXPECT_EQ(timeScale(), 1.0f);
    stage.step(10);
    EXPECT_NEAR(laneOf(player()), kOuter, 1e-2);
    EXPECT_LT(angleOf(player()), kPi / 2 - 150.0f / 470);
    EXPECT_GT(angleOf(enemy(0)), kPi / 2);
}

TEST_F(CrashCarGame, ATapChangesLaneInThreeFramesAndASecondTapDuringItOnlyKicks) {
    start();
    stage.step(2);
    tap();
    EXPECT_EQ(player()->getTrackType(), CCCarSprite::TRACK_OTHER_LANE);
    stage.step(1);
    tap();
    // The bookkeeping flips back, the lane change does not.
    EXPECT_EQ(player()->getTrackType(), CCCarSprite::TRACK_START_LANE);
    EXPECT_EQ(effects(stage), (std::vector<std::string>{"gl_kick.mp3", "gl_kick.mp3"}));
    stage.step(1);
    EXPECT_GT(laneOf(player()), kInner + 1);
    stage.step(1);
    EXPECT_NEAR(laneOf(player()), kInner, 1e-2);
    stage.step(10);
    EXPECT_NEAR(laneOf(player()), kInner, 1e-2);
}

TEST_F(CrashCarGame, PassingTheConvoyScoresOnePointAndStayingOnItsLaneEndsTheGame) {
    start();
    tap();
    stage.step(4);
    ASSERT_NEAR(laneOf(player()), kInner, 1e-2);
    // The convoy comes by within the first half lap (about 1.42 to 1.56 s): enemies 2 and 1 first, which do
    // not count, then enemy 0.
    int scoredAt = -1;
    for (int frame = 0; frame < 110 && scoredAt < 0; ++frame) {
        stage.step(1);
        if (score() > 0) scoredAt = frame;
    }
    ASSERT_GT(scoredAt, 0);
    stage.step(10);
    EXPECT_EQ(score(), 1);
    EXPECT_FALSE(game()->isGameOver());

    // Back out on the enemies' lane: the next meeting is a crash.
    tap();
    int frames = 0;
    while (!game()->isGameOver() && frames < 200) {
        stage.step(1);
        ++frames;
    }
    ASSERT_TRUE(game()->isGameOver());
    EXPECT_EQ(effects(stage),
              (std::vector<std::string>{"gl_kick.mp3", "gl_score.mp3", "gl_kick.mp3", "gl_hit.mp3"}));
    // Everything stops where it is; touches do nothing any more.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(enemy(i)->getNumberOfRunningActions(), 0u);
    const engine::Vec2 where = enemy(0)->getPosition();
    const float rotation = player()->getRotation();
    tap();
    stage.step(20);
    EXPECT_EQ(enemy(0)->getPosition(), where);
    EXPECT_FLOAT_EQ(player()->getRotation(), rotation);
    EXPECT_EQ(effects(stage).size(), 4u);
    EXPECT_EQ(score(), 1);
}

TEST_F(CrashCarGame, TheTimeScaleRisesInASawToothAndTheFormationsSetTheEnemiesPaces) {
    start();
    tap();
    std::map<int, float> scales;
    float highest = 0;
    std::map<int, std::array<float, 3>> pacesAtEnd;
    int level = game()->getLevel();
    scales[level] = timeScale();
    while (level < 60) {
        std::array<float, 3> paces{};
        for (int i = 0; i < 3; ++i) paces[static_cast<std::size_t>(i)] = enemy(i)->getSpeedAction()->getSpeed();
        stage.step(1);
        ASSERT_FALSE(game()->isGameOver()) << "level " << level;
        highest = std::max(highest, timeScale());
        if (game()->getLevel() != level) {
            ASSERT_EQ(game()->getLevel(), level + 1);
            pacesAtEnd[level] = paces;
            level = game()->getLevel();
            scales[level] = timeScale();
            EXPECT_EQ(game()->getFormation(), (level / 6) % 3) << level;
        }
    }
    const std::map<int, float> expected = {{0, 1.0f},   {1, 1.05f},  {5, 1.25f},  {6, 1.05f}, {11, 1.3f},
                                           {12, 1.1f},  {17, 1.35f}, {18, 1.1f},  {35, 1.45f}, {36, 1.2f},
                                           {53, 1.5f},  {54, 1.3f}};
    for (const auto& [n, s] : expected) EXPECT_NEAR(scales[n], s, 1e-5) << "level " << n;
    EXPECT_LE(highest, 1.5f);

    // Through level 6 the pair-and-single paces, through 12 the spread's, through 18 the convoy's; the level
    // after each of them runs at pace 1 again.
    const std::map<int, std::array<float, 3>> paces = {
        {6, {0.6625f, 1, 1}}, {12, {0.8f, 0.7313f, 1}}, {18, {1.5375f, 1.2687f, 1}}, {8, {1, 1, 1}}};
    for (const auto& [n, expectedPaces] : paces) {
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(pacesAtEnd[n][i], expectedPaces[i], 1e-4) << n << " " << i;
    }
    EXPECT_GT(score(), 20);
}

TEST_F(CrashCarGame, TheLaneWishesAreDrawnPerFormationInOrder) {
    struct Case {
        int level;
        std::vector<long> before;
        std::vector<long> draws;
        std::array<CCCarSprite::TrackType, 3> lanes;
    };
    using T = CCCarSprite::TrackType;
    const T out = CCCarSprite::TRACK_START_LANE;
    const T other = CCCarSprite::TRACK_OTHER_LANE;
    const Case cases[] = {
        // Convoy: one draw moves all three.
        {1, {}, {1}, {other, other, other}},
        // Pair and single: the first draw moves enemies 1 and 2, the second enemy 0.
        {7, evens(kConvoyDraws), {1, 0}, {out, other, other}},
        {7, evens(kConvoyDraws), {0, 1}, {other, out, out}},
        // Spread: one draw each, enemies 0, 1, 2.
        {13, evens(kConvoyDraws + kPairDraws), {1, 0, 1}, {other, out, other}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        start(join(join(c.before, c.draws), evens(50)));
        tap();
        const std::size_t drawsBefore = engine::random::scriptRemaining();
        ASSERT_TRUE(runToLevel(c.level));
        EXPECT_EQ(drawsBefore - engine::random::scriptRemaining(), c.before.size() + c.draws.size());
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(enemy(static_cast<int>(i))->getTrackType(), c.lanes[i]) << i;
        // An enemy that entered on this frame with a new wish is on its way to the inner lane.
        for (int i = 0; i < 3; ++i) {
            TrackAction* lap = enemy(i)->getTrackAction();
            if (lap->isChangingLane()) {
                EXPECT_EQ(enemy(i)->getTrackType(), other) << i;
                EXPECT_FLOAT_EQ(lap->getTargetRadius(), kInner) << i;
            }
        }
        // At level 1 all three enter together, so all three change at once.
        if (c.level == 1) {
            for (int i = 0; i < 3; ++i) EXPECT_TRUE(enemy(i)->getTrackAction()->isChangingLane()) << i;
        }
    }
}

namespace {

// Steers the player clear of the enemies: when an enemy about to meet it (or just met) is on its lane and
// the other lane is clear, it taps.
class Pilot {
public:
    static constexpr float kAhead = 0.9f;
    static constexpr float kBehind = 0.35f;

    static bool near(float gap) { return gap < kAhead || gap > 2 * kPi - kBehind; }
    static bool onLane(CCCarSprite* car, float lane) {
        TrackAction* lap = car->getTrackAction();
        return std::fabs(lap->getCurrentRadius() - lane) < 1 || std::fabs(lap->getTargetRadius() - lane) < 1;
    }
    // The angle the two still have to close, in [0, 2 pi).
    static float gap(CCCarSprite* car, CCCarSprite* enemy) {
        float g = std::fmod(angleOf(car) - angleOf(enemy), 2 * kPi);
        return g < 0 ? g + 2 * kPi : g;
    }

    // True when it tapped.
    template <class Fixture>
    static bool steer(Fixture& test) {
        CCCarSprite* player = Fixture::player();
        TrackAction* lap = player->getTrackAction();
        if (lap->isChangingLane()) return false;
        const float mine = lap->getTargetRadius();
        const float other = mine == kOuter ? kInner : kOuter;
        bool threat = false;
        bool otherBusy = false;
        for (int i = 0; i < 3; ++i) {
            CCCarSprite* enemy = Fixture::enemy(i);
            if (!near(gap(player, enemy))) continue;
            threat = threat || onLane(enemy, mine);
            otherBusy = otherBusy || onLane(enemy, other);
        }
        if (!threat || otherBusy) return false;
        test.tap();
        return true;
    }
};

}  // namespace

TEST_F(CrashCarGame, AtLevelSeventeenEveryEnemyOnTheInnerLaneIsSentBackOut) {
    // Convoy and pair draws even; at level 13 the spread sends all three inwards, then no wish till 17.
    start(join(evens(kConvoyDraws + kPairDraws), join({1, 1, 1}, evens(100))));
    for (int frame = 0; frame < 20000 && game()->getLevel() < 17; ++frame) {
        Pilot::steer(*this);
        stage.step(1);
        ASSERT_FALSE(game()->isGameOver()) << "level " << game()->getLevel();
        if (game()->getLevel() >= 13 && game()->getLevel() < 17) {
            for (int i = 0; i < 3; ++i) EXPECT_EQ(enemy(i)->getTrackType(), CCCarSprite::TRACK_OTHER_LANE) << i;
        }
    }
    ASSERT_EQ(game()->getLevel(), 17);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(enemy(i)->getPreTrackType(), CCCarSprite::TRACK_OTHER_LANE) << i;
        EXPECT_EQ(enemy(i)->getTrackType(), CCCarSprite::TRACK_START_LANE) << i;
    }
    // Each goes back out at its next entry, before the next convoy.
    for (int frame = 0; frame < 20000 && game()->getLevel() < 18; ++frame) {
        Pilot::steer(*this);
        stage.step(1);
        ASSERT_FALSE(game()->isGameOver());
    }
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(laneOf(enemy(i)), kOuter, 1e-2) << i;
}
