// The remote configuration and the confirmation of ratings and shares.
#include "helper/GameController.h"

#include <cstdint>
#include <optional>

#include "FirstUse.h"
#include "Notifications.h"
#include "UserData.h"
#include "Util.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scheduler.h"
#include "helper/LogicUtil.h"

namespace {

// The day the app went public: ads stay silent before it unless the configuration forces them.
constexpr const char* kCheckDate = "2015-06-20";
// A rating counts only when the player stayed away longer than this after asking for the rating page.
constexpr int32_t kRatingAwayMillis = 4999;
constexpr std::size_t kAdNetworkCount = 4;
constexpr float kMillisPerSecond = 1000.0f;

// The notice text cut to at most `limit` characters (code points), at a character boundary.
std::string cutToCharacters(const std::string& text, std::size_t limit) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (startsCharacter && ++characters > limit) return text.substr(0, i);
    }
    return text;
}

// The four weights of a text, or nothing when the text does not give exactly four non-negative numbers
// with a positive sum (such a list could not draw an ad network).
std::optional<std::vector<int>> readWeights(const std::string& text) {
    std::vector<int> weights;
    LogicUtil::getInstance()->cutStringToIntVector(text, &weights, ",");
    if (weights.size() != kAdNetworkCount) return std::nullopt;
    int64_t total = 0;
    for (int weight : weights) {
        if (weight < 0) return std::nullopt;
        total += weight;
    }
    if (total <= 0) return std::nullopt;
    return weights;
}

std::string defaultText(UserDataType type) { return UserData::getInstance()->getmodelByType(type).m_stringDefault; }

// The weights a received text stands for: itself when usable, otherwise the stored default.
std::string usableWeightsText(const std::string& text, UserDataType type, const char* what) {
    if (readWeights(text)) return text;
    std::string fallback = defaultText(type);
    engine::log(
        "GameController: %s weights \"%s\" are not four non-negative numbers with a positive sum, "
        "\"%s\" kept instead",
        what, text.c_str(), fallback.c_str());
    return fallback;
}

std::vector<int> loadWeights(UserDataType type, const char* what) {
    const std::string text = UserData::getInstance()->getStringValue(type);
    if (auto weights = readWeights(text)) return *weights;
    engine::log("GameController: stored %s weights \"%s\" are unusable, the default is used", what, text.c_str());
    return *readWeights(defaultText(type));
}

}  // namespace

GameController* GameController::getInstance() {
    // Reference counted but never released: it lives for the whole process.
    static GameController* const instance = new GameController();
    // After the test stage's restart the store is read again, as by a fresh process.
    static unsigned madeIn = firstuse::generation();
    if (firstuse::restarted(madeIn)) {
        instance->refreshGameInfos();
        instance->clearCountDatas();
        instance->m_backgroundTime = 0;
        instance->observeBackground();
    }
    return instance;
}

GameController::GameController() {
    refreshGameInfos();
    clearCountDatas();
    observeBackground();
}

void GameController::observeBackground() {
    auto* notifications = engine::NotificationCenter::getInstance();
    notifications->addObserver(
        this, [this](engine::Ref* sender) { gotoBackground(sender); }, kEventEnterBackground);
    notifications->addObserver(
        this, [this](engine::Ref* sender) { backToForground(sender); }, kEventEnterForeground);
}

GameController::~GameController() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

void GameController::resetGameInfos(int adShowTurn, int adShowDelayMs, int commentTurn,
                                    const std::string& bannerWeights, const std::string& cpWeights, bool /*ignored*/,
                                    const std::string& notice, bool adpushForce) {
    const std::size_t recordBytes = bannerWeights.size() + cpWeights.size() + notice.size();
    if (recordBytes > kMaxRecordBytes) {
        engine::log("GameController: a configuration record of %zu bytes is refused (at most %zu); the stored one is "
                    "kept",
                    recordBytes, kMaxRecordBytes);
        return;
    }
    std::string shownNotice = cutToCharacters(notice, kMaxNoticeCharacters);
    if (shownNotice.size() != notice.size()) {
        engine::log("GameController: the notice is longer than the %zu characters the ticker can show; it is cut",
                    kMaxNoticeCharacters);
    }
    UserData* data = UserData::getInstance();
    // One flush for the whole record, with the day it was fetched: a kill leaves the old record or the new one,
    // and the day is stored only with the record it stands for.
    UserData::FlushBatch batch;
    data->setValue(USERDATA_AD_TURN, adShowTurn);
    data->setValue(USERDATA_AD_DELAY_MS, adShowDelayMs);
    data->setValue(USERDATA_COMMENT_TURN, commentTurn);
    data->setStringValue(USERDATA_BANNER_WEIGHTS, usableWeightsText(bannerWeights, USERDATA_BANNER_WEIGHTS, "banner"));
    data->setStringValue(USERDATA_INTERSTITIAL_WEIGHTS,
                         usableWeightsText(cpWeights, USERDATA_INTERSTITIAL_WEIGHTS, "interstitial"));
    data->setStringValue(USERDATA_NOTICE_TEXT, shownNotice);
    data->setValue(USERDATA_NOTICE_SHOWN, 0);
    data->setValue(USERDATA_AD_FORCE, adpushForce ? 1 : 0);
    data->setStringValue(USERDATA_CONFIG_CHECK_DAY, Util::getInstance()->getCurrentDay());
    refreshGameInfos();
}

