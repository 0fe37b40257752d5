// The elapsed-time clock across pauses and the background, and the countdown bar's ticks, reward, time
// over and resumption.
#include <gtest/gtest.h>

#include <string>

#include "KitTestSupport.h"
#include "Notifications.h"
#include "engine/Label.h"
#include "engine/NotificationCenter.h"
#include "engine/Scheduler.h"
#include "scene/RZTimeProgress.h"
#include "scene/TimeLabel.h"

using kittest::showOnStage;

namespace {

// Notifications are matched by name alone, so the clock is driven without a call on it: these
// tests pause and resume it only through posts.
void post(const char* name) { engine::NotificationCenter::getInstance()->postNotification(name); }

// Relies on the text label being the clock's first child. The cast gives null for another kind of
// node, and front() needs at least one child, so a new child put ahead of the label breaks every
// caller.
engine::Label* labelOf(const TimeLabel* clock) { return dynamic_cast<engine::Label*>(clock->getChildren().front()); }

// The "Time Over" texts on the running scene.
int timeOverTexts(const testkit::Stage& stage, const std::string& text) {
    // Counts the matches instead of stopping at the first, so that a second announcement shows up
    // as 2. Only direct children of the scene are looked at, since the text is attached there and
    // not to the bar.
    int found = 0;
    for (engine::Node* child : stage.scene()->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(child);
        if (label && label->getString() == text) ++found;
    }
    return found;
}

}  // namespace

TEST(TimeLabel, CountsWallClockTimeWithoutThePausedSpans) {
    testkit::Stage stage;
    TimeLabel* clock = TimeLabel::create();
    showOnStage(stage, {clock});
    EXPECT_EQ(labelOf(clock)->getString(), "00:00");
    EXPECT_FLOAT_EQ(labelOf(clock)->getTTFFontSize(), 60);
    EXPECT_EQ(labelOf(clock)->getColor(), engine::Color3B::WHITE);

    clock->startCount();
    stage.runFor(2);
    post(kEventPause);
    // Moves wall time on without running frames. Of the 66.5 s that pass in all, these 5 s must be
    // missing from the result.
    stage.clock().advanceMillis(5000);  // paused for 5 s
    post(kEventResume);
    stage.runFor(59.5f);
    // 2 s before the pause and 59.5 s after it give 61,500 ms, which is 1 minute, 1 second and 50
    // hundredths. The label drops the hundredths that getTimeString() adds.
    EXPECT_EQ(clock->getDuration(), 61500);
    EXPECT_EQ(clock->getTimeString(), "01:01:50");
    EXPECT_EQ(labelOf(clock)->getString(), "01:01");

    clock->stopCount();
    stage.runFor(3);
    EXPECT_EQ(clock->getDuration(), 61500);

    clock->setColor(engine::Color3B(1, 2, 3));
    EXPECT_EQ(labelOf(clock)->getColor(), engine::Color3B(1, 2, 3));
}

