// Settings and per-game records kept in the engine's key-value store; every write is flushed at once.
#pragma once

#include <string>
#include <utility>

// The numbers are part of the stored keys ("UserDataKey" followed by the number) and never change.
enum UserDataType : int {
    USERDATA_MUSIC_ON = 0,
    USERDATA_EFFECT_ON = 1,
    USERDATA_CONFIG_CHECK_DAY = 2,
    USERDATA_KTPLAY_NEWS = 3,
    USERDATA_GRID_GUIDE_VISITS = 102,
    USERDATA_GAMES_FINISHED = 201,
    USERDATA_MENU_SCROLL_OFFSET = 501,
    USERDATA_LAST_POSITION = 1003,
    USERDATA_CURRENT_HERO = 2001,
    USERDATA_LETTER_OPENED = 3002,
    USERDATA_AD_TURN = 5001,
    USERDATA_AD_DELAY_MS = 5002,
    USERDATA_COMMENT_TURN = 5003,
    USERDATA_BANNER_WEIGHTS = 5004,
    USERDATA_INTERSTITIAL_WEIGHTS = 5005,
    USERDATA_AD_FORCE = 5007,
    USERDATA_LEVEL_FRONTIER = 7001,
    USERDATA_NOTICE_TEXT = 8001,
    USERDATA_NOTICE_SHOWN = 8002,
};

class UserData {
public:
    // One numbered setting: its key and its defaults.
    struct Model {
        Model(std::string key, int intDefault) : m_key(std::move(key)), m_intDefault(intDefault) {}
        Model(std::string key, std::string stringDefault)
            : m_key(std::move(key)), m_stringDefault(std::move(stringDefault)) {}

        std::string m_key;
        int m_intDefault = 0;
        float m_floatDefault = 0.0f;
        std::string m_stringDefault;
    };

    static UserData* getInstance();

    // While one lives, the writes made through UserData are not flushed one by one: the last one to end
    // saves them all in one flush, so that a set of values that belong together (a remote configuration)
    // is stored whole or not at all.
    class FlushBatch {
    public:
        FlushBatch();
        ~FlushBatch();
        FlushBatch(const FlushBatch&) = delete;
        FlushBatch& operator=(const FlushBatch&) = delete;
    };

    // Key "UserDataKey<number>"; a number without a listed default gets 0 and the empty text.
    Model getmodelByType(UserDataType type) const;

    // The counters (102, 201, 8002) read a stored value below 0 as their default, with a log line.
    int getValue(UserDataType type) const;
    void setValue(UserDataType type, int value);
    // Computed in 64 bits and clamped to the value's range (the int range for most).
    void addValue(UserDataType type, int n);
    void minusValue(UserDataType type, int n);
    std::string getStringValue(UserDataType type) const;
    void setStringValue(UserDataType type, const std::string& value);
    float getValueFloat(UserDataType type) const;
    void setValueFloat(UserDataType type, float value);
    void addValueFloat(UserDataType type, float n);
    void minusValueFloat(UserDataType type, float n);

    // Per-game records under the storage key of the game at a menu position 0 to 29. A position outside the
    // table is logged: it reads the defaults and writes nothing.
    int getMaxScore(int position) const;
    void setMaxScore(int position, int score);
    // 0 to 5; a stored number outside that reads as 0, with a log line.
    int getStartNumber(int position) const;
    void setStartNumber(int position, int stars);
    // The stars of the eight menu games (positions 0 to 7) only.
    int getTotalStarNumber() const;
    // A stored text that is not a well-formed time (see isTimeText) reads as "00:00:00", with a log line.
    std::string getBestTime(int position) const;
    void setBestTime(int position, const std::string& time);
    bool getGameSigned(int position) const;
    void setGameSigned(int position, bool opened);

private:
    UserData() = default;
};
