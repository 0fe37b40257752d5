// Settings and per-game records in the key-value store.
#include "UserData.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>

#include "GameInfoManager.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "scene/TimeText.h"

namespace {

// Reads and writes two families of keys in one key-value store. Settings go through
// getmodelByType, which supplies the key and the defaults; game records go through recordKey,
// which joins the game's own key and a suffix. The object holds no values itself, so a read asks
// the store each time, and each write is flushed before the setter returns.
constexpr const char* kStarsSuffix = "_STARTNUMBER";
constexpr const char* kBestTimeSuffix = "_BESTTIME";
constexpr const char* kOpenedSuffix = "_SIGN";
constexpr const char* kBestTimeDefault = "00:00:00";
// The eight games of the main menu, whose stars count towards the hero of fifteen stars.
constexpr int kMenuGameCount = 8;

// A game earns at most five stars.
constexpr int kMaxStars = 5;

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

// Open FlushBatch objects; the store and this count belong to the main thread.
int g_openBatches = 0;

// Every write is flushed at once, unless a batch gathers them into one flush.
void flushUnlessBatched() {
    if (g_openBatches == 0) store()->flush();
}

struct Range {
    int64_t low = INT_MIN;
    int64_t high = INT_MAX;
};

// The values arithmetic relies on: counters that only ever grow from 0. Anything else may hold any int.
Range rangeOf(UserDataType type) {
    switch (type) {
        case USERDATA_GRID_GUIDE_VISITS:
        case USERDATA_GAMES_FINISHED:
        case USERDATA_NOTICE_SHOWN: return Range{0, INT_MAX};
        default: return Range{};
    }
}

// A stored number outside its range reads as the default: the store is outside input like any file.
int checked(int value, Range range, int defaultValue, const std::string& key) {
    if (value >= range.low && value <= range.high) return value;
    engine::log("UserData: the stored %s = %d is out of range (%lld to %lld), %d is used instead", key.c_str(), value,
                static_cast<long long>(range.low), static_cast<long long>(range.high), defaultValue);
    return defaultValue;
}

// The record key of the game at a position, with a suffix; none for a position outside the table.
std::optional<std::string> recordKey(int position, const char* suffix) {
    // Tested before the game table is consulted, so a bad position never reaches getGameInfo.
    if (position < 0 || position >= GameInfoManager::kGameCount) {
        engine::log("UserData: no game at position %d, its record is not kept", position);
        return std::nullopt;
    }
    return GameInfoManager::getInstance()->getGameInfo(position).m_key + suffix;
}

// A bad position and a record never written look the same to the caller: both give the default.
int readRecord(int position, const char* suffix, int defaultValue) {
    auto key = recordKey(position, suffix);
    return key ? store()->getIntegerForKey(key->c_str(), defaultValue) : defaultValue;
}

void writeRecord(int position, const char* suffix, int value) {
    if (auto key = recordKey(position, suffix)) {
        store()->setIntegerForKey(key->c_str(), value);
        flushUnlessBatched();
    }
}

}  // namespace

UserData* UserData::getInstance() {
    // Created on first use and kept for the life of the process.
    static UserData* const instance = new UserData();
    return instance;
}

UserData::FlushBatch::FlushBatch() { ++g_openBatches; }

UserData::FlushBatch::~FlushBatch() {
    if (--g_openBatches == 0) store()->flush();
}

// The Model constructor is chosen by the kind of default, and the other defaults stay at 0 or
// empty. USERDATA_EFFECT_ON has number 1, so it gives "UserDataKey1" with integer default 1 and an
// empty text.
UserData::Model UserData::getmodelByType(UserDataType type) const {
    std::string key = engine::formatString("UserDataKey%d", static_cast<int>(type));
    switch (type) {
        case USERDATA_EFFECT_ON: return Model(key, 1);
        case USERDATA_AD_TURN: return Model(key, 10);
        case USERDATA_AD_DELAY_MS: return Model(key, 10);
        case USERDATA_COMMENT_TURN: return Model(key, 50);
        case USERDATA_BANNER_WEIGHTS: return Model(key, std::string("0,0,100,0"));
        case USERDATA_INTERSTITIAL_WEIGHTS: return Model(key, std::string("0,100,0,0"));
        case USERDATA_CONFIG_CHECK_DAY:
        case USERDATA_NOTICE_TEXT: return Model(key, std::string());
        default: return Model(key, 0);
    }
}

