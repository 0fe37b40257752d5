// Tunes, effects and the two stored switches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "MusicManager.h"
#include "Stage.h"
#include "engine/UserDefault.h"

using coretest::audioCalls;
using Calls = std::vector<std::string>;

namespace {

// The default of -1 is neither off (0) nor on (1), so a test can tell a switch that was never
// stored from one stored as off.
int storedSwitch(const char* key) { return engine::UserDefault::getInstance()->getIntegerForKey(key, -1); }

}  // namespace

// Nothing is stored yet, so these are the built-in defaults. The two switches differ, and other
// tests here rely on that.
TEST(MusicManager, FreshInstallHasMusicOffAndEffectsOn) {
    testkit::Stage stage;
    MusicManager* music = MusicManager::getInstance();
    EXPECT_FALSE(music->getMusicStatus());
    EXPECT_TRUE(music->getEffectStatus());
}

TEST(MusicManager, SwitchesAreReadFromTheStoreAtFirstUse) {
    testkit::Stage stage;
    // Both stored values are the opposite of the defaults, so they can only have come from the
    // store. They must be written before the manager is first used, as that is when it reads them.
    engine::UserDefault::getInstance()->setIntegerForKey("UserDataKey0", 1);
    engine::UserDefault::getInstance()->setIntegerForKey("UserDataKey1", 0);
    MusicManager* music = MusicManager::getInstance();
    EXPECT_TRUE(music->getMusicStatus());
    EXPECT_FALSE(music->getEffectStatus());
}

TEST(MusicManager, TuneRequestedWhileMusicIsOffStartsWhenMusicIsSwitchedOn) {
    testkit::Stage stage;
    MusicManager* music = MusicManager::getInstance();
    // The request makes no audio call while music is off, but the tune is remembered and starts
    // with the switch below.
    music->playBackgroundMusic(MUSIC_BGM_3, true);
    EXPECT_EQ(audioCalls(stage), Calls{});

    music->changeMusicState(true);
    EXPECT_EQ(storedSwitch("UserDataKey0"), 1);
    music->changeMusicState(false);
    EXPECT_EQ(storedSwitch("UserDataKey0"), 0);
    // Switching on again starts the remembered tune anew after the stop. The next request then
    // replaces it without a stopMusic in between, and bgm_5 is recorded as looping although false
    // is passed for it.
    music->changeMusicState(true);
    music->playBackgroundMusic(MUSIC_BGM_5, false);
    EXPECT_EQ(audioCalls(stage), (Calls{"playMusic bgm_3.ogg loop", "stopMusic", "playMusic bgm_3.ogg loop",
                                        "playMusic bgm_5.ogg loop"}));
}

// The requested states equal the fresh defaults, off for music and on for effects. The manager
// then returns without storing anything, so both keys still give -1, and without touching the
// audio engine.
TEST(MusicManager, SwitchingToTheCurrentStateOnlyLogs) {
    testkit::Stage stage;
    coretest::LogCapture log;
    MusicManager* music = MusicManager::getInstance();
    music->changeMusicState(false);
    music->changeEffectState(true);
    EXPECT_EQ(log.linesStartingWith("changeMusicState:"), Calls{"changeMusicState:0"});
    EXPECT_EQ(storedSwitch("UserDataKey0"), -1);
    EXPECT_EQ(storedSwitch("UserDataKey1"), -1);
    EXPECT_EQ(audioCalls(stage), Calls{});
}

TEST(MusicManager, EffectsOffPlayNothingAndReturnMinusOne) {
    testkit::Stage stage;
    MusicManager* music = MusicManager::getInstance();
    // With effects on, the call returns a positive number and the loop flag reaches the audio
    // engine. This is the one call the list at the end contains.
    EXPECT_GT(music->playEffect(EFFECT_CRASH2, true), 0);
    music->changeEffectState(false);
    EXPECT_EQ(storedSwitch("UserDataKey1"), 0);
    // With effects off, -1 stands in for the number of a playing effect, whether or not a loop was
    // asked for, and the audio engine is not called.
    EXPECT_EQ(music->playEffect(EFFECT_BUTTON, false), -1);
    EXPECT_EQ(music->playEffect(EFFECT_KEY_TYPE, true), -1);
    EXPECT_EQ(audioCalls(stage), Calls{"playEffect gl_crash.mp3 loop"});
}

// The list goes by effect and not by file, so gl_crash.mp3 is loaded twice in a row. Since the
// order is compared too, moving an effect in the table also means moving it here.
TEST(MusicManager, PreloadsEighteenEffectsInLoadingOrder) {
    testkit::Stage stage;
    MusicManager::getInstance()->preloadEffects();
    const Calls expected = {
        "preloadEffect button.mp3",       "preloadEffect button2.mp3",      "preloadEffect gl_die.mp3",
        "preloadEffect gl_crash.mp3",     "preloadEffect gl_crash.mp3",     "preloadEffect gl_hit.mp3",
        "preloadEffect gl_jump.mp3",      "preloadEffect gl_jump2.mp3",     "preloadEffect gl_kick.mp3",
        "preloadEffect gl_newrecord.mp3", "preloadEffect gl_perfect.mp3",   "preloadEffect gl_score.mp3",
        "preloadEffect gl_step1.mp3",     "preloadEffect gl_step2.mp3",     "preloadEffect cc_gather.mp3",
        "preloadEffect cc_separate.mp3",  "preloadEffect gl_touchfail.mp3", "preloadEffect keytype.mp3",
    };
    EXPECT_EQ(audioCalls(stage), expected);
}

TEST(MusicManager, FileNamesOutsideTheTablesAreEmpty) {
    testkit::Stage stage;
    MusicManager* music = MusicManager::getInstance();
    EXPECT_EQ(music->getMusicFileName(MUSIC_MENU), "menu.ogg");
    // The casts make values that no enumerator needs to have. The lookup has to check the range
    // before it reads its table, at the lower end as well, as the -1 below shows.
    EXPECT_EQ(music->getMusicFileName(static_cast<MusicType>(6)), "");
    EXPECT_EQ(music->getEffectFileName(EFFECT_GATHER), "cc_gather.mp3");
    EXPECT_EQ(music->getEffectFileName(static_cast<EffectType>(18)), "");
    EXPECT_EQ(music->getEffectFileName(static_cast<EffectType>(-1)), "");
}