// The pauses overlap: one runs from 10 s to 101 s, the other from 11 s to 100 s. Their union is 91
// s, so 101 - 91 leaves 10 s of play. Subtracting each span by itself would take off 91 + 89 = 180
// s and end at -79 s. The count therefore has to stand still until as many resumes as pauses have
// come.
TEST(TimeLabel, OverlappingPausesAreLeftOutOnceAndTheTimeNeverGoesBelowZero) {
    testkit::Stage stage;
    TimeLabel* clock = TimeLabel::create();
    showOnStage(stage, {clock});
    clock->startCount();
    stage.clock().advanceMillis(10'000);  // play 10 s
    post(kEventPause);                    // the pause screen
    stage.clock().advanceMillis(1'000);
    post(kEventPause);  // the background
    stage.clock().advanceMillis(89'000);
    post(kEventResume);  // the foreground
    stage.clock().advanceMillis(1'000);
    // Only the clock was advanced and no frame ran, so the update is called by hand to take in the
    // new time.
    clock->update(0);
    EXPECT_EQ(clock->getDuration(), 10'000);  // still paused: the pause screen is up
    post(kEventResume);                        // the resume button
    stage.clock().advanceMillis(2'000);
    clock->update(0);
    // Counting goes on from the second resume: 10,000 + 2,000 ms.
    EXPECT_EQ(clock->getDuration(), 12'000);
    EXPECT_EQ(clock->getTimeString(), "00:12:00");

    // A resume without a pause before it leaves nothing out.
    post(kEventResume);
    stage.clock().advanceMillis(1'000);
    clock->update(0);
    EXPECT_EQ(clock->getDuration(), 13'000);

    // A clock started during a pause counts from the resume.
    TimeLabel* late = TimeLabel::create();
    stage.scene()->addChild(late);
    post(kEventPause);
    stage.clock().advanceMillis(4'000);
    // Started 4 s into a 7 s pause. The 3 s still to come must not count, nor may the 4 s before
    // the start be subtracted, which leaves the 500 ms after the resume.
    late->startCount();
    stage.clock().advanceMillis(3'000);
    post(kEventResume);
    stage.clock().advanceMillis(500);
    late->update(0);
    EXPECT_EQ(late->getDuration(), 500);
}

// The clock sits under a game node that leaves the frame loop during the pause, as a paused game
// layer does. 3 + 4 + 1 = 8 s pass in all, and a clock that missed the notifications while halted
// would show 00:08 instead of 00:04.
TEST(TimeLabel, TheGamePauseHaltsTheLabelWhichCatchesUpAfterTheResume) {
    testkit::Stage stage;
    engine::Node* game = engine::Node::create();
    TimeLabel* clock = TimeLabel::create();
    game->addChild(clock);
    showOnStage(stage, {game});
    clock->startCount();
    stage.runFor(3);
    // The exit comes before the pause is posted, and below the resume is posted before the node
    // enters again. Both notifications thus reach the clock while it is off the frame loop.
    game->onExit();
    post(kEventPause);
    stage.runFor(4);
    EXPECT_EQ(labelOf(clock)->getString(), "00:03");
    post(kEventResume);
    game->onEnter();
    stage.runFor(1);
    EXPECT_EQ(labelOf(clock)->getString(), "00:04");
}

TEST(RZTimeProgress, TenSecondBarTicksSixHundredTimesThenSaysTimeOverOnce) {
    for (bool chinese : {false, true}) {
        SCOPED_TRACE(chinese);
        testkit::Stage stage(kittest::stageOptions(chinese));
        int overs = 0;
        RZTimeProgress* bar = RZTimeProgress::create(600, RZTimeProgress::UPRIGHT, 10, [&] { ++overs; });
        showOnStage(stage, {bar});
        ASSERT_NE(bar->getBarTimer(), nullptr);
        EXPECT_EQ(bar->getBarTimer()->getMidpoint(), engine::Vec2(0, 0));
        EXPECT_EQ(bar->getBarTimer()->getBarChangeRate(), engine::Vec2(0, 1));
        bar->startCount();
        EXPECT_EQ(bar->getTotalTicks(), 600);
        stage.step(150);
        // One tick goes per frame: 600 - 150 = 450, and 450 / 600 is 75 percent.
        EXPECT_EQ(bar->getRemainingTicks(), 450);
        EXPECT_FLOAT_EQ(bar->getBarTimer()->getPercentage(), 75);
        // 150 + 449 = 599 ticks, one short of the end, which pins the time over to exactly the
        // 600th tick.
        stage.step(449);
        EXPECT_FALSE(bar->getTimeOver());
        EXPECT_EQ(overs, 0);
        stage.step(1);
        EXPECT_TRUE(bar->getTimeOver());
        EXPECT_EQ(overs, 1);
        EXPECT_FLOAT_EQ(bar->getBarTimer()->getPercentage(), 0);

        const std::string text = chinese ? "时间到" : "Time Over";
        ASSERT_EQ(timeOverTexts(stage, text), 1);
        // The text is the scene's last child, so it is drawn over what was there before it.
        engine::Node* over = stage.scene()->getChildren().back();
        EXPECT_EQ(over->getPosition(), engine::Vec2(540, 960));
        EXPECT_FLOAT_EQ(over->getScale(), 3);
        EXPECT_EQ(over->getColor(), engine::Color3B::RED);
        EXPECT_FLOAT_EQ(static_cast<engine::Label*>(over)->getTTFFontSize(), 150);
        // The text shrinks from scale 3 to 1 within 12 frames, 0.2 s at 60 frames a second.
        stage.step(12);
        EXPECT_FLOAT_EQ(over->getScale(), 1);

        // An empty bar has nothing left to count: resuming it announces nothing again.
        bar->resumeCount();
        stage.step(60);
        EXPECT_EQ(overs, 1);
        EXPECT_EQ(timeOverTexts(stage, text), 1);
    }
}

TEST(RZTimeProgress, RewardStopAndResume) {
    testkit::Stage stage;
    // The callback is null here, so running out further down also shows that the bar can end
    // without one.
    RZTimeProgress* bar = RZTimeProgress::create(600, RZTimeProgress::TURNED, 10, nullptr);
    showOnStage(stage, {bar});
    EXPECT_FLOAT_EQ(bar->getRotation(), 90);
    bar->startCount();
    stage.step(500);
    // The reward is a share of the total, not of what is left: 600 - 500 = 100 ticks, plus 0.25 *
    // 600 = 150, makes 250.
    bar->rewardValue(0.25f);
    EXPECT_EQ(bar->getRemainingTicks(), 250);
    stage.step(100);
    bar->rewardValue(0.25f);
    EXPECT_EQ(bar->getRemainingTicks(), 300);
    // 300 + 0.9 * 600 would be 840, and the count is capped at the total of 600.
    bar->rewardValue(0.9f);
    EXPECT_EQ(bar->getRemainingTicks(), 600);

    stage.step(300);
    EXPECT_FLOAT_EQ(bar->getBarTimer()->getPercentage(), 50);
    bar->stopCount();
    stage.step(100);
    EXPECT_FLOAT_EQ(bar->getBarTimer()->getPercentage(), 50);
    // Resuming keeps the 300 ticks left at the stop, unlike restartCount(), which goes back to the
    // full 600.
    bar->resumeCount();
    EXPECT_EQ(bar->getRemainingTicks(), 300);
    stage.step(299);
    EXPECT_FALSE(bar->getTimeOver());
    stage.step(1);
    EXPECT_TRUE(bar->getTimeOver());

    // Starting over fills it again.
    bar->restartCount();
    EXPECT_FLOAT_EQ(bar->getBarTimer()->getPercentage(), 100);
    stage.step(1);
    EXPECT_EQ(bar->getRemainingTicks(), 599);
}

// 0.01 s at 60 ticks a second is 0.6, cut down to 0 ticks. Such a bar has no tick on which it
// could end, so startCount() itself has to announce the end, and the percentage must come out as 0
// although the total it would be divided by is 0.
TEST(RZTimeProgress, ScaledToItsHeightAndACountdownWithoutTicksEndsAtOnce) {
    testkit::Stage stage;
    int overs = 0;
    RZTimeProgress* bar = RZTimeProgress::create(640, RZTimeProgress::UPRIGHT, 0.01f, [&] { ++overs; });
    showOnStage(stage, {bar});
    const engine::Node* background = bar->getChildren().front();
    EXPECT_FLOAT_EQ(background->getContentSize().height * bar->getScale(), 640);
    bar->startCount();
    EXPECT_EQ(bar->getTotalTicks(), 0);
    EXPECT_TRUE(bar->getTimeOver());
    EXPECT_EQ(overs, 1);
    EXPECT_FLOAT_EQ(bar->getBarTimer()->getPercentage(), 0);
    // The frames that follow must not call the callback a second time.
    stage.step(30);
    EXPECT_EQ(overs, 1);
}

TEST(RZTimeProgress, BlinkingAndFullBar) {
    testkit::Stage stage;
    RZTimeProgress* bar = RZTimeProgress::create(300, RZTimeProgress::UPRIGHT, 5, nullptr);
    showOnStage(stage, {bar});
    bar->startCount();
    stage.step(60);
    // Changes only what is drawn. 300 - 60 = 240 ticks are left, which would be 80 percent.
    bar->makeFull();
    EXPECT_FLOAT_EQ(bar->getBarTimer()->getPercentage(), 100);
    EXPECT_EQ(bar->getRemainingTicks(), 240);  // the count is not changed
    bar->shake();
    stage.step(6);
    EXPECT_EQ(bar->getBarTimer()->getOpacity(), 0);
    stage.step(6);
    EXPECT_EQ(bar->getBarTimer()->getOpacity(), 255);
    bar->refresh();  // every callback off: the count stands
    stage.step(30);
    // The 12 frames of blinking were still counted, 240 - 12 = 228, and the 30 frames after
    // refresh() were not. The bar is still drawn full, though 228 of 300 would be 76 percent.
    EXPECT_EQ(bar->getRemainingTicks(), 228);
    EXPECT_FLOAT_EQ(bar->getBarTimer()->getPercentage(), 100);
}
