// The two seams: random draws (C library, seed, script, uniform, shuffle) and the clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "Stage.h"
#include "engine/Clock.h"
#include "engine/Random.h"

using namespace engine;

// Checks that scripted draws, seeded draws and the clock give repeatable values. The random
// functions share global state: queued script values are used up first, then the seeded C library
// carries on, so the tests seed or script before they draw. The clock tests move a ManualClock by
// hand or let a Stage move it frame by frame.
TEST(Random, ScriptedValuesComeFirstInOrderThenTheCLibraryResumes) {
    random::seed(7);
    ::srand48(7);
    const long expectedAfter = ::lrand48();
    // Seeding again rewinds the generator. The value expected after the script is the first one
    // for seed 7, so scripted draws must not advance the C library.
    random::seed(7);
    std::size_t before = random::drawCount();
    random::script({5, 9, 2147483647L});
    EXPECT_EQ(random::scriptRemaining(), 3u);
    EXPECT_EQ(random::lrand48(), 5);
    EXPECT_EQ(random::rand(), 9);  // both draws share the one script
    EXPECT_EQ(random::lrand48(), 2147483647L);
    EXPECT_EQ(random::scriptRemaining(), 0u);
    EXPECT_EQ(random::lrand48(), expectedAfter);
    // Three scripted draws and one from the C library all count.
    EXPECT_EQ(random::drawCount() - before, 4u);

    random::script({1, 2});
    random::clearScript();
    EXPECT_EQ(random::scriptRemaining(), 0u);
}

TEST(Random, TheSameSeedGivesTheCLibrarySequence) {
    random::seed(12345);
    std::vector<long> first;
    for (int i = 0; i < 5; ++i) first.push_back(random::lrand48());
    ::srand48(12345);
    for (long v : first) EXPECT_EQ(v, ::lrand48());
    random::seed(12345);
    for (long v : first) EXPECT_EQ(v, random::lrand48());

    // rand() and lrand48() are separate generators in the C library, so one seed() call has to set
    // both.
    random::seed(99);
    int r = random::rand();
    ::srand(99);
    EXPECT_EQ(r, ::rand());
}

TEST(Random, UniformIsTheDrawOver2To31AndCanBeExactlyOne) {
    // 2147483647 has no exact float and rounds up to 2^31, which gives 1.0. 2147483520 is 2^31 -
    // 128, the largest float below 2^31.
    const std::pair<long, float> cases[] = {
        {0, 0.0f}, {1073741824L, 0.5f}, {536870912L, 0.25f}, {2147483647L, 1.0f}, {2147483520L, 0.99999994f}};
    for (auto [draw, expected] : cases) {
        random::script({draw});
        EXPECT_EQ(random::uniform(), expected) << "draw " << draw;
    }
}

TEST(Random, ShuffleDrawsFromTheBack) {
    std::vector<int> v{1, 2, 3, 4, 5};
    // i = 4: 7 % 5 = 2 swaps [4] and [2]; i = 3: 0 swaps [3] and [0]; i = 2: 2 keeps; i = 1: 1 keeps.
    random::script({7, 0, 2, 1});
    random::shuffle(v.begin(), v.end());
    EXPECT_EQ(v, (std::vector<int>{4, 2, 5, 1, 3}));
    EXPECT_EQ(random::scriptRemaining(), 0u);
}

TEST(Clock, ManualClockMovesOnlyWhenToldAndReadsItsDateAsUtc) {
    ManualClock clock(0);
    clock.setDate(2015, 6, 20, 23, 59, 30);
    std::tm t = clock.localTime();
    EXPECT_EQ(t.tm_year + 1900, 2015);
    EXPECT_EQ(t.tm_mon + 1, 6);
    EXPECT_EQ(t.tm_mday, 20);
    // 23:59:30 plus 30 seconds is midnight, so the day must roll over too.
    clock.advanceMillis(30'000);
    t = clock.localTime();
    EXPECT_EQ(t.tm_mday, 21);
    EXPECT_EQ(t.tm_hour, 0);
    EXPECT_EQ(clock.nowMillis() % 1000, 0);
}

TEST(Clock, TheStageInstallsAManualClockThatAdvancesWithTheFrames) {
    testkit::Stage stage;
    int64_t start = Clock::get().nowMillis();
    stage.step(60);
    EXPECT_EQ(Clock::get().nowMillis() - start, 1000);
    // Three frames are exactly 50 ms; rounding each frame to 16 or 17 ms would give 48 or 51.
    stage.step(3);
    EXPECT_EQ(Clock::get().nowMillis() - start, 1050);
    Clock::set(nullptr);  // back to the system clock
    EXPECT_GT(Clock::get().nowMillis(), 1'600'000'000'000LL);
}