void GameController::refreshGameInfos() {
    UserData* data = UserData::getInstance();
    m_adShowTurn = data->getValue(USERDATA_AD_TURN);
    m_adShowDelay = static_cast<float>(data->getValue(USERDATA_AD_DELAY_MS)) / kMillisPerSecond;
    m_commentTurn = data->getValue(USERDATA_COMMENT_TURN);

    m_bannerPercent = loadWeights(USERDATA_BANNER_WEIGHTS, "banner");
    for (std::size_t i = 0; i < m_bannerPercent.size(); ++i) {
        engine::log(":m_bannerPercent:%d %d", static_cast<int>(i), m_bannerPercent[i]);
    }
    m_cpPercent = loadWeights(USERDATA_INTERSTITIAL_WEIGHTS, "interstitial");
    for (std::size_t i = 0; i < m_cpPercent.size(); ++i) {
        engine::log(":m_cpPercent:%d %d", static_cast<int>(i), m_cpPercent[i]);
    }

    m_adAllow = isPassCheckTime();
    if (data->getValue(USERDATA_AD_FORCE) != 0) m_adAllow = true;
}

bool GameController::isPassCheckTime() const { return Util::getInstance()->getCurrentDay() >= kCheckDate; }

void GameController::addReadyComentCount() { ++m_readyComentCount; }

void GameController::addReadyShareCount() { ++m_readyShareCount; }

void GameController::clearCountDatas() {
    m_readyComentCount = 0;
    m_readyShareCount = 0;
    m_shareAwaitingReturn = false;
}

void GameController::shareSuccess() {
    m_readyShareCount = 0;
    m_shareAwaitingReturn = false;
    engine::NotificationCenter::getInstance()->postNotification(kEventSharedSuccess);
}

void GameController::commentSuccess() {
    engine::NotificationCenter::getInstance()->postNotification(kEventCommentSuccess);
}

void GameController::shareReported(bool succeeded) {
    if (!succeeded) {
        clearCountDatas();
        return;
    }
    if (m_readyShareCount > 0 || m_shareAwaitingReturn) {
        shareSuccess();
    } else {
        engine::log("GameController: a share was reported with no share attempt pending, nothing to confirm");
    }
}

void GameController::gotoBackground(engine::Ref* /*sender*/) {
    m_backgroundTime = Util::getInstance()->getMicroSecond();
    if (m_readyComentCount > 0) ++m_readyComentCount;
    if (m_readyShareCount > 0) ++m_readyShareCount;
}

void GameController::backToForground(engine::Ref* /*sender*/) {
    // The clock is 32 bits wide: the difference is taken modulo 2^32, as the wrapped readings need.
    const auto now = static_cast<uint32_t>(Util::getInstance()->getMicroSecond());
    const auto away = static_cast<int32_t>(now - static_cast<uint32_t>(m_backgroundTime));
    if (m_readyComentCount > 1 && away > kRatingAwayMillis) commentSuccess();
    if (m_readyShareCount > 1) {
        // Results the platform reported while the app was away wait in the main-thread queue; they go first.
        m_shareAwaitingReturn = true;
        engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(
            [this] { confirmShareAfterReturn(); });
    }
    m_readyComentCount = 0;
    m_readyShareCount = 0;
}

void GameController::confirmShareAfterReturn() {
    if (m_shareAwaitingReturn) shareSuccess();
}
