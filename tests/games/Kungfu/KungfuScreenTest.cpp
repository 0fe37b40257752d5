// The fight game's screen and timer: the lines, the clipped play square with its lanes, the player and the
// score, the speed-up from init, and enemies generated from the scripted draws of the enemy timer.
#include <algorithm>

#include "KungfuTestSupport.h"
#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"
#include "scene/GuideNode.h"

using namespace kungfutest;

namespace {

// Each test launches the game with a scripted list of random draws, steps the stage by counted
// frames and reads the result back from the live layer. The script is installed after the scene is
// built, so its first value goes to the first timer tick. Scripts end in a long run of zeros that
// keep later ticks empty; past the end, draws come from the seeded generator and could bring
// enemies. The frame stepped inside start counts towards the timing.
class KungfuScreen : public KungfuTest {};

}  // namespace

TEST_F(KungfuScreen, DrawsEighteenLinesAndClipsTheFiguresToThePlaySquare) {
    KungfuGameLayer* layer = start(noEnemies(400));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getParent(), stage.scene());

    int lines = 0;
    engine::ClippingNode* clip = nullptr;
    for (engine::Node* child : layer->getChildren()) {
        if (dynamic_cast<engine::DrawNode*>(child)) ++lines;
        if (auto* found = dynamic_cast<engine::ClippingNode*>(child)) clip = found;
    }
    EXPECT_EQ(lines, 18);
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->isInverted());
    EXPECT_EQ(clip->getPosition(), engine::Vec2::ZERO);
    auto* stencil = dynamic_cast<engine::DrawNode*>(clip->getStencil());
    ASSERT_NE(stencil, nullptr);
    engine::Rect square;
    ASSERT_TRUE(stencil->getSingleRect(square));
    // The square spans y 420 to 1500, so its middle is (540, 960), the same point where the player
    // must stand below.
    EXPECT_EQ(square.origin, engine::Vec2(0, 420));
    EXPECT_EQ(square.size, engine::Size(1080, 1080));
    EXPECT_EQ(layer->getContentNode()->getParent(), clip);

    // Indexed by direction value. The player has order 2, so the lane with 1 is drawn behind it
    // and the lane with 3 in front.
    const int zOrders[4] = {2, 2, 1, 3};
    for (int d = 0; d < 4; ++d) {
        engine::Node* lane = layer->getLaneNode(d);
        ASSERT_NE(lane, nullptr);
        EXPECT_EQ(lane->getParent(), layer->getContentNode());
        EXPECT_EQ(lane->getLocalZOrder(), zOrders[d]);
    }
    KFPlayerSprite* figure = layer->getPlayerSprite();
    EXPECT_EQ(figure->getParent(), layer->getContentNode());
    EXPECT_EQ(figure->getLocalZOrder(), 2);
    EXPECT_EQ(figure->getPosition(), engine::Vec2(540, 960));
    EXPECT_FLOAT_EQ(figure->getContentSize().height * figure->getScale(), 120);
    EXPECT_EQ(figure->getGLStatus(), GLSPrite::GL_STATUS_1);

    ScoreNode* points = layer->getScoreNode();
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->getParent(), layer);
    EXPECT_EQ(points->getPosition(), engine::Vec2(540, 1830));
    EXPECT_EQ(points->getLabel()->getString(), "0");
    EXPECT_EQ(points->getSoundId(), -1);
    EXPECT_EQ(layer->getNewScoreNode(), nullptr);
    EXPECT_TRUE(GuideNode::s_showing);
    EXPECT_FLOAT_EQ(KungfuGameLayer::cellSize(), 1080.0f / 7);
}

TEST_F(KungfuScreen, TheSpeedUpClimbsToOnePointFourOverTwoMinutesFromInit) {
    // 7300 frames at one tick per 20 make 365 ticks, or 511 if the timer ran 1.4 times as fast, so
    // 1000 empty draws cannot run out.
    ASSERT_NE(start(noEnemies(1000)), nullptr);
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    EXPECT_GT(scheduler->getTimeScale(), 1.0f);
    // The climb of 0.4 spread over 7200 frames, about 0.000056 a frame. The scale may pass 1.4 by
    // less than one such step, which proves that it stops climbing.
    const float step = (1.0f / 60 / 120) * 0.4f;
    stage.step(7300);
    EXPECT_GE(scheduler->getTimeScale(), 1.4f);
    EXPECT_LT(scheduler->getTimeScale(), 1.4f + step);
    EXPECT_EQ(walkingCount(), 0u);
}

