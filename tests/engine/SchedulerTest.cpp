// The scheduler: timer firing rules, repeats, replacing, removal and pausing inside a tick, update order.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Stage.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

using namespace engine;

namespace {

constexpr float kFrame = testkit::Stage::kFrame;

struct FiringCase {
    float interval;
    float timeScale;
    int frames;
    int expectedFirings;
    int expectedFirstFrame;
};

}  // namespace

TEST(Scheduler, TimerFiringTableWithAndWithoutTimeScale) {
    const FiringCase cases[] = {
        {0.1f, 1.0f, 60, 10, 6},    // ten times a second at 60 frames a second
        {0.1f, 1.0f, 600, 100, 6},  // no drift over ten seconds
        {1.0f, 1.0f, 600, 10, 60},  // a whole second is reached on frame 60, not 61
        {2.0f, 1.0f, 600, 5, 120},
        {0.0f, 1.0f, 10, 10, 1},    // a one-frame timer fires once per frame ...
        {0.0f, 3.0f, 10, 10, 1},    // ... whatever the time scale
        {0.0f, 0.25f, 10, 10, 1},
        {0.1f, 2.0f, 60, 20, 3},    // scaled time reaches the interval sooner
        {0.1f, 0.5f, 60, 5, 12},
        {1.0f / 60.0f, 0.5f, 60, 30, 2},
    };
    for (const FiringCase& c : cases) {
        Scheduler scheduler;
        scheduler.setTimeScale(c.timeScale);
        int firings = 0;
        int firstFrame = -1;
        int frame = 0;
        int target = 0;
        scheduler.schedule([&](float) {
            ++firings;
            if (firstFrame < 0) firstFrame = frame;
        }, &target, c.interval, false, "tick");
        for (frame = 1; frame <= c.frames; ++frame) scheduler.update(kFrame);
        EXPECT_EQ(firings, c.expectedFirings) << "interval " << c.interval << " scale " << c.timeScale;
        EXPECT_EQ(firstFrame, c.expectedFirstFrame) << "interval " << c.interval << " scale " << c.timeScale;
    }
}

TEST(Scheduler, CallbackGetsTheScaledFrameTime) {
    Scheduler scheduler;
    scheduler.setTimeScale(2.0f);
    int target = 0;
    float timerDt = 0, updateDt = 0;
    scheduler.schedule([&](float dt) { timerDt = dt; }, &target, 0.0f, false, "t");
    scheduler.scheduleUpdate([&](float dt) { updateDt = dt; }, &target, 0, false);
    scheduler.update(kFrame);
    EXPECT_FLOAT_EQ(timerDt, 2.0f * kFrame);
    EXPECT_FLOAT_EQ(updateDt, 2.0f * kFrame);
}

TEST(Scheduler, FiresAtMostOnceAFrameKeepingAtMostOneIntervalOfLeftover) {
    Scheduler scheduler;
    int target = 0;
    int firings = 0;
    scheduler.schedule([&](float) { ++firings; }, &target, 0.1f, false, "t");
    scheduler.update(1.0f);  // ten intervals in one frame
    EXPECT_EQ(firings, 1);
    scheduler.update(kFrame);  // the kept leftover (one interval) fires again at once
    EXPECT_EQ(firings, 2);
    scheduler.update(kFrame);  // nothing more was kept
    EXPECT_EQ(firings, 2);
    for (int i = 0; i < 4; ++i) scheduler.update(kFrame);
    EXPECT_EQ(firings, 3);  // 0.1 s after the last firing's leftover of one frame
}

TEST(Scheduler, RepeatCountsTheFiringsAfterTheFirst) {
    Scheduler scheduler;
    int target = 0;
    std::vector<int> frames;
    int frame = 0;
    scheduler.schedule([&](float) { frames.push_back(frame); }, &target, 0.1f, 2, 0.0f, false, "rep");
    for (frame = 1; frame <= 60; ++frame) scheduler.update(kFrame);
    EXPECT_EQ(frames, (std::vector<int>{6, 12, 18}));
    EXPECT_FALSE(scheduler.isScheduled("rep", &target));

    // The first firing waits for the delay, the others for the interval.
    frames.clear();
    scheduler.schedule([&](float) { frames.push_back(frame); }, &target, 0.1f, 1, 0.5f, false, "delayed");
    for (frame = 1; frame <= 60; ++frame) scheduler.update(kFrame);
    EXPECT_EQ(frames, (std::vector<int>{30, 36}));
}

TEST(Scheduler, ScheduleOnceOnANodeFiresOnceAfterItsDelay) {
    testkit::Stage stage;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    stage.step(1);
    std::vector<unsigned> frames;
    scene->scheduleOnce([&](float) { frames.push_back(Director::getInstance()->getTotalFrames()); }, 0.5f, "once");
    unsigned start = Director::getInstance()->getTotalFrames();
    stage.step(120);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0] - start, 29u);  // counted before the frame's number goes up: the 30th frame
    EXPECT_FALSE(scene->isScheduled("once"));
}

