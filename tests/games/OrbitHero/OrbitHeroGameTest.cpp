// The orbit hero game's rules on the stage: the waiting figure, the first touch, taps and their limit, the
// swallow, scoring, the crash, and what the random draws decide (spawn intervals, item kinds and speeds).
#include <deque>

#include "OrbitHeroTestSupport.h"
#include "engine/SpriteFrame.h"
#include "scene/GuideNode.h"

using namespace orbittest;

namespace {

// Every draw 1: intervals of about 1 s, odd (good) kinds, the slowest items.
std::vector<long> quietDraws() { return std::vector<long>(400, 1); }

}  // namespace

// Checks the state between opening the layer and the first touch: the figure is placed and scaled,
// but it has no spiral, no item appears and no random number is used.
TEST_F(OrbitHeroGame, TheFigureWaitsAtTheTopOfItsOrbitUntilTheFirstTouch) {
    open();
    EXPECT_TRUE(GuideNode::s_showing);
    EXPECT_EQ(runner()->getPosition(), kCentre + engine::Vec2(0, 220));
    EXPECT_EQ(runner()->getAnchorPoint(), engine::Vec2(0.5f, 0));
    // The product of image height and scale is checked, so the figure is 80 high whatever the size
    // of its picture.
    EXPECT_NEAR(runner()->getContentSize().height * runner()->getScaleY(), 80, 1e-3);
    EXPECT_FLOAT_EQ(runner()->getScaleFactorX(), 0.75f);
    EXPECT_FLOAT_EQ(runner()->getScaleFactorY(), 0.75f);
    EXPECT_EQ(runner()->getSpiral(), nullptr);

    ScoreNode* scoreNode = layer()->getScoreNode();
    EXPECT_EQ(scoreNode->getPosition(), engine::Vec2(kW / 2, kH - 90));
    EXPECT_EQ(scoreNode->getSoundId(), 10);
    // The orbit sprite is found by its frame name among the layer's children; the flag makes the
    // test fail when none matches, as the position check inside the loop would then not run at
    // all.
    bool orbitFound = false;
    for (engine::Node* child : layer()->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite && sprite->getSpriteFrame() && sprite->getSpriteFrame()->getName() == "oh_orbit.png") {
            orbitFound = true;
            EXPECT_EQ(sprite->getPosition(), kCentre + engine::Vec2(0, -18));
        }
    }
    EXPECT_TRUE(orbitFound);

    // Scripted only after the layer is open, so that the count at the end covers the waiting time
    // alone. With these draws an interval is about 1 s, so the 120 frames (2 s) would be long
    // enough for an item to spawn.
    engine::random::script(quietDraws());
    stage.step(120);
    EXPECT_EQ(runner()->getPosition(), kCentre + engine::Vec2(0, 220));
    EXPECT_TRUE(items().empty());
    EXPECT_EQ(engine::random::scriptRemaining(), 400u);
}

TEST_F(OrbitHeroGame, TheFirstTouchOnlyStartsTheGameAndLaterTapsPushTheFigureOut) {
    openAndStart(quietDraws());
    EXPECT_FALSE(GuideNode::s_showing);
    EXPECT_TRUE(layer()->isStarted());
    ASSERT_NE(runner()->getSpiral(), nullptr);
    EXPECT_FLOAT_EQ(lapStartRadius(), 220);
    EXPECT_EQ(countEffect(stage, "gl_kick.mp3"), 0);
    // The first interval is picked at once.
    EXPECT_EQ(layer()->getIntervals().size(), 1u);

    // A lap of 2 s is 120 frames, so 30 frames are a quarter: 220 - 100 / 4 = 195 units from the
    // centre.
    stage.step(30);
    // A quarter of a lap, clockwise: on the right, 25 units lower.
    EXPECT_NEAR(runner()->getPosition().x, kCentre.x + 195, 1e-2);
    EXPECT_NEAR(runner()->getPosition().y, kCentre.y, 1e-2);
    EXPECT_NEAR(runner()->getRotation(), 90, 1e-3);
    tap();
    stage.step(1);
    EXPECT_FLOAT_EQ(lapStartRadius(), 320);
    // The push raises the start radius of the running lap and leaves its progress alone: at frame
    // 31 of 120 the figure is at 320 - 25.83, about 294.17.
    EXPECT_NEAR(runnerRadius(), 320 - 100 * 31.0f / 120, 1e-2);
    EXPECT_EQ(effects(stage), std::vector<std::string>{"gl_kick.mp3"});
}

