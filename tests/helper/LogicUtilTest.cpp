// Cutting texts into integers and pieces, and the weighted index over scripted draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HelperTestSupport.h"
#include "helper/LogicUtil.h"

// Empty pieces are skipped, but a piece without a leading number still gives an entry: "x4"
// becomes 0 and "7y" becomes 7. Leading spaces and signs are accepted.
TEST(LogicUtil, CutsIntegersTheWayTheCTokeniserAndAtoiDo) {
    struct Case {
        std::string text;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"0,0,100,0", {0, 0, 100, 0}},    {"5,,7", {5, 7}}, {",,3,", {3}}, {"", {}},
        {" 12,-3,x4,7y", {12, -3, 0, 7}}, {"+8", {8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<int> out{99};
        LogicUtil::getInstance()->cutStringToIntVector(c.text, &out, ",");
        std::vector<int> expected{99};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(out, expected);  // appended, never cleared
    }
}

// The text has 6000 characters and ends with a comma, which adds no entry of its own. The last
// number is 2999 % 10 = 9.
TEST(LogicUtil, CutsTextsLongerThanAnyBuffer) {
    std::string text;
    for (int i = 0; i < 3000; ++i) text += std::to_string(i % 10) + ",";
    std::vector<int> out;
    LogicUtil::getInstance()->cutStringToIntVector(text, &out, ",");
    ASSERT_EQ(out.size(), 3000u);
    EXPECT_EQ(out[2999], 9);
}

// Unlike the integer cut, this one keeps empty pieces, including the one after a final separator:
// "a,,b," gives four. A text without a separator comes back whole.
TEST(LogicUtil, CutsPieces) {
    std::vector<std::string> out;
    LogicUtil::getInstance()->cutStringToStringVector("a,,b,", &out, ',');
    EXPECT_EQ(out, (std::vector<std::string>{"a", "", "b", ""}));
    out.clear();
    LogicUtil::getInstance()->cutStringToStringVector("whole", &out, ',');
    EXPECT_EQ(out, (std::vector<std::string>{"whole"}));
}

TEST(LogicUtil, WeightedIndexFollowsTheRunningSums) {
    testkit::Stage stage;
    // Weights 10, 30, 60, 0: remainders 0-9 give 0, 10-39 give 1, 40-99 give 2; 100 is 0 again.
    helpertest::scriptDraws(stage, {0, 9, 10, 39, 40, 99, 100, 1299});
    const std::vector<int> weights{10, 30, 60, 0};
    std::vector<int> drawn;
    for (int i = 0; i < 8; ++i) drawn.push_back(LogicUtil::getInstance()->getIndexFromWeights(weights));
    // 1299 leaves 99 after division by the total of 100, so the last draw gives 2. Index 3 has
    // weight 0 and is not reached by any remainder.
    EXPECT_EQ(drawn, (std::vector<int>{0, 0, 1, 1, 2, 2, 0, 2}));
}

// One negative weight makes a list unusable even if its sum is positive, as with {5, -1, 5, 0}. No
// random number is used up in these cases, so later scripted draws keep their order, and each list
// logs one line.
TEST(LogicUtil, WeightsWithoutATotalGiveIndexZeroWithoutDrawing) {
    testkit::Stage stage;
    coretest::LogCapture log;
    const std::vector<std::vector<int>> unusable{{}, {0, 0, 0, 0}, {5, -1, 5, 0}};
    const std::size_t drawsBefore = engine::random::drawCount();
    for (const auto& weights : unusable) EXPECT_EQ(LogicUtil::getInstance()->getIndexFromWeights(weights), 0);
    EXPECT_EQ(engine::random::drawCount(), drawsBefore);
    EXPECT_EQ(log.linesStartingWith("LogicUtil::getIndexFromWeights").size(), 3u);
}

// The total is 4294967294, which a signed 32-bit sum cannot hold. The draw of 2147483646 lies just
// below the first running sum above zero, 2147483647, so index 2 is chosen.
TEST(LogicUtil, HugeWeightsDoNotOverflowTheTotal) {
    testkit::Stage stage;
    helpertest::scriptDraws(stage, {2147483646});
    const std::vector<int> weights{0, 0, 2147483647, 2147483647};
    EXPECT_EQ(LogicUtil::getInstance()->getIndexFromWeights(weights), 2);
}
