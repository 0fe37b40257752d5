// The game tiles (logo, name, stars, red point; the letter's tile) and the community button's news badge.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "HubTestSupport.h"
#include "engine/Menu.h"
#include "platform/CommunitySdk.h"
#include "scene/KTPlayItem.h"

namespace {

using hubtest::shownScreen;

// Runs the menu on a test stage and reads back what its tiles and its community button show. The
// tile tests write scores and opened marks to UserData first, bring up the menu with toMenu(), and
// then compare each tile with the stored data and the game table. The badge tests also report news
// through the community SDK. Such a report reaches the stored flag and the badge on a later
// stage.step(), so every check of its effect comes after a step.
class TileTest : public hubtest::HubTest {
protected:
    MainLayer* menu() const { return shownScreen<MainLayer>(stage); }
    // Counts by visibility because an unearned star is still present in the tile and only hidden,
    // so the number of star nodes would say nothing.
    static int litStars(const MainLogo* tile) {
        int lit = 0;
        for (int i = 0; i < RemarkStar::kStarCount; ++i) lit += tile->getStars()->getStar(i)->isVisible() ? 1 : 0;
        return lit;
    }
};

TEST_F(TileTest, EachMenuGameShowsItsLogoNameStarsAndRedPoint) {
    // Position p has p % 6 stars from its best, and only the even positions were ever opened.
    GameInfoManager* table = GameInfoManager::getInstance();
    for (int p = 0; p < hubtest::kMenuGameCount; ++p) {
        const int stars = p % 6;
        // The best is set exactly on a threshold, which proves that reaching a score is enough for
        // its star: position 3 gets m_starScores[2] and must light three stars. Positions 0 and 6
        // have no star, and their index would be -1, so they store 0 instead.
        UserData::getInstance()->setMaxScore(p, stars == 0 ? 0 : table->getGameInfo(p).m_starScores[stars - 1]);
        if (p % 2 == 0) UserData::getInstance()->setGameSigned(p, true);
    }
    ASSERT_NE(toMenu(), nullptr);
    const float plateWidth = 0.3f * width();
    for (int p = 0; p < hubtest::kMenuGameCount; ++p) {
        SCOPED_TRACE(p);
        MainLogo* tile = menu()->getLogo(p);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->getIndex(), p);
        EXPECT_EQ(litStars(tile), p % 6);
        // The test stored only best scores, so this star count has been derived from them.
        EXPECT_EQ(UserData::getInstance()->getStartNumber(p), p % 6);
        EXPECT_EQ(tile->getRedPoint() != nullptr, p % 2 == 1);
        EXPECT_EQ(tile->getNameLabel()->getString(), table->getGameInfo(p).m_name);
        // The picture follows the game's m_type from the table, not the tile's position on the
        // menu.
        EXPECT_EQ(tile->getLogo()->getSpriteFrame()->getName(),
                  "main_logo_" + std::to_string(table->getGameInfo(p).m_type) + ".png");

        // The plate is 0.3 W wide and is the tile's tap area; the logo fills 95 % of it.
        EXPECT_NEAR(tile->getContentSize().width, plateWidth, 1e-3);
        // The content size ignores the node's own scale, so the width on screen is the product of
        // the two.
        EXPECT_NEAR(tile->getLogo()->getContentSize().width * tile->getLogo()->getScale(), 0.95f * plateWidth, 1e-3);
        const float plateHalf = tile->getContentSize().height / 2;
        // With the anchor at the top centre, the y checked next is the label's upper edge, and a
        // taller name grows downwards, away from the plate.
        EXPECT_EQ(tile->getNameLabel()->getAnchorPoint(), engine::Vec2(0.5f, 1));
        EXPECT_NEAR(tile->getNameLabel()->getPositionY(), -plateHalf - 30, 1e-3);
        EXPECT_NEAR(tile->getStars()->getPositionY(), plateHalf + 80, 1e-3);
        EXPECT_FLOAT_EQ(tile->getStars()->getScale(), 0.4f);
    }
    // Eight games with p % 6 stars make 16 in total: positions 6 and 7 start again at 0 and 1.
    EXPECT_EQ(UserData::getInstance()->getTotalStarNumber(), 0 + 1 + 2 + 3 + 4 + 5 + 0 + 1);
}

TEST_F(TileTest, TheLetterTileShowsFiveStarsWithoutStoringAny) {
    hubtest::markOpened(hubtest::kMenuGameCount);
    // Stored star counts the tiles of the menu games would not touch: no best is stored for them.
    UserData::getInstance()->setStartNumber(8, 4);
    // The values differ from each other and from 5, so writing the letter's five stars to either
    // entry would show in the checks below.
    UserData::getInstance()->setStartNumber(29, 1);
    ASSERT_NE(toMenu(), nullptr);
    // With all the menu games marked as opened there is a ninth tile, the letter, at position 8
    // after the games at 0 to 7.
    ASSERT_EQ(menu()->getLogoCount(), 9);
    MainLogo* letter = menu()->getLogo(8);
    EXPECT_EQ(litStars(letter), 5);
    EXPECT_EQ(letter->getNameLabel()->getString(), "Zibbet");
    EXPECT_EQ(letter->getLogo()->getSpriteFrame()->getName(), "main_logo_toplayer.png");
    EXPECT_NE(letter->getRedPoint(), nullptr);
    EXPECT_EQ(UserData::getInstance()->getStartNumber(8), 4);
    EXPECT_EQ(UserData::getInstance()->getStartNumber(29), 1);
    // The total takes in neither the five stars on show nor the stored 4 and 1.
    EXPECT_EQ(UserData::getInstance()->getTotalStarNumber(), 0);
    // The fourth hero dances on the letter's logo.
    ASSERT_EQ(letter->getLogo()->getChildrenCount(), 1u);
    EXPECT_EQ(letter->getLogo()->getChildren()[0]->getNumberOfRunningActions(), 1u);
}