// A tap adds 100 to the start radius of the current lap, and 520 is the limit. A refused tap
// leaves the radius as it is and plays its own sound.
TEST_F(OrbitHeroGame, TapsAreRefusedOnceTheLapStartedAtTheLimitAndAcceptedAfterTheNextLapStart) {
    openAndStart(quietDraws());
    stage.step(5);
    tap();
    tap();
    ASSERT_FLOAT_EQ(lapStartRadius(), 420);
    // Two taps in a lap from 420: the first reaches 520, the second is refused.
    tap();
    EXPECT_FLOAT_EQ(lapStartRadius(), 520);
    tap();
    EXPECT_FLOAT_EQ(lapStartRadius(), 520);

    // The second lap starts 100 lower, after 2 s.
    stage.step(114);
    // 5 + 114 = 119 frames have passed, one short of the lap, so the old start radius must still
    // hold; the next frame begins the new lap.
    EXPECT_FLOAT_EQ(lapStartRadius(), 520);
    stage.step(1);
    EXPECT_FLOAT_EQ(lapStartRadius(), 420);
    tap();
    tap();
    EXPECT_FLOAT_EQ(lapStartRadius(), 520);
    // Six taps in order: 220 to 320, to 420, to 520, refused, then 420 to 520 in the second lap,
    // and refused again.
    const std::vector<std::string> expected{"gl_kick.mp3",      "gl_kick.mp3", "gl_kick.mp3",
                                            "gl_touchfail.mp3", "gl_kick.mp3", "gl_touchfail.mp3"};
    EXPECT_EQ(effects(stage), expected);
}

TEST_F(OrbitHeroGame, WithoutTapsTheFigureIsSwallowedFourSecondsAfterTheStart) {
    // Even draws: bad items, which stay far out on the rim this early.
    openAndStart(std::vector<long>(400, 0));
    // The laps start at 220 and 120; the third would start at 20, where the spiral ends. That is
    // two laps of 120 frames, and the steps of 120, 119 and 1 pin the swallow to frame 240.
    stage.step(120);
    EXPECT_FLOAT_EQ(lapStartRadius(), 120);
    stage.step(119);
    EXPECT_FALSE(layer()->isStopped());
    EXPECT_TRUE(effects(stage).empty());

    stage.step(1);
    EXPECT_TRUE(layer()->isStopped());
    EXPECT_EQ(effects(stage), std::vector<std::string>{"cc_gather.mp3"});
    EXPECT_FALSE(layer()->getItemContainer()->isRunning());
    // Kept to show further down that the stopped game neither spawns nor removes items. At least
    // two must exist by now, or the comparison would prove little.
    const std::size_t itemCount = items().size();
    EXPECT_GE(itemCount, 2u);
    // Taps end with the swallow.
    tap();
    EXPECT_EQ(countEffect(stage, "gl_kick.mp3") + countEffect(stage, "gl_touchfail.mp3"), 0);

    // Into the centre and down to nothing over 0.3 s, then the end.
    stage.step(18);
    EXPECT_NEAR(runner()->getPosition().x, kCentre.x, 1e-3);
    EXPECT_NEAR(runner()->getPosition().y, kCentre.y, 1e-3);
    EXPECT_FLOAT_EQ(runner()->getScale(), 0);
    EXPECT_FALSE(runner()->isRunning());
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 0);
    EXPECT_EQ(items().size(), itemCount);

    // The change of scene is bracketed rather than pinned: it has not happened 29 frames after the
    // figure stops, and it has after 31, about half a second.
    stage.step(29);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME);
    stage.step(2);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
}

