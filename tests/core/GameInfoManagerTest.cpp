// The game table in both languages, byte for byte, and the run state at start-up.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "GameInfoManager.h"
#include "GlobalData.h"
#include "CoreTestSupport.h"
#include "Stage.h"

namespace {

// One expected row of the table with the texts of both languages. The position is what getGameInfo
// is asked for, while the type is the game's own number, and the two follow different orders:
// position 0 holds type 26 and position 26 holds type 1. Mixing them up would still find a row,
// only that of another game.
struct Row {
    int position;
    int type;
    const char* key;
    // The five scores rise from left to right in each row. They are compared as a whole array, so
    // a swapped pair fails just like a wrong number.
    std::array<int, 5> stars;
    const char* nameEnglish;
    // The texts are compared byte for byte, so spelling, capitals, brackets and blanks must match
    // the table exactly. A change to a text in the table needs the same change here.
    const char* ruleEnglish;
    const char* nameChinese;
    const char* ruleChinese;
};

// By menu position, with the Chinese separators already replaced by the full-width comma.
const Row kRows[] = {
    {0, 26, "MrJump", {200, 400, 600, 800, 1000},
     "Parkour", "Touch screen to jump 1 to 3 times",
     "跑酷", "点击屏幕跳跃（1-3次）"},
    {1, 25, "AA2", {50, 100, 150, 200, 250},
     "AA", "Touch screen to go up",
     "风车", "点击屏幕让zibbet插入空隙"},
    {2, 29, "CrossStreet", {400, 800, 1600, 3200, 6400},
     "Across Roads", "Press screen to speed up",
     "过路", "按住屏幕加速"},
    {3, 16, "Kungfu", {20, 40, 80, 160, 320},
     "Kungfu", "Slide scrren to hit the enemies",
     "功夫", "滑动屏幕出拳击退敌人"},
    {4, 27, "CrazyRun", {200, 400, 800, 1200, 1600},
     "Zezor Irudar", "Touch left to turn left, touch right to turn right",
     "转角", "点击左边左转，点击右边右转"},
    {5, 30, "VozovaDuz02", {10, 20, 40, 80, 160},
     "Vozova Duz 2", "Touch up to jump, touch down to glide",
     "不死忍者2", "点击虚线上方跳跃，点击虚线下方下滑"},
    {6, 6, "JumpingFool", {5, 10, 20, 40, 80},
     "Virizir Ozav", "Touch screen to Jump",
     "极限跳跃", "点击屏幕跳跃(可连续跳)"},
    {7, 19, "ColorNinja02", {10, 20, 40, 80, 160},
     "Zevir Ozeda 2", "Touch screen when they have same color",
     "彩色忍者2", "颜色相同时点击屏幕"},
    {8, 8, "SwingRope", {3, 6, 12, 18, 24},
     "Swing Rope", "Touch screen to jump",
     "荡绳索", "点击屏幕跳到下一个绳索"},
    {9, 4, "DodgeBall", {10000, 20000, 40000, 80000, 160000},
     "Dodge Ball", "Press screen to walk",
     "躲球王", "长按屏幕左右走动，不要被小球砸到"},
    {10, 7, "DoubleSwimmer", {10, 20, 40, 80, 160},
     "2 Walkers", "Touch screen to change track, eat heart and avoid bones",
     "路人", "点击屏幕切换轨道，避开骷髅，吃掉爱心"},
    {11, 12, "TrueMan", {10000, 20000, 40000, 80000, 160000},
     "True Man", "Slide screen to walk",
     "真男人", "滑动屏幕走动，避开飞镖"},
    {12, 3, "GreedyMan", {5, 10, 20, 35, 50},
     "Queue", "Slide screen to walk",
     "排队", "滑动屏幕走动，增长zibbet队伍"},
    {13, 14, "BraveSwimmer", {10, 20, 40, 80, 160},
     "2 Swimmers", "Touch screen to change track",
     "双人赛跑", "点击屏幕切换轨道"},
    {14, 13, "OrbitHero", {5, 10, 20, 40, 80},
     "Orbit Hero", "Touch screen to go up, eat heart and avoid bones",
     "螺旋", "点击屏幕跳到上一层，不要掉进洞里，避开骷髅，吃掉爱心"},
    {15, 22, "Thief", {5, 10, 20, 40, 80},
     "Thief", "Touch screen to jump 1 or 2 times",
     "小偷", "点击屏幕跳跃（可跳1-2次）， 不要撞到障碍物"},
    {16, 11, "SwimMaster", {10, 20, 40, 80, 160},
     "Run Master", "Touch screen to change track",
     "跑步达人", "点击屏幕切换轨道，避开敌人"},
    {17, 15, "BallKing", {100, 200, 400, 800, 1600},
     "Jump!Jump!", "Touch screen to jump",
     "跳跳跳", "点击屏幕跳到云彩上"},
    {18, 2, "NoOneDie", {10, 20, 40, 80, 160},
     "Never Die", "Touch screen to jump",
     "不死忍者", "点击屏幕跳过障碍"},
    {19, 17, "Circle", {5, 10, 20, 40, 80},
     "Hoops", "Press screen to jump",
     "过圈圈", "长按屏幕蓄力跳过圈圈"},
    {20, 23, "AA", {9, 18, 36, 72, 144},
     "Spin Color", "Touch screen to drop to the same color",
     "转色", "点击屏幕让zibbet落到相应色块"},
    {21, 10, "ColorNinja", {10, 20, 40, 80, 160},
     "Zevir Ozeda", "Touch screen to jump, hit these enemies(jump 1,2,3 times)",
     "彩色忍者", "点击屏幕跳跃（可跳1-3次），撞开这两种敌人"},
    {22, 18, "Circle02", {4, 8, 16, 32, 64},
     "Hoops 2", "Press screen to jump",
     "圈圈王", "长按屏幕蓄力跳过圈圈"},
    {23, 21, "FlyUp", {5, 10, 20, 40, 80},
     "Fly Up", "Touch screen to fly up",
     "飞升", "点击屏幕向上飞，避开障碍物"},
    {24, 24, "WalkAndRun", {5, 10, 20, 40, 80},
     "Walk And Run", "Press screen to run",
     "走走跑跑", "长按屏幕跑步，松开手指走路"},
    {25, 28, "Amazingjump2", {5, 10, 20, 40, 80},
     "Virizir Ozav 2", "Touch screen to Jump",
     "极限跳跃2", "点击屏幕跳跃(可连续跳)"},
    {26, 1, "StickHero", {10, 20, 40, 80, 160},
     "Zerez Urad", "Press screen to stretch out the stick",
     "棍子英雄", "长按屏幕伸长棍子"},
    {27, 20, "Kungfu02", {50, 100, 200, 400, 800},
     "Kungfu 2", "Touch screen to hit out the box",
     "功夫2", "点击两边屏幕击飞箱子"},
    {28, 5, "JumpCloud", {5, 10, 20, 40, 80},
     "Jump Cloud", "Touch screen to jump",
     "跳云彩", "点击屏幕跳到上面一层"},
    {29, 9, "NoCrash", {4, 8, 12, 24, 48},
     "NoCrash", "Touch screen to change track",
     "别撞", "点击屏幕切换方向"},
};

// Shared by the two language tests. Type, key and scores are expected to be the same in both
// languages; only the name and the rule are chosen by the flag.
void expectTable(bool chinese) {
    // The stage is built before the table is asked for, because it sets the device language that
    // decides which texts the table gives.
    testkit::Stage stage(coretest::stageOptions(chinese));
    GameInfoManager* table = GameInfoManager::getInstance();
    for (const Row& row : kRows) {
        // Adds the position to each failure message in this round, since the checks below would
        // otherwise look the same for all rows.
        SCOPED_TRACE("position " + std::to_string(row.position));
        const GameInfo& info = table->getGameInfo(row.position);
        EXPECT_EQ(info.m_type, row.type);
        EXPECT_EQ(info.m_key, row.key);
        EXPECT_EQ(info.m_starScores, row.stars);
        EXPECT_EQ(info.m_name, chinese ? row.nameChinese : row.nameEnglish);
        EXPECT_EQ(info.m_rule, chinese ? row.ruleChinese : row.ruleEnglish);
        // Checks separately that no separator is left in the rule, in English as well as in
        // Chinese. This would still catch one if the same "###" had slipped into the expected text
        // above.
        EXPECT_EQ(info.m_rule.find("###"), std::string::npos);
    }
}

}  // namespace