int UserData::getValue(UserDataType type) const {
    Model model = getmodelByType(type);
    return checked(store()->getIntegerForKey(model.m_key.c_str(), model.m_intDefault), rangeOf(type),
                   model.m_intDefault, model.m_key);
}

void UserData::setValue(UserDataType type, int value) {
    store()->setIntegerForKey(getmodelByType(type).m_key.c_str(), value);
    flushUnlessBatched();
}

// In 64 bits, then clamped to the value's range: a counter at its limit stays there.
void UserData::addValue(UserDataType type, int n) {
    const Range range = rangeOf(type);
    setValue(type, static_cast<int>(std::clamp<int64_t>(int64_t{getValue(type)} + n, range.low, range.high)));
}

void UserData::minusValue(UserDataType type, int n) {
    const Range range = rangeOf(type);
    setValue(type, static_cast<int>(std::clamp<int64_t>(int64_t{getValue(type)} - n, range.low, range.high)));
}

// Texts, integers and floats share one key per number, so a setting should be read as the kind it
// was written.
std::string UserData::getStringValue(UserDataType type) const {
    Model model = getmodelByType(type);
    return store()->getStringForKey(model.m_key.c_str(), model.m_stringDefault);
}

void UserData::setStringValue(UserDataType type, const std::string& value) {
    store()->setStringForKey(getmodelByType(type).m_key.c_str(), value);
    flushUnlessBatched();
}

// No constructor sets the float default, so an unset USERDATA_AD_DELAY_MS reads 10 through
// getValue but 0 here.
float UserData::getValueFloat(UserDataType type) const {
    Model model = getmodelByType(type);
    return store()->getFloatForKey(model.m_key.c_str(), model.m_floatDefault);
}

void UserData::setValueFloat(UserDataType type, float value) {
    store()->setFloatForKey(getmodelByType(type).m_key.c_str(), value);
    flushUnlessBatched();
}

void UserData::addValueFloat(UserDataType type, float n) { setValueFloat(type, getValueFloat(type) + n); }

void UserData::minusValueFloat(UserDataType type, float n) { setValueFloat(type, getValueFloat(type) - n); }

// The empty suffix makes the game's bare key the score record, next to the suffixed keys of its
// other records.
int UserData::getMaxScore(int position) const { return readRecord(position, "", 0); }

// Overwrites the record without comparing; a caller that wants to keep the highest score must
// compare first.
void UserData::setMaxScore(int position, int score) { writeRecord(position, "", score); }

int UserData::getStartNumber(int position) const {
    const int stars = readRecord(position, kStarsSuffix, 0);
    if (stars >= 0 && stars <= kMaxStars) return stars;
    engine::log("UserData: the stored stars of position %d (%d) are out of range (0 to %d), 0 is used instead",
                position, stars, kMaxStars);
    return 0;
}

void UserData::setStartNumber(int position, int stars) { writeRecord(position, kStarsSuffix, stars); }

int UserData::getTotalStarNumber() const {
    int64_t total = 0;
    for (int position = 0; position < kMenuGameCount; ++position) total += getStartNumber(position);
    return static_cast<int>(std::min<int64_t>(total, INT_MAX));
}

std::string UserData::getBestTime(int position) const {
    auto key = recordKey(position, kBestTimeSuffix);
    if (!key) return kBestTimeDefault;
    std::string time = store()->getStringForKey(key->c_str(), kBestTimeDefault);
    if (isTimeText(time)) return time;
    engine::log("UserData: the stored best time %s = \"%s\" is not a time the games keep, %s is used instead",
                key->c_str(), time.c_str(), kBestTimeDefault);
    return kBestTimeDefault;
}

void UserData::setBestTime(int position, const std::string& time) {
    if (auto key = recordKey(position, kBestTimeSuffix)) {
        store()->setStringForKey(key->c_str(), time);
        flushUnlessBatched();
    }
}

// Any value but 0 counts as opened. gotoScene sets this at a game's first start, before its layer
// is built.
bool UserData::getGameSigned(int position) const { return readRecord(position, kOpenedSuffix, 0) != 0; }

void UserData::setGameSigned(int position, bool opened) { writeRecord(position, kOpenedSuffix, opened ? 1 : 0); }