TEST_F(OrbitHeroGame, AGoodItemTouchingTheFigureScoresAPointAndGoes) {
    openAndStart(quietDraws());
    stage.step(2);
    OHItem* item = placeItem(OHItem::TYPE_GOOD, runner()->getPosition());
    // Scoring takes the item out of its container; this reference keeps the object alive so that
    // its parent can still be read afterwards.
    engine::RefPtr<OHItem> keep(item);
    stage.step(1);
    EXPECT_EQ(score(), 1);
    EXPECT_EQ(item->getParent(), nullptr);
    EXPECT_EQ(effects(stage), std::vector<std::string>{"gl_score.mp3"});
    EXPECT_FALSE(layer()->isStopped());
    // The label pops.
    EXPECT_GT(layer()->getScoreNode()->getChildren().front()->getNumberOfRunningActions(), 0u);
}

TEST_F(OrbitHeroGame, ABadItemTouchingTheFigureEndsTheGameWithTheFall) {
    openAndStart(quietDraws());
    stage.step(40);
    placeItem(OHItem::TYPE_BAD, runner()->getPosition());
    stage.step(1);
    ASSERT_TRUE(layer()->isStopped());
    const float rotation = runner()->getRotation();
    // A turn of 360 degrees in 120 frames is 3 a frame. The figure still moves in the frame of the
    // hit, which makes 41 frames and 123 degrees.
    EXPECT_NEAR(rotation, 41 * 3.0f, 1e-2);
    EXPECT_EQ(effects(stage), std::vector<std::string>{"gl_hit.mp3"});
    EXPECT_FALSE(layer()->getItemContainer()->isRunning());
    tap();
    stage.step(1);
    EXPECT_EQ(effects(stage), std::vector<std::string>{"gl_hit.mp3"});

    // The figure falls where it is, along the orbit, and the end follows 0.5 s after the hit.
    const engine::Vec2 where = runner()->getPosition();
    // One frame was already stepped after the tap, so this brings the count to 29 since the hit.
    // The figure must still be running then and stop on the 30th, at 0.5 s.
    stage.step(28);
    EXPECT_EQ(runner()->getPosition(), where);
    EXPECT_FLOAT_EQ(runner()->getRotation(), rotation);
    EXPECT_TRUE(runner()->isRunning());
    stage.step(1);
    EXPECT_FALSE(runner()->isRunning());
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 0);
    stage.step(31);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    EXPECT_EQ(countEffect(stage, "gl_hit.mp3"), 1);
}

// The good item sits between the bad ones, so the test fails if the collision pass breaks off at
// the first hit, and also if the second bad item ends the game again.
TEST_F(OrbitHeroGame, TwoBadItemsInOneFrameEndTheGameOnceAndAGoodOneBetweenThemStillScores) {
    openAndStart(quietDraws());
    stage.step(10);
    const engine::Vec2 at = runner()->getPosition();
    placeItem(OHItem::TYPE_BAD, at);
    placeItem(OHItem::TYPE_GOOD, at);
    placeItem(OHItem::TYPE_BAD, at);
    stage.step(1);
    EXPECT_TRUE(layer()->isStopped());
    EXPECT_EQ(score(), 1);
    // Just the good item is removed; both bad ones stay in the container.
    EXPECT_EQ(items().size(), 2u);
    EXPECT_EQ(effects(stage), (std::vector<std::string>{"gl_hit.mp3", "gl_score.mp3"}));
    stage.step(30);
    // The last score is stored when the fall is over, so the point gained in the same frame as the
    // crash is included.
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 1);
    stage.step(31);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    EXPECT_EQ(countEffect(stage, "gl_hit.mp3"), 1);
}

