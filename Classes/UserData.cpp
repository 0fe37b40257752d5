// Settings and per-game records in the key-value store.
#include "UserData.h"

#include <optional>

#include "GameInfoManager.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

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

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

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
        store()->flush();
    }
}

}  // namespace

UserData* UserData::getInstance() {
    // Created on first use and kept for the life of the process.
    static UserData* const instance = new UserData();
    return instance;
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
    return store()->getIntegerForKey(model.m_key.c_str(), model.m_intDefault);
}

// Only the key of the model matters here; the value is stored as given, without a range check.
void UserData::setValue(UserDataType type, int value) {
    store()->setIntegerForKey(getmodelByType(type).m_key.c_str(), value);
    store()->flush();
}

// Counts from the default when nothing is stored yet: adding 1 to an unset USERDATA_AD_TURN stores
// 11.
void UserData::addValue(UserDataType type, int n) { setValue(type, getValue(type) + n); }

// There is no lower limit: taking 1 from an unset setting whose default is 0 stores -1.
void UserData::minusValue(UserDataType type, int n) { setValue(type, getValue(type) - n); }

// Texts, integers and floats share one key per number, so a setting should be read as the kind it
// was written.
std::string UserData::getStringValue(UserDataType type) const {
    Model model = getmodelByType(type);
    return store()->getStringForKey(model.m_key.c_str(), model.m_stringDefault);
}

void UserData::setStringValue(UserDataType type, const std::string& value) {
    store()->setStringForKey(getmodelByType(type).m_key.c_str(), value);
    store()->flush();
}

// No constructor sets the float default, so an unset USERDATA_AD_DELAY_MS reads 10 through
// getValue but 0 here.
float UserData::getValueFloat(UserDataType type) const {
    Model model = getmodelByType(type);
    return store()->getFloatForKey(model.m_key.c_str(), model.m_floatDefault);
}

void UserData::setValueFloat(UserDataType type, float value) {
    store()->setFloatForKey(getmodelByType(type).m_key.c_str(), value);
    store()->flush();
}

void UserData::addValueFloat(UserDataType type, float n) { setValueFloat(type, getValueFloat(type) + n); }

void UserData::minusValueFloat(UserDataType type, float n) { setValueFloat(type, getValueFloat(type) - n); }

// The empty suffix makes the game's bare key the score record, next to the suffixed keys of its
// other records.
int UserData::getMaxScore(int position) const { return readRecord(position, "", 0); }

// Overwrites the record without comparing; a caller that wants to keep the highest score must
// compare first.
void UserData::setMaxScore(int position, int score) { writeRecord(position, "", score); }

int UserData::getStartNumber(int position) const { return readRecord(position, kStarsSuffix, 0); }

void UserData::setStartNumber(int position, int stars) { writeRecord(position, kStarsSuffix, stars); }

int UserData::getTotalStarNumber() const {
    int total = 0;
    // Summed afresh on each call; a game without a record adds 0.
    for (int position = 0; position < kMenuGameCount; ++position) total += getStartNumber(position);
    return total;
}

std::string UserData::getBestTime(int position) const {
    auto key = recordKey(position, kBestTimeSuffix);
    return key ? store()->getStringForKey(key->c_str(), kBestTimeDefault) : kBestTimeDefault;
}

// The text is stored unchanged, with no check of its format or against the earlier time.
void UserData::setBestTime(int position, const std::string& time) {
    if (auto key = recordKey(position, kBestTimeSuffix)) {
        store()->setStringForKey(key->c_str(), time);
        store()->flush();
    }
}

// Any value but 0 counts as opened. gotoScene sets this at a game's first start, before its layer
// is built.
bool UserData::getGameSigned(int position) const { return readRecord(position, kOpenedSuffix, 0) != 0; }

void UserData::setGameSigned(int position, bool opened) { writeRecord(position, kOpenedSuffix, opened ? 1 : 0); }