// A plain TEST with its own Stage, because the language is an option given when the stage is
// built.
TEST(ChineseTile, TheLetterTileIsNamedInChinese) {
    testkit::Stage stage({.chinese = true});
    stage.launch();
    hubtest::markOpened(hubtest::kMenuGameCount);
    // Stops at the first frame that shows the menu; if 300 frames pass without it, the ASSERT
    // below ends the test.
    for (int frame = 0; frame < 300 && !shownScreen<MainLayer>(stage); ++frame) stage.step();
    MainLayer* menu = shownScreen<MainLayer>(stage);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getLogo(8)->getNameLabel()->getString(), "一封信");
    EXPECT_EQ(menu->getLogo(8)->getNameLabel()->getFontName(), "Arial");
}

class NewsBadgeTest : public hubtest::HubTest {
protected:
    // Searches the stage on each call, so after a scene change it finds the new menu's button. A
    // pointer kept from the old menu would not follow.
    KTPlayItem* community() const { return stage.find<KTPlayItem>(); }
    int newsFlag() const { return UserData::getInstance()->getValue(USERDATA_KTPLAY_NEWS); }
    // A fixed place on the menu, 125 left of the centre; it has to move along with the button if
    // the menu's layout changes.
    void tapCommunity() { stage.tap(width() / 2 - 125, 320); }
};

TEST_F(NewsBadgeTest, NewsShowsOneBadgeAndTheButtonClearsIt) {
    ASSERT_NE(toMenu(), nullptr);
    ASSERT_NE(community(), nullptr);
    EXPECT_FALSE(community()->hasNewsBadge());
    ASSERT_TRUE(platform::CommunitySdk::getInstance().fireActivityStatusChanged(true));
    // The second report comes before the first has been handled by a frame, and still may not lead
    // to a second badge.
    ASSERT_TRUE(platform::CommunitySdk::getInstance().fireActivityStatusChanged(true));
    stage.step();
    EXPECT_EQ(newsFlag(), 1);
    EXPECT_TRUE(community()->hasNewsBadge());
    int badges = 0;
    // hasNewsBadge() would also be true with two badges, so the children carrying the tag are
    // counted.
    for (engine::Node* child : community()->getChildren()) badges += child->getTag() == KTPlayItem::kNewsBadgeTag;
    EXPECT_EQ(badges, 1);
    const engine::Node* badge = community()->getChildByTag(KTPlayItem::kNewsBadgeTag);
    EXPECT_EQ(badge->getPosition(),
              engine::Vec2(community()->getContentSize().width, community()->getContentSize().height));

    // No news in the report: nothing changes.
    platform::CommunitySdk::getInstance().fireActivityStatusChanged(false);
    stage.step();
    EXPECT_TRUE(community()->hasNewsBadge());

    // The badge goes even when the community window cannot open.
    platform::CommunitySdk::getInstance().setEnabled(false);
    tapCommunity();
    EXPECT_FALSE(community()->hasNewsBadge());
    EXPECT_EQ(newsFlag(), 0);
    EXPECT_NE(community()->getNormalImage(), nullptr);
}

TEST_F(NewsBadgeTest, NewsWithoutAButtonIsKeptForTheNextMenu) {
    launch();
    stage.step(40);  // the community wrapper is not built yet, the loading screen shows
    ASSERT_EQ(shownScreen<MainLayer>(stage), nullptr);
    // Waits until the callback is registered, since a report needs a receiver. The ASSERT after it
    // makes sure that the menu, and so the button, is still not there.
    for (int frame = 0; frame < 60 && !platform::CommunitySdk::getInstance().activityCallback(); ++frame) stage.step();
    ASSERT_EQ(shownScreen<MainLayer>(stage), nullptr);
    platform::CommunitySdk::getInstance().fireActivityStatusChanged(true);
    stage.step();
    EXPECT_EQ(newsFlag(), 1);
    ASSERT_NE(toMenu(), nullptr);
    // The button did not exist when the news came, so its badge can only stem from the stored
    // flag.
    EXPECT_TRUE(community()->hasNewsBadge());
}

TEST_F(NewsBadgeTest, NewsFromTheCommunitysThreadWaitsForTheMainThread) {
    ASSERT_NE(toMenu(), nullptr);
    std::thread sdk([] { platform::CommunitySdk::getInstance().fireActivityStatusChanged(true); });
    // Joining first means the report has been made in full before the checks. A flag of 0 then
    // shows that it waits for a frame, not that the thread was slow.
    sdk.join();
    EXPECT_EQ(newsFlag(), 0);
    EXPECT_FALSE(community()->hasNewsBadge());
    stage.step();
    EXPECT_EQ(newsFlag(), 1);
    EXPECT_TRUE(community()->hasNewsBadge());
}

TEST_F(NewsBadgeTest, TheFlagSurvivesARestart) {
    UserData::getInstance()->setValue(USERDATA_KTPLAY_NEWS, 1);
    ASSERT_NE(toMenu(), nullptr);
    EXPECT_TRUE(community()->hasNewsBadge());
    tapCommunity();
    EXPECT_EQ(platform::CommunitySdk::getInstance().showCount(), 1);
    // Builds the menu anew: a badge that had only been taken off the old button, with the flag
    // left at 1, would come back here.
    SceneManager::getInstance()->gotoScene(SCENE_MAIN, 0);
    stage.step();
    EXPECT_FALSE(community()->hasNewsBadge());
}

}  // namespace
