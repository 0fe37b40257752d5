// Background tunes and sound effects through the engine's audio, honouring the stored music and sound switches.
#pragma once

#include <string>

// Background tunes: the name followed by ".ogg", always looping.
enum MusicType : int {
    MUSIC_MENU = 0,
    MUSIC_BGM_1 = 1,
    MUSIC_BGM_2 = 2,
    MUSIC_BGM_3 = 3,
    MUSIC_BGM_4 = 4,
    MUSIC_BGM_5 = 5,
};

enum EffectType : int {
    EFFECT_BUTTON = 0,
    EFFECT_BUTTON2 = 1,
    EFFECT_CRASH = 2,
    EFFECT_CRASH2 = 3,
    EFFECT_HIT = 4,
    EFFECT_JUMP = 5,
    EFFECT_JUMP2 = 6,
    EFFECT_KICK = 7,
    EFFECT_NEW_RECORD = 8,
    EFFECT_PERFECT = 9,
    EFFECT_SCORE = 10,
    EFFECT_TOUCH_FAIL = 11,
    EFFECT_DIE = 12,
    EFFECT_STEP1 = 13,
    EFFECT_STEP2 = 14,
    EFFECT_GATHER = 15,
    EFFECT_SEPARATE = 16,
    EFFECT_KEY_TYPE = 17,
};

class MusicManager {
public:
    static MusicManager* getInstance();
    virtual ~MusicManager() = default;

    virtual bool getMusicStatus() const { return m_musicOn; }
    virtual bool getEffectStatus() const { return m_effectOn; }

    // Remembers the tune; plays it, looping, only when music is on (`loop` is not used).
    void playBackgroundMusic(MusicType type, bool loop);
    // The audio engine's id of the playing sound, or -1 with sound effects off.
    int playEffect(EffectType type, bool loop);
    void changeMusicState(bool on);
    void changeEffectState(bool on);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    void preloadEffects();

    // The file names; empty for a value outside the tables.
    std::string getMusicFileName(MusicType type) const;
    std::string getEffectFileName(EffectType type) const;

private:
    MusicManager();

    bool m_musicOn = false;
    bool m_effectOn = false;
    // The tune most recently requested, whether or not it was played; the menu's until then.
    MusicType m_lastMusic = MUSIC_MENU;
};