TEST_F(OrbitHeroGame, TheFirstItemComesAfterTheFirstIntervalAndTheNextIntervalIsPickedTheFrameAfter) {
    // Interval 1.5 s, a good item at the slowest speed, then an interval of 2 s.
    openAndStart({intervalDraw(1.5), kGoodDraw, uniformDraw(0), intervalDraw(2.0)});
    // 1.5 s are 90 frames: nothing after 89, the item on the next one.
    stage.step(89);
    EXPECT_TRUE(items().empty());
    stage.step(1);
    ASSERT_EQ(items().size(), 1u);
    OHItem* item = items().front();
    EXPECT_EQ(item->getType(), OHItem::TYPE_GOOD);
    // The spawn itself picks no new interval; the list grows in the following frame.
    EXPECT_EQ(layer()->getIntervals(), (std::deque<float>{1.5f}));
    stage.step(1);
    ASSERT_EQ(layer()->getIntervals().size(), 2u);
    EXPECT_FLOAT_EQ(layer()->getIntervals().back(), 2.0f);
    // Exactly four draws are used, in the order interval, kind, speed, interval. In another order
    // each value would reach the wrong consumer.
    EXPECT_EQ(engine::random::scriptRemaining(), 0u);
}

namespace {

struct IntervalCase {
    const char* what;
    std::vector<double> remembered;  // built one call (one draw) each, oldest first
    std::vector<double> attempts;    // the draws of the call under test
    // One draw for each rejected attempt and one for the accepted attempt.
    std::size_t drawsTaken;
    double chosen;
};

}  // namespace

TEST_F(OrbitHeroGame, TheIntervalPickerAvoidsAboutFourSecondsAfterTheLastFewSpawns) {
    const IntervalCase cases[] = {
        {"nothing remembered", {}, {2.4}, 1, 2.4},
        // 2.4 + 1.0 = 3.4 lies within 2/3 of 4.
        {"the newest", {2.5, 1.0}, {2.4, 1.0}, 2, 1.0},
        // 1.0 + 1.0 + 2.5 = 4.5 would be rejected, but the oldest remembered interval is never added.
        {"not the oldest", {2.5, 1.0}, {1.0}, 1, 1.0},
        // 1.5 + 1.0 + 1.0 = 3.5 is rejected only with the second newest added; 1.2 + 2 = 3.2 is not.
        {"two newest", {1.0, 1.0, 1.0}, {1.5, 1.2}, 2, 1.2},
        // 1 + 1 + 1 + 1 = 4 every time: the fifth attempt is taken whatever it gives.
        {"fifth taken", {1.0, 1.0, 1.0, 1.0}, {1.0, 1.0, 1.0, 1.0, 2.0}, 5, 2.0},
    };
    open();
    for (const IntervalCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new layer, because the remembered intervals live in it. The layer is
        // not put on stage, so the picker runs only when called here.
        OrbitHeroGameLayer* game = OrbitHeroGameLayer::create();
        engine::RefPtr<OrbitHeroGameLayer> keep(game);
        for (double t : c.remembered) {
            engine::random::script({intervalDraw(t)});
            game->tempFunc(0);
            // Each remembered value has to be accepted at its first attempt, or the history would
            // differ from the one in the table.
            ASSERT_EQ(engine::random::scriptRemaining(), 0u);
        }
        std::vector<long> draws;
        for (double t : c.attempts) draws.push_back(intervalDraw(t));
        // A spare draw, so that one attempt too many shows up as a wrong count instead of running
        // past the script. For "the newest" three are scripted, two taken and one is left.
        draws.push_back(intervalDraw(1.0));
        engine::random::script(draws);
        game->tempFunc(0);
        EXPECT_EQ(engine::random::scriptRemaining(), draws.size() - c.drawsTaken);
        EXPECT_NEAR(game->getIntervals().back(), c.chosen, 1e-5);
        // At most four intervals are remembered: with four already there, the fifth call drops the
        // oldest.
        EXPECT_EQ(game->getIntervals().size(), std::min<std::size_t>(c.remembered.size() + 1, 4));
        engine::random::clearScript();
    }
}

