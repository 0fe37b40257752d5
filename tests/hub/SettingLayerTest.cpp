// The settings dialog: the switches as stored and switched, the leaderboard, sharing and rating without
// counting an attempt, closing, and the back key of the menu underneath.
#include <gtest/gtest.h>

#include "HubTestSupport.h"
#include "MusicManager.h"
#include "ZibbetManager.h"
#include "engine/Application.h"
#include "engine/UserDefault.h"
#include "helper/GameController.h"
#include "scene/SettingLayer.h"

namespace {

// Opens the settings dialog from the menu, taps its controls by position and checks what they
// leave behind: the state of MusicManager, the stored switch values, the audio log and the calls
// to the Java side. The logs also hold entries from before the taps, so tests note a size or a
// count first and compare with it afterwards. kUnset is the default for reading a stored value; as
// the switches store 0 or 1, it tells a missing key from a switch that is off.
constexpr int kUnset = -7;

class SettingsTest : public hubtest::HubTest {
protected:
    // Goes to the menu only if it is not already shown, then taps the settings button. The result
    // is null if no dialog came up, so callers assert it before use.
    SettingLayer* openSettings() {
        if (!hubtest::shownScreen<MainLayer>(stage)) toMenu();
        stage.tap(width() / 2 + 375, 320);
        stage.step();
        return settings();
    }
    SettingLayer* settings() const { return stage.find<SettingLayer>(); }
    // Places relative to the window's centre, as the dialog lays them out.
    void tapAt(float dx, float dy) { stage.tap(width() / 2 + dx, height() / 2 + dy); }
    // The row's offset scales with the window height: -86 at 1920, -107.5 at 2400. The switches
    // lie a fixed 280 below it, so at 1920 they are tapped at -366.
    float rowY() const { return height() / 1920 * -86; }
    void tapMusic() { tapAt(140, rowY() - 280); }
    void tapSound() { tapAt(-140, rowY() - 280); }
    static int stored(const char* key) { return engine::UserDefault::getInstance()->getIntegerForKey(key, kUnset); }
    // Counts over the whole log, so only the difference between two calls says what a tap has
    // played.
    std::size_t audioCount(const std::string& op) const {
        std::size_t n = 0;
        for (const auto& call : stage.audio()) n += call.op == op ? 1 : 0;
        return n;
    }
};

TEST_F(SettingsTest, AFreshInstallShowsMusicOffAndSoundOnAndStoresNothing) {
    ASSERT_NE(openSettings(), nullptr);
    EXPECT_FALSE(settings()->getMusicSwitch()->getOpenStatus());
    EXPECT_TRUE(settings()->getSoundSwitch()->getOpenStatus());
    // The cast gives null if the image is no Sprite, hence the ASSERT before its frame is read.
    auto* musicImage = dynamic_cast<engine::Sprite*>(settings()->getMusicSwitch()->getNormalImage());
    ASSERT_NE(musicImage, nullptr);
    EXPECT_EQ(musicImage->getSpriteFrame()->getName(), "musicoff_btn.png");
    // Closed again without a touch on the switches: nothing stored.
    stage.tap(width() - 100, height() - 100);
    stage.step();
    EXPECT_EQ(settings(), nullptr);
    // UserDataKey0 belongs to the music switch and UserDataKey1 to the sound switch. Opening the
    // dialog may read them but must not write the defaults back.
    EXPECT_EQ(stored("UserDataKey0"), kUnset);
    EXPECT_EQ(stored("UserDataKey1"), kUnset);
}

TEST_F(SettingsTest, TheMusicSwitchPlaysAndStopsTheMenuTuneAndIsStored) {
    ASSERT_NE(openSettings(), nullptr);
    const std::size_t from = stage.audio().size();
    tapMusic();
    EXPECT_TRUE(MusicManager::getInstance()->getMusicStatus());
    EXPECT_EQ(stored("UserDataKey0"), 1);
    ASSERT_GT(stage.audio().size(), from);
    bool menuTune = false;
    // Looks through all the new entries, because the tap may log other sounds before or after the
    // tune.
    for (std::size_t i = from; i < stage.audio().size(); ++i) {
        menuTune |= stage.audio()[i].op == "playMusic" && stage.audio()[i].file.find("menu.ogg") != std::string::npos;
    }
    EXPECT_TRUE(menuTune);

    tapMusic();
    EXPECT_FALSE(MusicManager::getInstance()->getMusicStatus());
    EXPECT_EQ(stored("UserDataKey0"), 0);
    EXPECT_EQ(stage.audio().back().op, "stopMusic");
}

TEST_F(SettingsTest, TheSoundSwitchSilencesTheNextEffects) {
    ASSERT_NE(openSettings(), nullptr);
    tapSound();
    EXPECT_FALSE(MusicManager::getInstance()->getEffectStatus());
    EXPECT_EQ(stored("UserDataKey1"), 0);
    // Taken after the switch went off, so a sound made by that tap itself does not count.
    const std::size_t effects = audioCount("playEffect");
    tapAt(-300, rowY());  // the leaderboard button
    EXPECT_EQ(audioCount("playEffect"), effects);
    tapSound();
    EXPECT_EQ(stored("UserDataKey1"), 1);
    tapAt(-300, rowY());
    // The one extra effect covers two taps, switching the sound back on and pressing the
    // leaderboard button.
    EXPECT_EQ(audioCount("playEffect"), effects + 1);
}

TEST_F(SettingsTest, StoredSwitchesShowAsStoredOnTheNextStart) {
    // Both values are the opposite of a fresh install, music off and sound on, so a dialog that
    // showed the defaults would fail.
    UserData::getInstance()->setValue(USERDATA_MUSIC_ON, 1);
    UserData::getInstance()->setValue(USERDATA_EFFECT_ON, 0);
    // The music manager reads the stored switches when it is first used, as on a new start.
    ASSERT_NE(openSettings(), nullptr);
    EXPECT_TRUE(settings()->getMusicSwitch()->getOpenStatus());
    EXPECT_FALSE(settings()->getSoundSwitch()->getOpenStatus());
}

TEST_F(SettingsTest, LeaderboardShareAndRatingReachTheJavaSideAndUnlockNothing) {
    ASSERT_NE(openSettings(), nullptr);
    std::size_t from = stage.javaCalls().size();
    tapAt(-300, rowY());
    tapAt(300, rowY());
    tapAt(0, rowY());
    // The share call goes out about a second after its tap, which is also why it is the last call
    // in the log.
    stage.runFor(1.1f);
    const auto methods = hubtest::javaMethods(stage, from);
    EXPECT_TRUE(hubtest::contains(methods, "handlerMsg(10)"));
    EXPECT_TRUE(hubtest::contains(methods, "evaluate()"));
    ASSERT_FALSE(stage.javaCalls().empty());
    EXPECT_EQ(stage.javaCalls().back().method, "share");
    // The same actions in the hero dialog raise these counts to 1. Here they stay at 0, so the
    // return to the app has no attempt to confirm.
    EXPECT_EQ(GameController::getInstance()->getReadyComentCount(), 0);
    EXPECT_EQ(GameController::getInstance()->getReadyShareCount(), 0);

    engine::Application::getInstance()->applicationDidEnterBackground();
    // Ten seconds is well over the five that confirm a rating made in the hero dialog, so a short
    // absence cannot be why nothing unlocks.
    stage.clock().advanceMillis(10000);
    engine::Application::getInstance()->applicationWillEnterForeground();
    stage.step(2);
    EXPECT_FALSE(ZibbetManager::getInstance()->getUnLock(1));
    EXPECT_FALSE(ZibbetManager::getInstance()->getUnLock(2));
}

TEST_F(SettingsTest, TheBackKeyIsTheMenusAndTheDialogStays) {
    ASSERT_NE(openSettings(), nullptr);
    const std::size_t from = stage.javaCalls().size();
    stage.back();
    stage.step();
    // The menu's own answer to the back key reaches the Java side even with the dialog on top.
    EXPECT_TRUE(hubtest::contains(hubtest::javaMethods(stage, from), "handlerMsg(3)"));
    EXPECT_NE(settings(), nullptr);
    // The menu underneath takes no touches while the dialog is up.
    swipe(width() / 2 + 100, width() / 2 - 100, height() / 2 + 80);
    // Gives a page turn, had the swipe started one, time to move the offset away from 0.
    stage.runFor(0.5f);
    EXPECT_FLOAT_EQ(hubtest::shownScreen<MainLayer>(stage)->getScrollView()->getContentOffset().x, 0);
}

}  // namespace
