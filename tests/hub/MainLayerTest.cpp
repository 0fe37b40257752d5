// The main menu: the strip of tiles (how many, where it starts, their sizes), swipes and taps, the start of
// a game or of the letter, the button row by the date gate, and the back key.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../core/CoreTestSupport.h"
#include "GlobalData.h"
#include "HubTestSupport.h"
#include "MusicManager.h"
#include "engine/Menu.h"
#include "engine/Random.h"
#include "platform/CommunitySdk.h"
#include "scene/KTPlayItem.h"
#include "scene/SelectHeroDialog.h"
#include "scene/SettingLayer.h"
#include "scene/ToPlayerLayer.h"

namespace {

using hubtest::shownScreen;
using hubtest::StandInGame;

// The height of the tile centres, 1040 units, at which all swipes and tile taps are made.
constexpr float kTileY = 1920.0f / 2 + 80;
constexpr float kButtonY = 320;

class MainMenuTest : public hubtest::HubTest {
protected:
    // Null while another screen is shown, so a non-null result also proves that the menu was not
    // left.
    MainLayer* menu() const { return shownScreen<MainLayer>(stage); }
    // Neighbouring tiles stand half a window apart, so one page moves the strip by one tile.
    float page() const { return width() / 2; }
    // The offset is zero or negative: tile n is in the middle at -n pages.
    float offset() const { return menu()->getScrollView()->getContentOffset().x; }
    // Runs a snap to its end (and the touch lock after it).
    void settle() { stage.runFor(0.5f); }
    // The swipe is laid evenly around the middle, so it begins on the centre tile. A distance of
    // 30 starts 15 units right of the middle, and that start point decides which tile a tap means.
    void swipeLeft(float distance = 100) { swipe(width() / 2 + distance / 2, width() / 2 - distance / 2, kTileY); }
    void swipeRight(float distance = 100) { swipe(width() / 2 - distance / 2, width() / 2 + distance / 2, kTileY); }
    // The scale the menu gives a tile at window x.
    static double expectedScale(double x, double w) {
        // Outside the window the formula would give less than 1, so the scale is held at 1 there.
        // Inside it rises evenly to 1.75 in the middle; a quarter of the width from the left edge
        // it is 1 + 0.75 * 0.5 = 1.375.
        if (x <= 0 || x >= w) return 1.0;
        return 1 + 0.75 * (1 - std::abs(x - w / 2) / (w / 2));
    }
    void expectTileScales() {
        for (int i = 0; i < menu()->getLogoCount(); ++i) {
            MainLogo* tile = menu()->getLogo(i);
            // A tile's own position is relative to its parent in the strip. Converting it to
            // window coordinates takes the current scroll offset into account, which the scale
            // depends on.
            const double x = tile->getParent()->convertToWorldSpace(tile->getPosition()).x;
            EXPECT_NEAR(tile->getScale(), expectedScale(x, width()), 1e-4) << "tile " << i;
        }
    }
    // The button of the menu row with this picture.
    engine::MenuItem* button(const std::string& picture) const {
        // Buttons are found by the name of their sprite frame, hidden ones included. Items without
        // a sprite picture are passed over, and null means no button has this picture.
        engine::Menu* row = stage.findIn<engine::Menu>(menu());
        for (engine::Node* child : row->getChildren()) {
            auto* item = dynamic_cast<engine::MenuItemSprite*>(child);
            auto* image = item ? dynamic_cast<engine::Sprite*>(item->getNormalImage()) : nullptr;
            if (image && image->getSpriteFrame() && image->getSpriteFrame()->getName() == picture) return item;
        }
        return nullptr;
    }
};

TEST_F(MainMenuTest, AFreshInstallShowsEightTilesFromTheFirstWithoutTheTune) {
    ASSERT_NE(toMenu(), nullptr);
    EXPECT_EQ(menu()->getLogoCount(), 8);
    EXPECT_FLOAT_EQ(offset(), 0);
    MainLogo* first = menu()->getLogo(0);
    EXPECT_EQ(first->getParent()->convertToWorldSpace(first->getPosition()), engine::Vec2(width() / 2, kTileY));
    EXPECT_NEAR(first->getScale(), 1.75, 1e-5);
    // The second tile's centre lies on the right window edge, where the enlargement has just
    // fallen to nothing.
    EXPECT_NEAR(menu()->getLogo(1)->getScale(), 1.0, 1e-5);
    expectTileScales();
    // Music is off on a fresh install: the menu tune is asked for but not played.
    for (const auto& call : stage.audio()) EXPECT_NE(call.op, "playMusic") << call.file;
    // Switching music on must start the tune that was asked for while it was off, without the menu
    // asking again.
    MusicManager::getInstance()->changeMusicState(true);
    EXPECT_EQ(stage.audio().back().op, "playMusic");
    EXPECT_EQ(stage.audio().back().file.find("menu.ogg") != std::string::npos, true);
}

TEST_F(MainMenuTest, TheMenuOpensOnTheLastPlayedTileOrTheLastTileAfterTheChain) {
    struct Case {
        int lastPosition;
        int centred;
    };
    // Stored positions outside the strip are clamped to its ends: 12 opens on the last tile, 7,
    // and -4 on tile 0.
    for (const Case c : {Case{3, 3}, Case{7, 7}, Case{12, 7}, Case{-4, 0}}) {
        SCOPED_TRACE(c.lastPosition);
        // The value has to be stored before the menu is built, because the new menu takes its
        // starting tile from it. The first case launches the game for that, the others go to the
        // main scene again.
        UserData::getInstance()->setValue(USERDATA_LAST_POSITION, c.lastPosition);
        if (!m_launched) {
            ASSERT_NE(toMenu(), nullptr);
        } else {
            SceneManager::getInstance()->gotoScene(SCENE_MAIN, 0);
            stage.step();
        }
        EXPECT_FLOAT_EQ(offset(), -static_cast<float>(c.centred) * page());
        EXPECT_NEAR(menu()->getLogo(c.centred)->getScale(), 1.75, 1e-4);
        expectTileScales();
    }
}

TEST_F(MainMenuTest, ASwipeMovesOneTileAndAShortOneIsATap) {
    ASSERT_NE(toMenu(), nullptr);
    // One unit more than the longest distance that still counts as a tap.
    swipeLeft(31);
    EXPECT_TRUE(menu()->isTouchAllowed());
    // The snap: a page at 2500 units a second, the tiles resized on every frame of it.
    stage.step(6);
    EXPECT_LT(offset(), 0);
    EXPECT_GT(offset(), -page());
    expectTileScales();
    settle();
    EXPECT_FLOAT_EQ(offset(), -page());
    expectTileScales();

    swipeRight(31);
    settle();
    EXPECT_FLOAT_EQ(offset(), 0);

    // 30 units is a tap on the tile under the touch start.
    swipeLeft(30);
    stage.step();
    StandInGame* game = shownScreen<StandInGame>(stage);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->m_position, 0);
}

