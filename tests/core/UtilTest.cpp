// Time texts, the local date, integer lists and the wrapped clock and random number.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "Stage.h"
#include "Util.h"
#include "engine/Random.h"

// Fixes the exact results of the Util helpers with tables of inputs and expected values. Each test
// builds a Stage before it asks for the Util singleton, and the date and millisecond tests set
// that stage's clock before they call. The random number depends on both the clock and a draw, so
// its test scripts the draw as well and clears the script before it goes on with unscripted draws.
TEST(Util, TimeTexts) {
    struct Case {
        long ms;
        const char* withHundredths;
        const char* withoutHundredths;
    };
    // Hundredths are cut, not rounded: 65,430 ms is 1 min 5 s and 43 hundredths, and 9 ms shows as
    // 00. The hour field appears from 3,600,000 ms on. Hours stop at 99, while the rest still
    // counts: 400 h plus 125,670 ms ends in 02:05:67.
    const Case cases[] = {
        {0, "00:00:00", "00:00"},
        {9, "00:00:00", "00:00"},
        {65'430, "01:05:43", "01:05"},
        {3'599'999, "59:59:99", "59:59"},
        {3'600'000, "01:00:00:00", "01:00:00"},
        {3'725'010, "01:02:05:01", "01:02:05"},
        {400L * 3'600'000 + 125'670, "99:02:05:67", "99:02:05"},
    };
    testkit::Stage stage;
    Util* util = Util::getInstance();
    for (const Case& c : cases) {
        EXPECT_EQ(util->turnToTimeFormat(c.ms, true), c.withHundredths) << c.ms;
        EXPECT_EQ(util->turnToTimeFormat(c.ms, false), c.withoutHundredths) << c.ms;
    }
    EXPECT_FLOAT_EQ(util->turnToTimeFloat(2500), 2.5f);
}

TEST(Util, CutStringToVectorReadsPiecesLikeAtoi) {
    struct Case {
        std::string text;
        const char* separators;
        std::vector<int> appended;
    };
    // Empty pieces add nothing, so "5,,7," gives two numbers, and each character of the separator
    // text splits by itself. A piece without digits reads as 0, and a number too large for int is
    // held at INT_MAX or INT_MIN. The 1,500-digit piece shows that length alone does not break the
    // parsing.
    const Case cases[] = {
        {"12:05:43", ":", {12, 5, 43}},
        {"00:00:00", ":", {0, 0, 0}},
        {"", ":", {}},
        {":::", ":", {}},
        {"0,0,100,0", ",", {0, 0, 100, 0}},
        {"5,,7,", ",", {5, 7}},
        {" -3x;+4", ",;", {-3, 4}},
        {"abc,9", ",", {0, 9}},
        {"99999999999,-99999999999", ",", {INT_MAX, INT_MIN}},
        {std::string(1500, '1') + ",2", ",", {INT_MAX, 2}},
    };
    testkit::Stage stage;
    for (const Case& c : cases) {
        // The list starts with one element to show that results are appended and old content
        // stays.
        std::vector<int> list = {42};
        Util::getInstance()->cutStringToVector(c.text, &list, c.separators);
        std::vector<int> expected = {42};
        expected.insert(expected.end(), c.appended.begin(), c.appended.end());
        EXPECT_EQ(list, expected) << c.text.substr(0, 40);
    }
}

TEST(Util, CurrentDayAndYesterdayFromTheClock) {
    struct Case {
        int year, month, day;
        const char* today;
        const char* yesterday;
    };
    const Case cases[] = {
        {2015, 6, 20, "2015-06-20", "2015-06-19"},
        {2016, 3, 1, "2016-03-01", "2016-02-29"},
        {2026, 1, 1, "2026-01-01", "2025-12-31"},
    };
    testkit::Stage stage;
    coretest::LogCapture log;
    for (const Case& c : cases) {
        stage.clock().setDate(c.year, c.month, c.day);
        // Drops the lines of the previous row, since the check below compares the complete list.
        log.clear();
        EXPECT_EQ(Util::getInstance()->getCurrentDay(), c.today);
        EXPECT_EQ(Util::getInstance()->getYesterdayInfo(), c.yesterday);
        // The two calls together log three lines, with yesterday's date twice; their number and
        // order are part of the check.
        EXPECT_EQ(log.linesStartingWith(":"), (std::vector<std::string>{std::string(":yesterday:") + c.yesterday,
                                                                        std::string(":timeinfo:") + c.today,
                                                                        std::string(":yesterday:") + c.yesterday}));
    }
}

TEST(Util, MillisecondClockAndRandomWrapAt32Bits) {
    struct Case {
        int64_t millis;
        long draw;
        int32_t micro;
        int32_t rand;
    };
    // The result is the low 32 bits of clock times draw, without its sign. 0x40000000 times 3 is
    // 0xC0000000, which is -0x40000000 as a signed value and comes back as 0x40000000. A product
    // of -2^31 has no positive 32-bit counterpart, so INT32_MAX is expected.
    const Case cases[] = {
        {3, 5, 3, 15},
        {0x1'0000'0007LL, 2, 7, 14},
        {0x8000'0001LL, 1, INT32_MIN + 1, INT32_MAX},
        {0x1'0000LL, 0x8000, 0x1'0000, INT32_MAX},  // the product wraps to -2^31
        {0x4000'0000LL, 3, 0x4000'0000, 0x4000'0000},
    };
    testkit::Stage stage;
    Util* util = Util::getInstance();
    for (const Case& c : cases) {
        stage.clock().setMillis(c.millis);
        EXPECT_EQ(util->getMicroSecond(), c.micro) << c.millis;
        engine::random::script({c.draw});
        EXPECT_EQ(util->getRand(), c.rand) << c.millis;
    }
    engine::random::clearScript();
    for (int i = 0; i < 1000; ++i) {
        stage.clock().advanceMillis(7919);
        EXPECT_GE(util->getRand(), 0);
    }
}

TEST(Util, DigitGroupsAndAnchorChange) {
    testkit::Stage stage;
    Util* util = Util::getInstance();
    EXPECT_EQ(util->addSpaceToString("1234567"), "1,234,567");
    EXPECT_EQ(util->addSpaceToString("123"), "123");
    EXPECT_EQ(util->addSpaceToString(""), "");
    // 22 digits need 7 commas, hence 29 characters. The number exceeds 64 bits, so it has to be
    // handled as text.
    EXPECT_EQ(util->addSpaceToString(std::string(22, '9')).size(), 29u);

    engine::Node* node = engine::Node::create();
    node->setContentSize(engine::Size(100, 40));
    node->setPosition(engine::Vec2(10, 20));
    util->changeAnchorPoint(node, engine::Vec2(0.5f, 1.0f));
    // The position moves by size times anchor, 10 + 100 * 0.5 and 20 + 40 * 1, so the node covers
    // the same area as before.
    EXPECT_EQ(node->getPosition(), engine::Vec2(60, 60));
    EXPECT_EQ(node->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
}
