// The hero selection dialog: the strip around the current hero, paging by swipes, the buttons by lock
// state, choosing, rating and sharing, and the unlocking of heroes 1 and 2 by the confirmations.
#include <gtest/gtest.h>

#include <string>

#include "HubTestSupport.h"
#include "Notifications.h"
#include "ZibbetManager.h"
#include "engine/Application.h"
#include "engine/NotificationCenter.h"
#include "engine/UserDefault.h"
#include "helper/GameController.h"
#include "helper/PlatformUtil.h"
#include "scene/SelectHeroDialog.h"

namespace {

class HeroDialogTest : public hubtest::HubTest {
protected:
    explicit HeroDialogTest(testkit::Stage::Options options = {}) : HubTest(options) {}

    // The dialog on hero `id`, on the main menu.
    SelectHeroDialog* open(int id) {
        if (!hubtest::shownScreen<MainLayer>(stage)) toMenu();
        SelectHeroDialog* dialog = SelectHeroDialog::create(id);
        stage.scene()->addChild(dialog);
        stage.step();
        return dialog;
    }
    SelectHeroDialog* dialog() const { return stage.find<SelectHeroDialog>(); }
    float y() const { return height() / 2 + 100; }
    // A swipe across the panel; then the slide's 0.2 s.
    void page(float dx, bool settle = true) {
        swipe(width() / 2, width() / 2 + dx, y());
        if (settle) stage.runFor(0.25f);
    }
    void tapButton() { stage.tap(width() / 2, height() / 2 - GLStoreDialog::kPanelHeight / 2 + 200); }
    // Which of select, like, share and the star hint shows, as "SLSH" letters or "-".
    std::string shown() const {
        std::string out;
        out += dialog()->getSelectButton()->isVisible() ? 'S' : '-';
        out += dialog()->getLikeButton()->isVisible() ? 'L' : '-';
        out += dialog()->getShareButton()->isVisible() ? 'S' : '-';
        out += dialog()->getStarInfo()->isVisible() ? 'H' : '-';
        return out;
    }
    void awayFor(int64_t ms) {
        engine::Application::getInstance()->applicationDidEnterBackground();
        stage.clock().advanceMillis(ms);
        engine::Application::getInstance()->applicationWillEnterForeground();
        stage.step(2);
    }
};

TEST_F(HeroDialogTest, TheHeroesButtonOpensTheStripAroundTheCurrentHero) {
    ASSERT_NE(toMenu(), nullptr);
    stage.tap(width() / 2 + 125, 320);
    stage.step();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getCurrentHero(), 0);
    const int expectedIds[SelectHeroDialog::kSlotCount] = {3, 4, 0, 1, 2};
    for (int slot = 0; slot < SelectHeroDialog::kSlotCount; ++slot) {
        SCOPED_TRACE(slot);
        HeroLogo* logo = dialog()->getLogo(slot);
        EXPECT_EQ(logo->getHeroId(), expectedIds[slot]);
        EXPECT_EQ(logo->getPosition(), engine::Vec2(width() / 2 - 745 + static_cast<float>(slot) * 372.5f, y()));
        EXPECT_FLOAT_EQ(logo->getScale(), slot == 2 ? 1.0f : 0.5f);
        EXPECT_EQ(logo->getFigure()->getNumberOfRunningActions(), 1u);
    }
    EXPECT_EQ(shown(), "S---");
}

TEST_F(HeroDialogTest, ButtonsFollowTheShownHerosLockState) {
    // Heroes 1 to 4 locked, 12 stars collected.
    UserData::getInstance()->setMaxScore(0, GameInfoManager::getInstance()->getGameInfo(0).m_starScores[4]);
    UserData::getInstance()->setMaxScore(1, GameInfoManager::getInstance()->getGameInfo(1).m_starScores[4]);
    UserData::getInstance()->setMaxScore(2, GameInfoManager::getInstance()->getGameInfo(2).m_starScores[1]);
    ASSERT_NE(open(0), nullptr);
    ASSERT_EQ(UserData::getInstance()->getTotalStarNumber(), 12);
    const char* byHero[] = {"S---", "-L--", "--S-", "---H", "----"};
    for (int hero = 0; hero < 5; ++hero) {
        SCOPED_TRACE(hero);
        EXPECT_EQ(dialog()->getCurrentHero(), hero);
        EXPECT_EQ(shown(), byHero[hero]);
        page(-100);
    }
    EXPECT_EQ(dialog()->getCurrentHero(), 0);

    // The star hero's corner: the total and the hint.
    page(100);
    page(100);
    ASSERT_EQ(dialog()->getCurrentHero(), 3);
    EXPECT_EQ(dialog()->getStarInfo()->getTotalLabel()->getString(), "12");
    EXPECT_EQ(dialog()->getStarInfo()->getHint()->getString(), "Get 15 stars to unlock this zibbet");

    // Unlocked heroes offer the select button whatever their id.
    ZibbetManager::getInstance()->unLock(3);
    ZibbetManager::getInstance()->unLock(4);
    dialog()->adjustBtns();
    EXPECT_EQ(shown(), "S---");
}