TEST_F(MainMenuTest, TheStripStopsAtItsEnds) {
    ASSERT_NE(toMenu(), nullptr);
    swipeRight();
    settle();
    EXPECT_FLOAT_EQ(offset(), 0);
    // Ten swipes are more than the seven moves that eight tiles allow; the surplus ones must leave
    // the strip on the last tile.
    for (int i = 0; i < 10; ++i) {
        swipeLeft();
        settle();
    }
    EXPECT_FLOAT_EQ(offset(), -7 * page());
    expectTileScales();
}

TEST_F(MainMenuTest, ASwipeDuringASnapStartsFromWhereTheStripStandsRoundedToATile) {
    ASSERT_NE(toMenu(), nullptr);
    swipeLeft();
    // Four frames cover about 167 units. With a page of 540 that rounds back to tile 0, so the
    // second swipe aims at tile 1, not 2.
    stage.step(4);  // less than half a page travelled
    ASSERT_GT(offset(), -page() / 2);
    swipeLeft();
    settle();
    EXPECT_FLOAT_EQ(offset(), -page());

    swipeLeft();
    // Ten frames cover about 417 units of a 540-unit page, so the strip stands near -1.77 pages.
    // That rounds to tile 2, and the next swipe ends on tile 3.
    stage.step(10);  // more than half of the next page travelled
    ASSERT_LT(offset(), -1.5f * page());
    swipeLeft();
    settle();
    EXPECT_FLOAT_EQ(offset(), -3 * page());
}