TEST(Scheduler, SchedulingAnExistingKeyReplacesTheTimerAndRestartsItsTime) {
    Scheduler scheduler;
    int target = 0;
    int first = 0, second = 0;
    scheduler.schedule([&](float) { ++first; }, &target, 0.1f, false, "k");
    for (int i = 0; i < 4; ++i) scheduler.update(kFrame);
    scheduler.schedule([&](float) { ++second; }, &target, 0.1f, false, "k");
    for (int i = 0; i < 5; ++i) scheduler.update(kFrame);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);  // its time started again: 5 frames are not yet 0.1 s
    scheduler.update(kFrame);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
}

TEST(Scheduler, CallbacksMayUnscheduleThemselvesAndOthersWithinTheTick) {
    Scheduler scheduler;
    int a = 0, b = 0;
    int aFired = 0, bFired = 0;
    scheduler.schedule([&](float) {
        ++aFired;
        scheduler.unschedule("a", &a);
        scheduler.unscheduleAllForTarget(&b);  // b's timer is due later in this very tick
    }, &a, 0.0f, false, "a");
    scheduler.schedule([&](float) { ++bFired; }, &b, 0.0f, false, "b");
    for (int i = 0; i < 3; ++i) scheduler.update(kFrame);
    EXPECT_EQ(aFired, 1);
    EXPECT_EQ(bFired, 0);
    EXPECT_FALSE(scheduler.isScheduled("a", &a));
}

TEST(Scheduler, TimersAndUpdatesAddedDuringATickStartWithTheNextTick) {
    Scheduler scheduler;
    int a = 0, b = 0;
    std::vector<std::string> calls;
    bool added = false;
    scheduler.schedule([&](float) {
        calls.push_back("a");
        if (added) return;
        added = true;
        scheduler.schedule([&](float) { calls.push_back("b-timer"); }, &b, 0.0f, false, "b");
        scheduler.scheduleUpdate([&](float) { calls.push_back("b-update"); }, &b, 0, false);
    }, &a, 0.0f, false, "a");
    scheduler.update(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    calls.clear();
    scheduler.update(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"b-update", "a", "b-timer"}));
}

TEST(Scheduler, PausingTakesEffectAtOnceWithinATick) {
    Scheduler scheduler;
    int a = 0, b = 0;
    std::vector<std::string> calls;
    scheduler.scheduleUpdate([&](float) {
        calls.push_back("a-update");
        scheduler.pauseTarget(&b);
    }, &a, -1, false);
    scheduler.scheduleUpdate([&](float) { calls.push_back("b-update"); }, &b, 0, false);
    scheduler.schedule([&](float) { calls.push_back("b-timer"); }, &b, 0.0f, false, "t");
    scheduler.update(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"a-update"}));
    scheduler.resumeTarget(&b);
    calls.clear();
    scheduler.update(kFrame);  // a pauses b again, so b stays silent
    EXPECT_EQ(calls, (std::vector<std::string>{"a-update"}));
}

TEST(Scheduler, UpdatesRunByPriorityThenTimersByTargetOrder) {
    Scheduler scheduler;
    int a = 0, b = 0, c = 0;
    std::vector<std::string> calls;
    scheduler.schedule([&](float) { calls.push_back("timer-b"); }, &b, 0.0f, false, "t");
    scheduler.scheduleUpdate([&](float) { calls.push_back("update-a5"); }, &a, 5, false);
    scheduler.scheduleUpdate([&](float) { calls.push_back("update-b0"); }, &b, 0, false);
    scheduler.scheduleUpdate([&](float) { calls.push_back("update-c0"); }, &c, 0, false);
    scheduler.scheduleUpdate([&](float) { calls.push_back("update-c-again"); }, &c, -9, false);  // ignored
    scheduler.schedule([&](float) { calls.push_back("timer-a"); }, &a, 0.0f, false, "t");
    scheduler.update(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"update-b0", "update-c0", "update-a5", "timer-b", "timer-a"}));
}

// A target whose timers were all removed keeps no pause of its own: that is what an object allocated at
// the address of a destroyed (and paused) one sees before the next purge.
TEST(Scheduler, ATargetWithNothingLeftDoesNotPassItsPauseOn) {
    Scheduler scheduler;
    int target = 0;
    int fired = 0;
    scheduler.schedule([](float) {}, &target, 0.0f, true, "old");
    scheduler.unscheduleAllForTarget(&target);
    scheduler.schedule([&](float) { ++fired; }, &target, 0.0f, false, "new");
    scheduler.update(kFrame);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(scheduler.isTargetPaused(&target));
}

TEST(Scheduler, MainThreadFunctionsQueuedFromAnotherThreadRunInOrder) {
    Scheduler scheduler;
    std::vector<int> order;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) scheduler.performFunctionInMainThread([&order, i] { order.push_back(i); });
    });
    worker.join();
    EXPECT_EQ(scheduler.pendingMainThreadFunctions(), 3u);
    scheduler.runFunctionsInMainThread();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(scheduler.pendingMainThreadFunctions(), 0u);
}