TEST_F(HeroDialogTest, SwipesPageBothWaysAndWrap) {
    ASSERT_NE(open(0), nullptr);
    page(100);  // to the right: the previous hero
    EXPECT_EQ(dialog()->getCurrentHero(), 4);
    EXPECT_EQ(shown(), "----");
    page(-100);
    EXPECT_EQ(dialog()->getCurrentHero(), 0);

    // During the slide the arriving figure grows into the middle.
    page(-100, false);
    stage.step(6);
    EXPECT_GT(dialog()->getLogo(3)->getScale(), 0.5f);
    stage.runFor(0.2f);
    EXPECT_NEAR(dialog()->getLogo(3)->getScale(), 1.0f, 1e-5);
    EXPECT_NEAR(dialog()->getLogo(3)->getPositionX(), width() / 2, 1e-3);
    EXPECT_EQ(dialog()->getCurrentHero(), 1);
    // The next page first puts the figures back on their places around the new hero.
    page(-100);
    EXPECT_EQ(dialog()->getCurrentHero(), 2);
    EXPECT_EQ(dialog()->getLogo(2)->getHeroId(), 1);
}

TEST_F(HeroDialogTest, ShortSwipesAndSwipesDuringASlidePageNothing) {
    ASSERT_NE(open(0), nullptr);
    page(10);
    page(-10);
    EXPECT_EQ(dialog()->getCurrentHero(), 0);
    EXPECT_TRUE(dialog()->isTouchAllowed());

    // A second swipe within the 0.2 s of a page turn.
    page(-100, false);
    stage.step(3);
    page(-100, false);
    stage.runFor(0.3f);
    EXPECT_EQ(dialog()->getCurrentHero(), 1);

    // A touch that began during a slide and ends after it: measured from its own start, it does not page.
    page(-100, false);
    stage.step(3);
    stage.touchDown(0, width() / 2 + 300, y());
    stage.runFor(0.3f);
    ASSERT_TRUE(dialog()->isTouchAllowed());
    stage.touchUp(0, width() / 2 - 300, y());
    EXPECT_EQ(dialog()->getCurrentHero(), 2);
    // The next touch pages again.
    page(-100);
    EXPECT_EQ(dialog()->getCurrentHero(), 3);
}