TEST_F(MainMenuTest, ATapStoresThePositionAndStartsTheGameAtOnce) {
    ASSERT_NE(toMenu(), nullptr);
    for (int i = 0; i < 3; ++i) {
        swipeLeft();
        settle();
    }
    coretest::LogCapture log;
    // The number of sounds before the tap is also the index of the first sound the tap makes.
    const std::size_t sounds = stage.audio().size();
    stage.tap(width() / 2, kTileY);
    // No frame has run since the tap: the position, its stored copy and the scene type must all be
    // set by the tap itself. The game's layer is looked for after the next frame.
    EXPECT_EQ(GlobalData::getInstance()->m_curPosition, 3);
    EXPECT_EQ(UserData::getInstance()->getValue(USERDATA_LAST_POSITION), 3);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME);
    EXPECT_TRUE(log.contains(":m_curGameIndex:3"));
    ASSERT_GT(stage.audio().size(), sounds);
    EXPECT_EQ(stage.audio()[sounds].op, "playEffect");
    EXPECT_NE(stage.audio()[sounds].file.find("button2.mp3"), std::string::npos);
    stage.step();
    ASSERT_NE(shownScreen<StandInGame>(stage), nullptr);
    EXPECT_EQ(shownScreen<StandInGame>(stage)->m_position, 3);
    EXPECT_TRUE(UserData::getInstance()->getGameSigned(3));

    // Back on the menu the game's tile is in the middle and its red point is gone.
    SceneManager::getInstance()->gotoScene(SCENE_MAIN, 0);
    stage.step();
    EXPECT_FLOAT_EQ(offset(), -3 * page());
    EXPECT_EQ(menu()->getLogo(3)->getRedPoint(), nullptr);
    EXPECT_NE(menu()->getLogo(2)->getRedPoint(), nullptr);
}

TEST_F(MainMenuTest, ATapBetweenTilesOrOnTheEnlargedEdgeOfATileStartsNothing) {
    ASSERT_NE(toMenu(), nullptr);
    // The centre tile is drawn 1.75 times as large; only its unscaled plate counts.
    const float half = menu()->getLogo(0)->getContentSize().width / 2;
    for (const float x : {width() / 2 + half + 20, width() / 2 - half - 20, width() / 2 + page() / 2}) {
        stage.tap(x, kTileY);
        stage.step();
        // A started game would have replaced the menu, and menu() would be null.
        EXPECT_NE(menu(), nullptr) << x;
    }
    stage.tap(width() / 2 + half - 2, kTileY);
    stage.step();
    EXPECT_NE(shownScreen<StandInGame>(stage), nullptr);
}

TEST_F(MainMenuTest, TheLetterTileAppearsOnceAllEightGamesWereOpenedAndGoesAfterTheLetter) {
    ASSERT_NE(toMenu(), nullptr);
    // Every game of the strip opened in turn through its tile.
    for (int position = 0; position < hubtest::kMenuGameCount; ++position) {
        SCOPED_TRACE(position);
        EXPECT_EQ(menu()->getLogoCount(), 8);
        // The menu reopens on the tile played last, so a single swipe reaches the next one, and
        // the first round needs none.
        if (position > 0) {
            swipeLeft();
            settle();
        }
        stage.tap(width() / 2, kTileY);
        stage.step();
        ASSERT_NE(shownScreen<StandInGame>(stage), nullptr);
        SceneManager::getInstance()->gotoScene(SCENE_MAIN, 0);
        stage.step();
    }
    // The ninth tile shows up when the menu is rebuilt after the eighth game; the check at the top
    // of the loop made sure it was not there earlier.
    ASSERT_EQ(menu()->getLogoCount(), 9);
    EXPECT_EQ(menu()->getLogo(8)->getIndex(), MainLogo::kLetterIndex);
    EXPECT_NE(menu()->getLogo(8)->getRedPoint(), nullptr);

    // The menu stands on tile 7 after the last game, so one swipe brings the letter to the middle.
    swipeLeft();
    settle();
    stage.tap(width() / 2, kTileY);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_TO_PLAYER);
    stage.step();
    ASSERT_NE(shownScreen<ToPlayerLayer>(stage), nullptr);
    // The letter is not a game: the last played position stays.
    EXPECT_EQ(UserData::getInstance()->getValue(USERDATA_LAST_POSITION), 7);

    SceneManager::getInstance()->gotoScene(SCENE_MAIN, 0);
    stage.step();
    EXPECT_EQ(menu()->getLogoCount(), 8);
}

TEST_F(MainMenuTest, SevenOpenedGamesKeepEightTiles) {
    // Positions 0 to 6 are marked before the menu is built, one short of what the letter tile
    // needs.
    hubtest::markOpened(7);
    ASSERT_NE(toMenu(), nullptr);
    EXPECT_EQ(menu()->getLogoCount(), 8);
}

