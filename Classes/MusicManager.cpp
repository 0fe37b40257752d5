// Background tunes and sound effects.
#include "MusicManager.h"

#include <array>

#include "FirstUse.h"
#include "UserData.h"
#include "engine/AudioEngine.h"
#include "engine/Log.h"

namespace {

// Indexed by MusicType and without an extension; getMusicFileName() adds ".ogg", whereas the
// effect names below carry theirs.
constexpr std::array<const char*, 6> kMusicNames = {"menu", "bgm_1", "bgm_2", "bgm_3", "bgm_4", "bgm_5"};

// Indexed by EffectType; kinds 2 and 3 share one file.
constexpr std::array<const char*, 18> kEffectFiles = {
    "button.mp3",
    "button2.mp3",
    "gl_crash.mp3",
    "gl_crash.mp3",
    "gl_hit.mp3",
    "gl_jump.mp3",
    "gl_jump2.mp3",
    "gl_kick.mp3",
    "gl_newrecord.mp3",
    "gl_perfect.mp3",
    "gl_score.mp3",
    "gl_touchfail.mp3",
    "gl_die.mp3",
    "gl_step1.mp3",
    "gl_step2.mp3",
    "cc_gather.mp3",
    "cc_separate.mp3",
    "keytype.mp3",
};

// Every effect kind, in the loading order (so the shared crash file is asked for twice).
constexpr std::array<EffectType, 18> kPreloadOrder = {
    EFFECT_BUTTON, EFFECT_BUTTON2, EFFECT_DIE, EFFECT_CRASH, EFFECT_CRASH2, EFFECT_HIT,
    EFFECT_JUMP, EFFECT_JUMP2, EFFECT_KICK, EFFECT_NEW_RECORD, EFFECT_PERFECT, EFFECT_SCORE,
    EFFECT_STEP1, EFFECT_STEP2, EFFECT_GATHER, EFFECT_SEPARATE, EFFECT_TOUCH_FAIL, EFFECT_KEY_TYPE,
};

// Neutral playback settings, shared by all effects.
constexpr float kPitch = 1.0f;
constexpr float kPan = 0.0f;
constexpr float kGain = 1.0f;

engine::SimpleAudioEngine* audio() { return engine::SimpleAudioEngine::getInstance(); }

}  // namespace

// A remake after firstuse::restartAll() reads both switches from the store again and sets the
// remembered tune back to the menu's.
MusicManager* MusicManager::getInstance() {
    // Made on first use and kept for the life of the process (the test stage can have it made afresh).
    return firstuse::instance<MusicManager>([] { return MusicManager(); });
}

// Any stored value but 0 counts as on. The switches are then kept here, so a change must go
// through changeMusicState() or changeEffectState() to be noticed.
MusicManager::MusicManager()
    : m_musicOn(UserData::getInstance()->getValue(USERDATA_MUSIC_ON) != 0),
      m_effectOn(UserData::getInstance()->getValue(USERDATA_EFFECT_ON) != 0) {}

void MusicManager::playBackgroundMusic(MusicType type, bool /*loop*/) {
    // Stored before the switch is checked: a request for MUSIC_BGM_3 while music is off makes no
    // sound, but turning music on later starts bgm_3.ogg.
    m_lastMusic = type;
    if (m_musicOn) audio()->playBackgroundMusic(getMusicFileName(type).c_str(), true);
}

int MusicManager::playEffect(EffectType type, bool loop) {
    if (!m_effectOn) return -1;
    return static_cast<int>(audio()->playEffect(getEffectFileName(type).c_str(), loop, kPitch, kPan, kGain));
}

void MusicManager::changeMusicState(bool on) {
    engine::log("changeMusicState:%d", on ? 1 : 0);
    // Without this return, switching on twice would restart the tune from its beginning.
    if (on == m_musicOn) return;
    // Must be set before playBackgroundMusic() below, which stays silent while the flag is false.
    m_musicOn = on;
    UserData::getInstance()->setValue(USERDATA_MUSIC_ON, on ? 1 : 0);
    if (on) {
        playBackgroundMusic(m_lastMusic, true);
    } else {
        audio()->stopBackgroundMusic(false);
    }
}

// Affects later playEffect() calls only; sounds already playing are not stopped.
void MusicManager::changeEffectState(bool on) {
    if (on == m_effectOn) return;
    m_effectOn = on;
    UserData::getInstance()->setValue(USERDATA_EFFECT_ON, on ? 1 : 0);
}

// Leaves the music switch and the remembered tune untouched, so this is not the same as turning
// music off.
void MusicManager::stopMusic() { audio()->stopBackgroundMusic(false); }

void MusicManager::pauseMusic() { audio()->pauseBackgroundMusic(); }

void MusicManager::resumeMusic() { audio()->resumeBackgroundMusic(); }

// Ignores the effect switch, so the files are already requested if the player turns sounds on
// later.
void MusicManager::preloadEffects() {
    for (EffectType type : kPreloadOrder) audio()->preloadEffect(getEffectFileName(type).c_str());
}

std::string MusicManager::getMusicFileName(MusicType type) const {
    // The enum's underlying type is int, so a cast can bring in any number; 6 is the first value
    // past the tunes.
    if (type < 0 || static_cast<std::size_t>(type) >= kMusicNames.size()) return {};
    return std::string(kMusicNames[type]) + ".ogg";
}

std::string MusicManager::getEffectFileName(EffectType type) const {
    if (type < 0 || static_cast<std::size_t>(type) >= kEffectFiles.size()) return {};
    return kEffectFiles[type];
}