// Each language runs as its own test with its own stage, so a failure names the language at once.
TEST(GameInfoManager, ThirtyRowsInEnglish) { expectTable(false); }

TEST(GameInfoManager, ThirtyRowsInChinese) { expectTable(true); }

// The expected rule is spelled out in bytes, so this check does not depend on how the compiler
// reads the Chinese characters in this source file, as the rows above do. The bytes \xef\xbc\x8c
// are the full-width comma in UTF-8.
TEST(GameInfoManager, ChineseSeparatorIsTheFullWidthComma) {
    testkit::Stage stage(coretest::stageOptions(true));
    // Type 13 (position 14) has two separators; type 22 (position 15) keeps the blank after its own.
    EXPECT_EQ(GameInfoManager::getInstance()->getGameInfo(14).m_rule,
              "\xe7\x82\xb9\xe5\x87\xbb\xe5\xb1\x8f\xe5\xb9\x95\xe8\xb7\xb3\xe5\x88\xb0\xe4\xb8\x8a"
              "\xe4\xb8\x80\xe5\xb1\x82\xef\xbc\x8c\xe4\xb8\x8d\xe8\xa6\x81\xe6\x8e\x89\xe8\xbf\x9b"
              "\xe6\xb4\x9e\xe9\x87\x8c\xef\xbc\x8c\xe9\x81\xbf\xe5\xbc\x80\xe9\xaa\xb7\xe9\xab\x85"
              "\xef\xbc\x8c\xe5\x90\x83\xe6\x8e\x89\xe7\x88\xb1\xe5\xbf\x83");
    // Looks for the comma, a blank and the first character after it as one run of bytes. Finding
    // it shows that the replacement touches only the separator and does not trim the text around
    // it.
    EXPECT_NE(GameInfoManager::getInstance()->getGameInfo(15).m_rule.find("\xef\xbc\x8c \xe4\xb8\x8d"),
              std::string::npos);
}

