// The rotating-circle game's level table and the score a game starts with at each level.
#include <gtest/gtest.h>

#include "Stage.h"
#include "scene/AA2/AA2Manager.h"

namespace {

struct LevelRow {
    int level;
    int figures;
    float speed;
    int scoreBefore;
};

// The levels as the game's table gives them, with the rounds that follow.
constexpr LevelRow kLevels[] = {
    {0, 6, 130, 0},    {1, 7, 130, 6},    {2, 8, 130, 13},   {3, 9, 130, 21},  {4, 10, 130, 30},
    {5, 11, 130, 40},  {6, 12, 130, 51},  {7, 6, 160, 63},   {8, 7, 160, 69},  {9, 8, 160, 76},
    {13, 12, 160, 114}, {14, 6, 190, 126}, {20, 12, 190, 177}, {21, 6, 220, 189}, {28, 6, 250, 252},
};

}  // namespace

TEST(AA2ManagerTest, LevelTableGivesSixHoopsAGrowingQueueAndAFasterCircleEverySeventhLevel) {
    for (const LevelRow& row : kLevels) {
        const AA2GKInfo info = AA2Manager::getGkInfo(row.level);
        EXPECT_EQ(info.m_hoopCount, 6) << row.level;
        EXPECT_EQ(info.m_figureCount, row.figures) << row.level;
        EXPECT_FLOAT_EQ(info.m_rotationSpeed, row.speed) << row.level;
    }
    // Taken in double precision and converted to float: exactly the float nearest 130.
    EXPECT_EQ(AA2Manager::getGkInfo(0).m_rotationSpeed, static_cast<float>((1 * 0.3 + 1.0) * 100.0));
    // No upper bound.
    EXPECT_FLOAT_EQ(AA2Manager::getGkInfo(700).m_rotationSpeed, 3130);
}

TEST(AA2ManagerTest, LevelStartsAtZeroAndEachClearedLevelAddsItsFiguresToTheStartingScore) {
    const testkit::Stage stage;
    AA2Manager* manager = AA2Manager::getInstance();
    EXPECT_EQ(manager->getGuankia(), 0);
    EXPECT_EQ(manager->getScoreBeforeCurGK(), 0);
    int level = 0;
    for (const LevelRow& row : kLevels) {
        while (level < row.level) {
            manager->gotoNextGK();
            ++level;
        }
        manager->refresh();
        EXPECT_EQ(manager->getGuankia(), row.level);
        EXPECT_EQ(manager->getScoreBeforeCurGK(), row.scoreBefore) << row.level;
        EXPECT_EQ(manager->getCurGKInfo().m_figureCount, row.figures) << row.level;
    }
}
