// The star rank outside the game-over flow: counting, the arc, the main menu's use, and time texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenFlowTestSupport.h"
#include "scene/GLSimpleDialog.h"
#include "scene/RemarkStar.h"
#include "scene/TimeText.h"

namespace {

class StarRank : public kittest::ScreenFlowTest {};

TEST_F(StarRank, CountsTheThresholdsAValueReaches) {
    // Position 7: thresholds 10, 20, 40, 80, 160.
    RemarkStar* rank = RemarkStar::create(0, 0, 7);
    // The cases sit on both sides of the thresholds: 9 earns nothing and 10 earns the first star,
    // so a threshold counts as soon as it is equalled. A negative value gives 0, and a value far
    // past 160 still gives 5.
    const std::vector<std::pair<int, int>> cases{{-1, 0}, {0, 0},  {9, 0},   {10, 1},  {19, 1},  {20, 2},
                                                 {39, 2}, {40, 3}, {80, 4},  {159, 4}, {160, 5}, {100000, 5}};
    for (const auto& [value, stars] : cases) EXPECT_EQ(rank->getRank(value), stars) << value;
}

TEST_F(StarRank, StarsSitOnAnArcWhoseTopIsTheNodeItself) {
    // The value 45 passes 10, 20 and 40 but not 80.
    RemarkStar* rank = RemarkStar::create(0, 45, 7);  // three stars
    // The places lie 22.5 degrees apart on a circle of radius 500 centred 500 below the node. The
    // outermost star is at x = 500 * sin 45 = 353.553 and y = 500 * (cos 45 - 1) = -146.447.
    const std::vector<engine::Vec2> places{
        {-353.553f, -146.447f}, {-191.342f, -38.060f}, {0, 0}, {191.342f, -38.060f}, {353.553f, -146.447f}};
    ASSERT_EQ(rank->getChildrenCount(), 10u);  // an unlit and a lit star at each place
    for (int i = 0; i < RemarkStar::kStarCount; ++i) {
        engine::Sprite* star = rank->getStar(i);
        EXPECT_NEAR(star->getPositionX(), places[static_cast<std::size_t>(i)].x, 1e-2f) << i;
        EXPECT_NEAR(star->getPositionY(), places[static_cast<std::size_t>(i)].y, 1e-2f) << i;
        EXPECT_EQ(star->getSpriteFrame()->getName(), "go_star.png");
        EXPECT_EQ(star->isVisible(), i < 3) << i;
    }
    // Only the star just earned drops in, from five times its size.
    EXPECT_FLOAT_EQ(rank->getStar(2)->getScale(), 5);
    // The stars before the last one stand at full size with no action running.
    EXPECT_FLOAT_EQ(rank->getStar(1)->getScale(), 1);
    EXPECT_EQ(rank->getStar(1)->getNumberOfRunningActions(), 0u);
}

TEST_F(StarRank, TheMainMenuStoresTheStarsAndNeverOffersALevel) {
    SceneManager::getInstance()->gotoScene(SCENE_MAIN, 0);
    stage.step(1);
    UserData* records = UserData::getInstance();
    records->setMaxScore(0, 450);  // two stars at the frontier game
    // The stored count starts at 0, so the 2 expected below must come from creating the tile.
    records->setStartNumber(0, 0);
    RemarkStar* tile = RemarkStar::create(0);
    stage.scene()->addChild(tile);
    EXPECT_EQ(records->getStartNumber(0), 2);
    EXPECT_EQ(records->getValue(USERDATA_LEVEL_FRONTIER), 0);
    EXPECT_EQ(stage.find<GLSimpleDialog>(), nullptr);
    // A rise to two stars outside the game-over screen offers nothing either.
    RemarkStar::create(250, 450, 0);
    EXPECT_EQ(records->getValue(USERDATA_LEVEL_FRONTIER), 0);
    EXPECT_EQ(stage.find<GLSimpleDialog>(), nullptr);
}

TEST_F(StarRank, TimedBestsReadAsMillisecondsAgainstThresholds) {
    // Position 11: game type 12, thresholds 10 s to 160 s.
    UserData* records = UserData::getInstance();
    // The last field is hundredths: 19 s and 99 hundredths make 19990 ms, 10 ms short of the
    // second star.
    records->setBestTime(11, "00:19:99");
    EXPECT_EQ(RemarkStar::storedBest(11), 19990);
    RemarkStar* tile = RemarkStar::create(11);
    EXPECT_EQ(records->getStartNumber(11), 1);
    records->setBestTime(11, "00:20:00");
    tile->refreshWithGameIndex(11);
    EXPECT_TRUE(tile->getStar(1)->isVisible());
    EXPECT_EQ(records->getStartNumber(11), 1);  // a refresh stores nothing

    // The old best of 9.99 s earns no star and the new 40 s reaches the third threshold. Unlike a
    // refresh, this creation stores the count.
    RemarkStar* fromTexts = RemarkStar::create(std::string("00:09:99"), std::string("00:40:00"), 11);
    EXPECT_EQ(records->getStartNumber(11), 3);
    EXPECT_FLOAT_EQ(fromTexts->getStar(2)->getScale(), 5);
}

TEST_F(StarRank, RefreshShowsAnotherGamesBestWithoutAnimation) {
    UserData* records = UserData::getInstance();
    records->setMaxScore(7, 85);  // four stars
    records->setMaxScore(3, 25);  // thresholds 20, 40, ...: one star
    RemarkStar* tile = RemarkStar::create(3);
    EXPECT_EQ(tile->getGameIndex(), 3);
    tile->refreshWithGameIndex(7);
    EXPECT_EQ(tile->getGameIndex(), 7);
    for (int i = 0; i < RemarkStar::kStarCount; ++i) {
        EXPECT_EQ(tile->getStar(i)->isVisible(), i < 4);
        EXPECT_EQ(tile->getStar(i)->getNumberOfRunningActions(), 0u);
    }
    // Four stars are shown for position 7, yet its stored count is untouched.
    EXPECT_EQ(records->getStartNumber(7), 0);
}

TEST(TimeText, ReadsEitherFormAsADurationAndOrdersHourlessTextsAsText) {
    // Three fields are minutes, seconds and hundredths, and a fourth in front is hours. So
    // 01:05:43 is 65 s and 430 ms, while two fields read as minutes and seconds: 05:30 is 330 s.
    const std::vector<std::pair<std::string, int>> millis{
        {"00:00:00", 0},         {"00:19:99", 19990}, {"01:05:43", 65430}, {"59:59:99", 3599990},
        {"01:00:00:00", 3600000}, {"01:02:05:01", 3725010}, {"05:30", 330000}, {"", 0}};
    for (const auto& [text, ms] : millis) EXPECT_EQ(timeTextToMillis(text), ms) << text;

    struct Order {
        const char* time;
        const char* best;
        bool longer;
    };
    // Equal times are not longer. One hour against 59:59:99 needs the hours field to count, since
    // as plain text "01" sorts before "59".
    const std::vector<Order> orders{
        {"00:15:30", "00:09:99", true},      {"00:15:30", "00:15:30", false}, {"00:09:99", "00:15:30", false},
        {"01:00:00:00", "59:59:99", true},   {"59:59:99", "01:00:00:00", false},
        {"02:00:00:00", "10:00:00:00", false}, {"00:00:01", "00:00:00", true},
    };
    for (const Order& o : orders) EXPECT_EQ(isLongerTime(o.time, o.best), o.longer) << o.time << " vs " << o.best;
    EXPECT_TRUE(hasHoursField("01:00:00:00"));
    EXPECT_FALSE(hasHoursField("59:59:99"));
}

// Damaged texts: the arithmetic is 64 bits wide and clamped, and only the forms the games write are well formed.
TEST(TimeText, DamagedTextsNeitherOverflowNorPassAsTimes) {
    // 1000 hours are 3600000000 ms, more than an int holds, so the result stops at the largest
    // int.
    EXPECT_EQ(timeTextToMillis("1000:0:0:0"), 2147483647);
    EXPECT_EQ(timeTextToMillis("99999999999:0:0"), 2147483647);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
    EXPECT_EQ(timeTextToMillis("-99999999999:0:0"), -2147483647 - 1);
    EXPECT_TRUE(isLongerTime("1000:0:0:0", "01:00:00:00"));

    for (const char* good : {"00:00:00", "59:59:99", "01:00:00:00", "99:59:59:99", "5:3:1"}) {
        EXPECT_TRUE(isTimeText(good)) << good;
    }
    // Minutes reach 59, hundredths and hours 99, and single digits pass. This check is stricter
    // than the conversion, which reads a two-field text that is refused here.
    for (const char* bad : {"", "1000:0:0:0", "00:60:00", "00:00:100", "100:00:00:00", "01:05", "1:2:3:4:5", "-1:00:00",
                            "00::00", "0a:00:00", "00:00:00:", " 00:00:00"}) {
        EXPECT_FALSE(isTimeText(bad)) << bad;
    }
}

}  // namespace