TEST_F(OrbitHeroGame, AtMostThreeGoodAndTwoBadItemsComeInARowWithoutADrawWhenTheRunDecides) {
    open();
    // Kind, then speed, per item; the fourth and the sixth item draw no kind.
    engine::random::script({kGoodDraw, 0, kGoodDraw, 0, kGoodDraw, 0, 0, kBadDraw, 0, 0});
    // Called directly with no frame in between, so all six items are still present when their
    // kinds are read.
    for (int i = 0; i < 6; ++i) layer()->generateItem(0);
    EXPECT_EQ(engine::random::scriptRemaining(), 0u);
    std::vector<OHItem::Type> kinds;
    for (OHItem* item : items()) kinds.push_back(item->getType());
    const std::vector<OHItem::Type> expected{OHItem::TYPE_GOOD, OHItem::TYPE_GOOD, OHItem::TYPE_GOOD,
                                             OHItem::TYPE_BAD,  OHItem::TYPE_BAD,  OHItem::TYPE_GOOD};
    EXPECT_EQ(kinds, expected);
    // The counters hold the current run only: the sixth item starts a good run at 1 and puts the
    // bad run back to 0.
    EXPECT_EQ(layer()->getGoodCount(), 1);
    EXPECT_EQ(layer()->getBadCount(), 0);
}

TEST_F(OrbitHeroGame, AnItemFadesInOnTheRimAndSpiralsToTheCentreInFiveLapsWithoutEffect) {
    open();
    // A uniform number of 0.5: laps of 4 / 1.25 = 3.2 s.
    engine::random::script({kBadDraw, uniformDraw(0.5)});
    layer()->generateItem(0);
    ASSERT_EQ(items().size(), 1u);
    OHItem* item = items().front();
    engine::RefPtr<OHItem> keep(item);
    EXPECT_EQ(item->getSpriteFrame()->getName(), "dm_shit.png");
    EXPECT_NEAR(item->getContentSize().width * item->getScaleX(), 80, 1e-3);
    EXPECT_EQ(item->getAnchorPoint(), engine::Vec2(0.5f, 0));
    EXPECT_EQ(item->getPosition(), kCentre + engine::Vec2(0, 520));
    EXPECT_FLOAT_EQ(item->getScaleFactorX(), 0.4f);
    EXPECT_NEAR(item->getSpiral()->getDuration(), 3.2f, 1e-5);
    EXPECT_EQ(item->getOpacity(), 0);
    stage.step(30);
    EXPECT_EQ(item->getOpacity(), 255);

    std::vector<float> lapStarts{item->getSpiral()->getStartRadius()};
    for (int lap = 1; lap < 5; ++lap) {
        // A lap of 3.2 s is 192 frames, and 30 of the first were spent on the fade-in, which
        // leaves 162.
        stage.step(lap == 1 ? 162 : 192);
        lapStarts.push_back(item->getSpiral()->getStartRadius());
    }
    EXPECT_EQ(lapStarts, (std::vector<float>{520, 420, 320, 220, 120}));
    EXPECT_FALSE(item->getSpiral()->isEnded());
    stage.step(192);
    EXPECT_TRUE(item->getSpiral()->isEnded());
    stage.step(18);
    EXPECT_EQ(item->getParent(), nullptr);
    // At its fourth lap start the bad item is 220 above the centre, just where the figure waits.
    // Before the first touch that meeting has no effect.
    EXPECT_EQ(score(), 0);
    EXPECT_FALSE(layer()->isStopped());
    EXPECT_TRUE(effects(stage).empty());
}

TEST_F(OrbitHeroGame, AGoodItemIsRiceAndTheSlowestLapsOfTheRimTakeFourSeconds) {
    open();
    engine::random::script({kGoodDraw, uniformDraw(0)});
    layer()->generateItem(0);
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(items().front()->getSpriteFrame()->getName(), "dm_rice.png");
    // A uniform number of 0 leaves the full 4 s, where 0.5 gave 3.2 s.
    EXPECT_NEAR(items().front()->getSpiral()->getDuration(), 4, 1e-5);
}