TEST_F(HeroDialogTest, SelectingStoresTheHeroAndClosingKeepsTheOldOne) {
    ZibbetManager::getInstance()->unLock(2);
    int changes = 0;
    engine::NotificationCenter::getInstance()->addObserver(
        this, [&changes](engine::Ref*) { ++changes; }, kEventHeroChanged);
    ASSERT_NE(open(0), nullptr);
    page(-100);
    page(-100);
    ASSERT_EQ(dialog()->getCurrentHero(), 2);
    tapButton();
    stage.step();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(ZibbetManager::getInstance()->getCurHeroId(), 2);
    EXPECT_EQ(UserData::getInstance()->getValue(USERDATA_CURRENT_HERO), 2);
    EXPECT_EQ(changes, 1);

    // The close button at the panel's top right corner.
    ASSERT_NE(open(2), nullptr);
    page(100);
    stage.tap(width() / 2 + GLStoreDialog::kPanelWidth / 2, height() / 2 + GLStoreDialog::kPanelHeight / 2);
    stage.step();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(ZibbetManager::getInstance()->getCurHeroId(), 2);
    EXPECT_EQ(changes, 1);
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

TEST_F(HeroDialogTest, ARatingConfirmedAfterFiveSecondsAwayUnlocksHeroOne) {
    ASSERT_NE(open(1), nullptr);
    EXPECT_EQ(shown(), "-L--");
    std::size_t from = stage.javaCalls().size();
    tapButton();
    EXPECT_EQ(hubtest::javaMethods(stage, from), std::vector<std::string>{"evaluate()"});
    EXPECT_EQ(GameController::getInstance()->getReadyComentCount(), 1);

    // Back too soon: nothing.
    awayFor(4000);
    EXPECT_FALSE(ZibbetManager::getInstance()->getUnLock(1));
    EXPECT_EQ(shown(), "-L--");

    tapButton();
    from = stage.javaCalls().size();
    awayFor(5000);
    EXPECT_TRUE(ZibbetManager::getInstance()->getUnLock(1));
    EXPECT_TRUE(hubtest::contains(hubtest::javaMethods(stage, from), "event(101)"));
    EXPECT_EQ(shown(), "S---");
}

TEST_F(HeroDialogTest, AShareConfirmedOnTheReturnUnlocksHeroTwo) {
    ASSERT_NE(open(2), nullptr);
    EXPECT_EQ(shown(), "--S-");
    std::size_t from = stage.javaCalls().size();
    tapButton();
    EXPECT_EQ(GameController::getInstance()->getReadyShareCount(), 1);
    // The picture flashes for a second, then the share text and picture go to the Java side.
    stage.runFor(1.1f);
    const auto calls = stage.javaCalls();
    ASSERT_GT(calls.size(), from);
    EXPECT_EQ(calls.back().method, "share");
    EXPECT_EQ(calls.back().args[0], PlatformUtil::getInstance()->getAppShareText());
    EXPECT_NE(calls.back().args[1].find("share_icon.png"), std::string::npos);

    from = stage.javaCalls().size();
    awayFor(1000);
    EXPECT_TRUE(ZibbetManager::getInstance()->getUnLock(2));
    EXPECT_TRUE(hubtest::contains(hubtest::javaMethods(stage, from), "event(102)"));
    EXPECT_EQ(shown(), "S---");
}

TEST_F(HeroDialogTest, ConfirmationsUnlockOnlyWhileADialogExists) {
    ASSERT_NE(toMenu(), nullptr);
    auto* notifications = engine::NotificationCenter::getInstance();
    notifications->postNotification(kEventCommentSuccess);
    notifications->postNotification(kEventSharedSuccess);
    EXPECT_FALSE(ZibbetManager::getInstance()->getUnLock(1));
    EXPECT_FALSE(ZibbetManager::getInstance()->getUnLock(2));

    // Whatever hero the dialog shows, the confirmations unlock heroes 1 and 2.
    ASSERT_NE(open(4), nullptr);
    notifications->postNotification(kEventCommentSuccess);
    EXPECT_TRUE(ZibbetManager::getInstance()->getUnLock(1));
    EXPECT_FALSE(ZibbetManager::getInstance()->getUnLock(2));
    notifications->postNotification(kEventSharedSuccess);
    EXPECT_TRUE(ZibbetManager::getInstance()->getUnLock(2));
    EXPECT_EQ(shown(), "----");

    // Closed, it unlocks nothing more.
    dialog()->removeFromParent();
    stage.step();
    engine::UserDefault::getInstance()->setIntegerForKey("HERO_ID_2", 0);
    notifications->postNotification(kEventSharedSuccess);
    EXPECT_FALSE(ZibbetManager::getInstance()->getUnLock(2));
}

TEST_F(HeroDialogTest, TheAfterGameOfferOpensTheDialogOnTheRatingHero) {
    ASSERT_NE(toMenu(), nullptr);
    UserData::getInstance()->setValue(USERDATA_COMMENT_TURN, 1);
    GameController::getInstance()->refreshGameInfos();
    PlatformUtil::getInstance()->checkRateAndAd();
    stage.step();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getCurrentHero(), 1);
    EXPECT_EQ(shown(), "-L--");
}

class ChineseHeroDialogTest : public HeroDialogTest {
protected:
    ChineseHeroDialogTest() : HeroDialogTest({.chinese = true}) {}
};

TEST_F(ChineseHeroDialogTest, TheStarHintIsInChinese) {
    ASSERT_NE(open(3), nullptr);
    EXPECT_EQ(dialog()->getStarInfo()->getHint()->getString(), "达到15颗星星解锁人物");
    EXPECT_FLOAT_EQ(dialog()->getStarInfo()->getHint()->getTTFFontSize(), 50);
}

}  // namespace