TEST_F(MainMenuTest, AfterTheGateTheRowHasFourButtonsAtFourFifths) {
    // The number has to be in place before the menu is built, since the button gets its value
    // then.
    engine::random::script({7});  // odd: the more-games button shows 2
    ASSERT_NE(toMenu(), nullptr);
    const float w = width();
    struct Case {
        const char* picture;
        float x;
        bool visible;
    };
    // Four places 250 units apart, centred in the window. The social and the rank button share the
    // place at -125, where just the social one is visible.
    for (const Case c : {Case{"empty_btn.png", w / 2 - 375, true}, Case{"social_btn.png", w / 2 - 125, true},
                         Case{"rank2_btn.png", w / 2 - 125, false}, Case{"role_btn.png", w / 2 + 125, true},
                         Case{"settings_btn.png", w / 2 + 375, true}}) {
        SCOPED_TRACE(c.picture);
        engine::MenuItem* item = button(c.picture);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getPosition(), engine::Vec2(c.x, kButtonY));
        EXPECT_EQ(item->isVisible(), c.visible);
        EXPECT_FLOAT_EQ(item->getScale(), 0.8f);
    }
    auto* moreGames = static_cast<RZScaleButton*>(button("empty_btn.png"));
    EXPECT_EQ(moreGames->getNumber(), 2);
    EXPECT_NE(dynamic_cast<KTPlayItem*>(button("social_btn.png")), nullptr);

    // Remembering the count limits the search to Java calls made from this tap on.
    const std::size_t from = stage.javaCalls().size();
    stage.tap(w / 2 - 375, kButtonY);
    EXPECT_TRUE(hubtest::contains(hubtest::javaMethods(stage, from), "showappInStore(com.tarvolo.zibbet2)"));

    stage.tap(w / 2 - 125, kButtonY);
    EXPECT_EQ(platform::CommunitySdk::getInstance().showCount(), 1);

    stage.tap(w / 2 + 125, kButtonY);
    stage.step();
    SelectHeroDialog* heroes = stage.find<SelectHeroDialog>();
    ASSERT_NE(heroes, nullptr);
    EXPECT_EQ(heroes->getCurrentHero(), 0);
    // The dialog is removed so that the row is uncovered again for the settings tap.
    heroes->removeFromParent();

    stage.tap(w / 2 + 375, kButtonY);
    stage.step();
    EXPECT_NE(stage.find<SettingLayer>(), nullptr);
}

TEST_F(MainMenuTest, BeforeTheGateTheRowHasOnlyHeroesAndSettings) {
    // The date, like the scripted number, is set before toMenu because the row is laid out when
    // the menu is built.
    stage.clock().setDate(2015, 6, 19);
    engine::random::script({4});  // even: the hidden more-games button shows 1
    ASSERT_NE(toMenu(), nullptr);
    const float w = width();
    EXPECT_FALSE(button("empty_btn.png")->isVisible());
    EXPECT_EQ(static_cast<RZScaleButton*>(button("empty_btn.png"))->getNumber(), 1);
    EXPECT_FALSE(button("social_btn.png")->isVisible());
    // The hidden social button still has a place of its own, so the tap at the end of the test is
    // aimed exactly at it.
    EXPECT_EQ(button("social_btn.png")->getPosition(), engine::Vec2(w / 2 - 350, kButtonY));
    EXPECT_EQ(button("role_btn.png")->getPosition(), engine::Vec2(w / 2 - 175, kButtonY));
    EXPECT_EQ(button("settings_btn.png")->getPosition(), engine::Vec2(w / 2 + 175, kButtonY));
    EXPECT_FLOAT_EQ(button("role_btn.png")->getScale(), 1.0f);

    // The hidden buttons take no taps.
    stage.tap(w / 2 - 350, kButtonY);
    EXPECT_EQ(platform::CommunitySdk::getInstance().showCount(), 0);
}

TEST_F(MainMenuTest, TheBackKeyAsksToQuitEvenUnderADialog) {
    ASSERT_NE(toMenu(), nullptr);
    // Each call looks at the Java calls made since its own start, so an earlier quit request
    // cannot satisfy a later check.
    auto quits = [&](const char* what) {
        SCOPED_TRACE(what);
        const std::size_t from = stage.javaCalls().size();
        stage.back();
        stage.step();
        EXPECT_TRUE(hubtest::contains(hubtest::javaMethods(stage, from), "handlerMsg(3)"));
        EXPECT_NE(menu(), nullptr);
    };
    quits("menu");
    // No date is set in this test, so the row is the four-button one, with the heroes at +125 and
    // the settings at +375.
    stage.tap(width() / 2 + 125, kButtonY);
    stage.step();
    ASSERT_NE(stage.find<SelectHeroDialog>(), nullptr);
    quits("hero dialog");
    // The back key goes to the menu and does not close the dialog, so the test has to remove it by
    // hand before it taps the settings.
    EXPECT_NE(stage.find<SelectHeroDialog>(), nullptr);
    stage.find<SelectHeroDialog>()->removeFromParent();
    stage.tap(width() / 2 + 375, kButtonY);
    stage.step();
    ASSERT_NE(stage.find<SettingLayer>(), nullptr);
    quits("settings");
}

}  // namespace