TEST_F(KungfuScreen, EveryThirdOfASecondTheTimerBringsAnEnemyOrNotAsTheDrawsSay) {
    // Tick by tick: (first draw, second draw) -> arm, or a first draw whose low three bits are 0 -> none.
    struct Tick {
        std::vector<long> draws;
        int arm;  // -1: none
    };
    // 8, 16 and 0 have their low three bits clear and take a single draw. Second draws such as 7,
    // 4 and 5 lie beyond the arm numbers 0 to 3, so they also check that the value is wrapped to
    // an arm.
    const std::vector<Tick> ticks{
        {{5, 2}, KF_DIRECTION_TOP},  {{8}, -1},    {{3, 7}, KF_DIRECTION_BOTTOM}, {{1, 4}, KF_DIRECTION_LEFT},
        {{16}, -1},                  {{6, 5}, KF_DIRECTION_RIGHT}, {{0}, -1},
    };
    std::vector<long> draws;
    for (const Tick& tick : ticks) draws.insert(draws.end(), tick.draws.begin(), tick.draws.end());
    ASSERT_NE(start(concat({draws, noEnemies(400)})), nullptr);

    for (std::size_t i = 0; i < ticks.size(); ++i) {
        SCOPED_TRACE(i);
        const std::size_t before = engine::random::scriptRemaining();
        // The first tick comes on the 20th frame of the scene (the start stepped its first), then every 20th.
        stage.step(i == 0 ? 18 : 19);
        EXPECT_EQ(engine::random::scriptRemaining(), before) << "no draw before the tick";
        stage.step(1);
        // Two draws for a tick with an enemy, one for an empty tick. An extra draw would shift the
        // script for all later ticks.
        EXPECT_EQ(before - engine::random::scriptRemaining(), ticks[i].draws.size());
        // All four arms are checked, so an enemy on the wrong arm fails too. The assert also
        // guarantees that back() below has an element.
        for (int d = 0; d < 4; ++d) ASSERT_EQ(walking(d).size(), d == ticks[i].arm ? 1u : 0u) << "arm " << d;
        if (ticks[i].arm < 0) continue;
        const auto arm = static_cast<KFDirection>(ticks[i].arm);
        KFEnemySprite* enemy = walking(arm).back();
        EXPECT_EQ(enemy->getDirection(), arm);
        EXPECT_EQ(enemy->getStartPoint(), KFEnemySprite::walkStart(arm));
        EXPECT_EQ(enemy->getPosition(), enemy->getStartPoint()) << "it walks from the next frame";
        EXPECT_NE(enemy->getActionByTag(GLSPrite::kMovementTag), nullptr);
        EXPECT_EQ(enemy->getGLStatus(), GLSPrite::GL_STATUS_1);
        EXPECT_EQ(enemy->isFlippedX(), arm == KF_DIRECTION_RIGHT);
        EXPECT_FLOAT_EQ(enemy->getContentSize().height * enemy->getScale(), 120);
        // Taken off again, so that no enemy arrives while the table runs.
        game()->getLaneNode(arm)->removeAllChildren();
    }
    // A cell is about 154.29, so four cells are 617.14: the left start is x -77.14 and the top
    // start y 1577.14, both outside the clipped square. The targets stop 40 short of the centre.
    const float c = 1080.0f / 7;
    EXPECT_EQ(KFEnemySprite::walkStart(KF_DIRECTION_LEFT), engine::Vec2(540 - 4 * c, 960));
    EXPECT_EQ(KFEnemySprite::walkStart(KF_DIRECTION_TOP), engine::Vec2(540, 960 + 4 * c));
    EXPECT_EQ(KFEnemySprite::walkTarget(KF_DIRECTION_RIGHT), engine::Vec2(580, 960));
    EXPECT_EQ(KFEnemySprite::walkTarget(KF_DIRECTION_BOTTOM), engine::Vec2(540, 920));
}

TEST_F(KungfuScreen, AnEnemyWalksInAtThreeCellsASecond) {
    ASSERT_NE(start(concat({{kEnemy, KF_DIRECTION_BOTTOM}, noEnemies(400)})), nullptr);
    ASSERT_TRUE(stepUntil([] { return !walking(KF_DIRECTION_BOTTOM).empty(); }));
    KFEnemySprite* enemy = walking(KF_DIRECTION_BOTTOM)[0];
    int frames = 0;
    // The player leaving its first status marks the arrival. The limit of 200 keeps the loop
    // finite if no enemy ever arrives.
    while (player()->getGLStatus() == GLSPrite::GL_STATUS_1 && frames < 200) {
        stage.step(1);
        ++frames;
    }
    const float c = 1080.0f / 7;
    // The way is 617.14 - 40 = 577.14 units at 462.86 a second, which is 1.247 s or about 75
    // frames.
    EXPECT_NEAR(frames, (4 * c - 40) / (3 * c) * 60, 1.5);
    EXPECT_EQ(enemy->getPosition(), engine::Vec2(540, 920));
}