// The tried values lie just below the first position, just above the last one and far outside, so
// both ends of the range are covered.
TEST(GameInfoManager, PositionOutsideTheTableGivesPositionZero) {
    testkit::Stage stage;
    GameInfoManager* table = GameInfoManager::getInstance();
    for (int position : {-1, 30, 1000}) {
        // Compares addresses and not contents: a position outside the table must lead to the very
        // element of position 0. Callers therefore get a usable row for a bad position and no sign
        // that it was bad.
        EXPECT_EQ(&table->getGameInfo(position), &table->getGameInfo(0)) << position;
    }
    // Position 29 still gives its own row, which puts the upper limit exactly between 29 and 30.
    EXPECT_EQ(table->getGameInfo(29).m_key, "NoCrash");
}

// Checks the values a run starts with and then that the current game follows m_curPosition. The
// default position of 0 already points to a real game, MrJump.
TEST(GlobalData, StartsAtPositionZeroWithNothingTyped) {
    testkit::Stage stage;
    GlobalData* run = GlobalData::getInstance();
    EXPECT_EQ(run->m_curPosition, 0);
    EXPECT_EQ(run->m_lastScore, 0);
    EXPECT_EQ(run->m_lastTime, "");
    // Goes over the whole array whatever its length, so flags added later are checked too.
    for (bool typed : run->m_readyTyped) EXPECT_FALSE(typed);
    EXPECT_EQ(GameInfoManager::getInstance()->getCurGameInfo().m_key, "MrJump");
    // Changing the field is enough to change the current game. getCurGameInfo reads the position
    // when it is called, so 29 leads at once to type 9, the last row.
    run->m_curPosition = 29;
    EXPECT_EQ(GameInfoManager::getInstance()->getCurGameInfo().m_type, 9);
}
