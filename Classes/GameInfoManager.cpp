// The game table, built in the device language; the texts are the game's own, byte for byte.
#include "GameInfoManager.h"

#include <array>
#include <string>

#include "ConstChineseTextManager.h"
#include "DeviceLanguage.h"
#include "FirstUse.h"
#include "GlobalData.h"
#include "engine/Log.h"

namespace {

using StarRow = std::array<int, GameInfo::kStarCount>;

// The distinct star-threshold rows, named by their first and last threshold.
constexpr StarRow kStars10_160 = {10, 20, 40, 80, 160};
// The steps of a row need not double; here they grow by 5, 10, 15 and 15. What the type does
// promise is the count: StarRow has exactly five entries, and the GameInfo constructor receives
// only a bare pointer to the first of them.
constexpr StarRow kStars5_50 = {5, 10, 20, 35, 50};
// The two games that use this row, types 4 and 12, are timed, so the numbers are milliseconds: 10
// seconds earn the first star and 160 seconds the fifth.
constexpr StarRow kStars10000_160000 = {10000, 20000, 40000, 80000, 160000};
constexpr StarRow kStars5_80 = {5, 10, 20, 40, 80};
constexpr StarRow kStars3_24 = {3, 6, 12, 18, 24};
constexpr StarRow kStars4_48 = {4, 8, 12, 24, 48};
constexpr StarRow kStars100_1600 = {100, 200, 400, 800, 1600};
constexpr StarRow kStars20_320 = {20, 40, 80, 160, 320};
constexpr StarRow kStars4_64 = {4, 8, 16, 32, 64};
constexpr StarRow kStars50_800 = {50, 100, 200, 400, 800};
constexpr StarRow kStars9_144 = {9, 18, 36, 72, 144};
constexpr StarRow kStars50_250 = {50, 100, 150, 200, 250};
constexpr StarRow kStars200_1000 = {200, 400, 600, 800, 1000};
// Doubles only up to 800, then climbs by 400, unlike the 400 to 6400 row below, which doubles
// throughout.
constexpr StarRow kStars200_1600 = {200, 400, 800, 1200, 1600};
constexpr StarRow kStars400_6400 = {400, 800, 1600, 3200, 6400};

// Everything below is indexed by game type - 1.

// The menu position of each game type.
constexpr int kPositions[GameInfoManager::kGameCount] = {
    26, 18, 12, 9, 28, 6, 10, 8, 29, 21, 16, 11, 14, 13, 17, 3, 19, 22, 7, 27, 23, 15, 20, 24, 1, 0, 4, 25, 2, 5,
};

// Games with equal thresholds point at one shared row, so editing a row changes every game listed
// with it; give a game its own row to tune it alone. The constructor dereferences every entry, so
// none may be null.
constexpr const StarRow* kStarsByType[GameInfoManager::kGameCount] = {
    &kStars10_160,          // 1
    &kStars10_160,          // 2
    &kStars5_50,            // 3
    &kStars10000_160000,    // 4
    &kStars5_80,            // 5
    &kStars5_80,            // 6
    &kStars10_160,          // 7
    &kStars3_24,            // 8
    &kStars4_48,            // 9
    &kStars10_160,          // 10
    &kStars10_160,          // 11
    &kStars10000_160000,    // 12
    &kStars5_80,            // 13
    &kStars10_160,          // 14
    &kStars100_1600,        // 15
    &kStars20_320,          // 16
    &kStars5_80,            // 17
    &kStars4_64,            // 18
    &kStars10_160,          // 19
    &kStars50_800,          // 20
    &kStars5_80,            // 21
    &kStars5_80,            // 22
    &kStars9_144,           // 23
    &kStars5_80,            // 24
    &kStars50_250,          // 25
    &kStars200_1000,        // 26
    &kStars200_1600,        // 27
    &kStars5_80,            // 28
    &kStars400_6400,        // 29
    &kStars10_160,          // 30
};

// Keys do not depend on the device language and do not follow the displayed names: type 23 has the
// key "AA" and the English name "Spin Color", while type 25 has the key "AA2" and the English name
// "AA". Renaming a game therefore means editing the name tables and leaving its key alone.
constexpr const char* kKeys[GameInfoManager::kGameCount] = {
    "StickHero",
    "NoOneDie",
    "GreedyMan",
    "DodgeBall",
    "JumpCloud",
    "JumpingFool",
    "DoubleSwimmer",
    "SwingRope",
    "NoCrash",
    "ColorNinja",
    "SwimMaster",
    "TrueMan",
    "OrbitHero",
    "BraveSwimmer",
    "BallKing",
    "Kungfu",
    "Circle",
    "Circle02",
    "ColorNinja02",
    "Kungfu02",
    "FlyUp",
    "Thief",
    "AA",
    "WalkAndRun",
    "AA2",
    "MrJump",
    "CrazyRun",
    "Amazingjump2",
    "CrossStreet",
    "VozovaDuz02",
};

// Must stay in the same order as the Chinese table, because the constructor picks one of the two
// and reads it with the same index.
constexpr const char* kNamesEnglish[GameInfoManager::kGameCount] = {
    "Zerez Urad",
    "Never Die",
    "Queue",
    "Dodge Ball",
    "Jump Cloud",
    "Virizir Ozav",
    "2 Walkers",
    "Swing Rope",
    "NoCrash",
    "Zevir Ozeda",
    "Run Master",
    "True Man",
    "Orbit Hero",
    "2 Swimmers",
    "Jump!Jump!",
    "Kungfu",
    "Hoops",
    "Hoops 2",
    "Zevir Ozeda 2",
    "Kungfu 2",
    "Fly Up",
    "Thief",
    "Spin Color",
    "Walk And Run",
    "AA",
    "Parkour",
    "Zezor Irudar",
    "Virizir Ozav 2",
    "Across Roads",
    "Vozova Duz 2",
};

constexpr const char* kNamesChinese[GameInfoManager::kGameCount] = {
    "棍子英雄",
    "不死忍者",
    "排队",
    "躲球王",
    "跳云彩",
    "极限跳跃",
    "路人",
    "荡绳索",
    "别撞",
    "彩色忍者",
    "跑步达人",
    "真男人",
    "螺旋",
    "双人赛跑",
    "跳跳跳",
    "功夫",
    "过圈圈",
    "圈圈王",
    "彩色忍者2",
    "功夫2",
    "飞升",
    "小偷",
    "转色",
    "走走跑跑",
    "风车",
    "跑酷",
    "转角",
    "极限跳跃2",
    "过路",
    "不死忍者2",
};

// None of these rules contains the "###" separator at present, so the replacement leaves them as
// they are; one that did would get a comma and a space.
constexpr const char* kRulesEnglish[GameInfoManager::kGameCount] = {
    "Press screen to stretch out the stick",
    "Touch screen to jump",
    "Slide screen to walk",
    "Press screen to walk",
    "Touch screen to jump",
    "Touch screen to Jump",
    "Touch screen to change track, eat heart and avoid bones",
    "Touch screen to jump",
    "Touch screen to change track",
    "Touch screen to jump, hit these enemies(jump 1,2,3 times)",
    "Touch screen to change track",
    "Slide screen to walk",
    "Touch screen to go up, eat heart and avoid bones",
    "Touch screen to change track",
    "Touch screen to jump",
    "Slide scrren to hit the enemies",
    "Press screen to jump",
    "Press screen to jump",
    "Touch screen when they have same color",
    "Touch screen to hit out the box",
    "Touch screen to fly up",
    "Touch screen to jump 1 or 2 times",
    "Touch screen to drop to the same color",
    "Press screen to run",
    "Touch screen to go up",
    "Touch screen to jump 1 to 3 times",
    "Touch left to turn left, touch right to turn right",
    "Touch screen to Jump",
    "Press screen to speed up",
    "Touch up to jump, touch down to glide",
};

// A "###" marks a break between two parts of a rule and may occur more than once, as in the rule
// of type 13, where both become the Chinese comma.
constexpr const char* kRulesChinese[GameInfoManager::kGameCount] = {
    "长按屏幕伸长棍子",
    "点击屏幕跳过障碍",
    "滑动屏幕走动###增长zibbet队伍",
    "长按屏幕左右走动###不要被小球砸到",
    "点击屏幕跳到上面一层",
    "点击屏幕跳跃(可连续跳)",
    "点击屏幕切换轨道###避开骷髅，吃掉爱心",
    "点击屏幕跳到下一个绳索",
    "点击屏幕切换方向",
    "点击屏幕跳跃（可跳1-3次）###撞开这两种敌人",
    "点击屏幕切换轨道###避开敌人",
    "滑动屏幕走动###避开飞镖",
    "点击屏幕跳到上一层###不要掉进洞里###避开骷髅，吃掉爱心",
    "点击屏幕切换轨道",
    "点击屏幕跳到云彩上",
    "滑动屏幕出拳击退敌人",
    "长按屏幕蓄力跳过圈圈",
    "长按屏幕蓄力跳过圈圈",
    "颜色相同时点击屏幕",
    "点击两边屏幕击飞箱子",
    "点击屏幕向上飞，避开障碍物",
    "点击屏幕跳跃（可跳1-2次）### 不要撞到障碍物",
    "点击屏幕让zibbet落到相应色块",
    "长按屏幕跑步，松开手指走路",
    "点击屏幕让zibbet插入空隙",
    "点击屏幕跳跃（1-3次）",
    "点击左边左转，点击右边右转",
    "点击屏幕跳跃(可连续跳)",
    "按住屏幕加速",
    "点击虚线上方跳跃，点击虚线下方下滑",
};

// The rules' separator, replaced by the language's own when the table is built.
constexpr const char* kRuleSeparator = "###";
// The full-width comma brings its own spacing, so no blank follows it as in the English separator.
constexpr const char* kSeparatorChinese = "，";
constexpr const char* kSeparatorEnglish = ", ";

}  // namespace

