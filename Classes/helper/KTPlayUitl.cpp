// The community service wrapper.
#include "helper/KTPlayUitl.h"

#include <vector>

#include "DeviceLanguage.h"
#include "FirstUse.h"
#include "Notifications.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scheduler.h"
#include "helper/LogicUtil.h"
#include "helper/PlatformUtil.h"
#include "platform/KTLeaderboardC.h"
#include "platform/KTPlayC.h"

namespace {

// Start of each leaderboard name; getLeaderboardId appends the two-digit game index to it.
constexpr const char* kLeaderboardPrefix = "zibbet";
constexpr const char* kUnavailableChinese = "社区暂时不可用，请稍候再试";
constexpr const char* kUnavailableEnglish = "The community is unavailable, please try again later";

// Hundredths per unit of each field of a time text, counted from the right.
constexpr long long kFieldHundredths[] = {1, 100, 60 * 100, 60 * 60 * 100};

// The result of a report is not looked at.
void ignoreReportResult(bool /*isSuccess*/, const char* /*leaderboardId*/, long long /*score*/, KTError* /*error*/) {}

}  // namespace

void activityStatusChanged(bool hasNewActivity) {
    if (!hasNewActivity) return;
    // The service calls in on a thread of its own, so the post is queued for the main thread
    // instead of being made here.
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [] { engine::NotificationCenter::getInstance()->postNotification(kEventKTPlayNews); });
}

KTPlayUitl* KTPlayUitl::getInstance() {
    // Made on first use and kept for the life of the process (the test stage can have it made afresh).
    return firstuse::instance<KTPlayUitl>([] { return KTPlayUitl(); });
}

KTPlayUitl::KTPlayUitl() { init(); }

// Runs from the constructor, so the callback is registered with the first getInstance() call;
// until then no news of activity can arrive here.
void KTPlayUitl::init() {
    initAppKey();
    KTPlayC::setActivityStatusChangedCallback(activityStatusChanged);
}

// The service's credentials are set up by the app itself.
void KTPlayUitl::initAppKey() {}

bool KTPlayUitl::isEnabled() const { return KTPlayC::isEnabled(); }

// The service is asked anew at each call, so the window can open later in a run in which it was
// unavailable before.
void KTPlayUitl::show() {
    if (isEnabled()) {
        KTPlayC::show();
        return;
    }
    PlatformUtil::getInstance()->showToast(isChineseLanguage() ? kUnavailableChinese : kUnavailableEnglish);
}

// Sends one result to the board named after the game. A score goes over unchanged, while the
// overload for time texts comes through here with hundredths, so the unit on a board depends on
// the game. The result callback discards success and failure alike; nothing is retried.
void KTPlayUitl::reportScore(int gameIndex, long long score) {
    const std::string id = getLeaderboardId(gameIndex);
    KTLeaderboardC::reportScore(score, id.c_str(), ignoreReportResult);
}

void KTPlayUitl::reportScore(int gameIndex, const std::string& timeText) {
    reportScore(gameIndex, getTimeHundredths(timeText));
}

// Indexes up to 9 get a leading zero so that the number has two digits: 7 gives "zibbet07", 12
// gives "zibbet12".
std::string KTPlayUitl::getLeaderboardId(int gameIndex) {
    std::string id = kLeaderboardPrefix;
    if (gameIndex <= 9) id += "0";
    return id + std::to_string(gameIndex);
}

// Adds the fields up from the right, so the same loop reads texts with and without hours.
// "01:02:03:04" gives 4 + 3 * 100 + 2 * 6000 + 1 * 360000 = 372304, and "01:05:30" gives 30 + 500
// + 6000 = 6530.
long long KTPlayUitl::getTimeHundredths(const std::string& timeText) {
    std::vector<int> fields;
    LogicUtil::getInstance()->cutStringToIntVector(timeText, &fields, ":");
    constexpr std::size_t kFieldCount = std::size(kFieldHundredths);
    // An unexpected number of fields is logged but still converted: "05:30" counts as 5 seconds
    // and 30 hundredths, which is 530.
    if (fields.size() < 3 || fields.size() > kFieldCount) {
        engine::log("KTPlayUitl: time text \"%s\" is not mm:ss:hh or HH:mm:ss:hh, read field by field from the right",
                    timeText.c_str());
    }
    long long hundredths = 0;
    // Keeps i inside the table of factors. Fields further left than the hours are left out, and
    // with no fields the result is 0.
    const std::size_t used = std::min(fields.size(), kFieldCount);
    for (std::size_t i = 0; i < used; ++i) {
        hundredths += static_cast<long long>(fields[fields.size() - 1 - i]) * kFieldHundredths[i];
    }
    return hundredths;
}