// After firstuse::restartAll() the next call assigns a newly built table to the same object. The
// pointer stays good, but references that getGameInfo() returned earlier refer to rows of the old
// map and must not be kept across a restart.
GameInfoManager* GameInfoManager::getInstance() {
    // Made on first use and kept for the life of the process (the test stage can have it made afresh).
    return firstuse::instance<GameInfoManager>([] { return GameInfoManager(); });
}

// Walks the tables by game type but files each row under its menu position. The language is read
// once here, so a later change of device language does not reach rows already built.
GameInfoManager::GameInfoManager() {
    const bool chinese = isChineseLanguage();
    const char* const* names = chinese ? kNamesChinese : kNamesEnglish;
    const char* const* rules = chinese ? kRulesChinese : kRulesEnglish;
    const std::string separator = chinese ? kSeparatorChinese : kSeparatorEnglish;
    // Only the replacement function is needed, yet the first call also makes the text manager,
    // which loads its language file.
    ConstChineseTextManager* texts = ConstChineseTextManager::GetInstance();
    for (int i = 0; i < kGameCount; ++i) {
        // Copies of the literals, since string_replace edits its subject in place.
        std::string name = names[i];
        std::string rule = rules[i];
        texts->string_replace(name, kRuleSeparator, separator);
        texts->string_replace(rule, kRuleSeparator, separator);
        // The index becomes type i + 1: index 0 gives type 1 at position 26, and index 25 gives
        // type 26 at position 0. The positions are a permutation of 0 to 29, so each is filled
        // once; a repeated one would overwrite an earlier game and leave a gap elsewhere.
        m_gameInfos[kPositions[i]] = GameInfo(i + 1, kStarsByType[i]->data(), name, rule, kKeys[i]);
    }
}

const GameInfo& GameInfoManager::getGameInfo(int position) const {
    auto it = m_gameInfos.find(position);
    if (it == m_gameInfos.end()) {
        engine::log("GameInfoManager: no game at position %d, using position 0", position);
        // Position 0 must exist for this fallback, as at() throws on a missing key; the entry 0 in
        // kPositions, held by type 26, provides it.
        return m_gameInfos.at(0);
    }
    return it->second;
}

// Looks the row up anew on each call, so it follows changes of the current position. Before a game
// is chosen that position is 0, which gives the row of type 26.
const GameInfo& GameInfoManager::getCurGameInfo() const {
    return getGameInfo(GlobalData::getInstance()->m_curPosition);
}
