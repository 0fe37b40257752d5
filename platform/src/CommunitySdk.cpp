// The community SDK's stand-in.
#include "platform/CommunitySdk.h"

#include <fstream>

#include "engine/Log.h"

namespace platform {

// Keeps the game's community calls in one process-wide record and plays the SDK's callbacks back
// on request. One mutex guards all the state, but callbacks, logging and file writing happen after
// it is released, so a callback may call this object again. The instance is never destroyed, so
// threads still running at exit can use it.
CommunitySdk& CommunitySdk::getInstance() {
    static CommunitySdk* sdk = new CommunitySdk();
    return *sdk;
}

void CommunitySdk::reset() {
    std::lock_guard lock(m_mutex);
    m_enabled = true;
    m_showCount = 0;
    m_reports.clear();
    m_activityCallback = nullptr;
    m_leaderboardFile.clear();
}

void CommunitySdk::setEnabled(bool enabled) {
    std::lock_guard lock(m_mutex);
    m_enabled = enabled;
}

bool CommunitySdk::isEnabled() const {
    std::lock_guard lock(m_mutex);
    return m_enabled;
}

int CommunitySdk::showCount() const {
    std::lock_guard lock(m_mutex);
    return m_showCount;
}

std::vector<CommunitySdk::Report> CommunitySdk::reports() const {
    std::lock_guard lock(m_mutex);
    return m_reports;
}

KTActivityStatusChangedCallback CommunitySdk::activityCallback() const {
    std::lock_guard lock(m_mutex);
    return m_activityCallback;
}

void CommunitySdk::setLeaderboardFile(const std::string& path) {
    std::lock_guard lock(m_mutex);
    m_leaderboardFile = path;
}

bool CommunitySdk::fireActivityStatusChanged(bool hasNewActivity) {
    KTActivityStatusChangedCallback callback = activityCallback();
    if (!callback) return false;
    callback(hasNewActivity);
    return true;
}

// The report stays in the list, so the same index can be fired again, with either result.
bool CommunitySdk::fireReportResult(std::size_t reportIndex, bool success) {
    Report report;
    {
        std::lock_guard lock(m_mutex);
        if (reportIndex >= m_reports.size()) return false;
        // The copy keeps the id's characters alive during the callback even if another thread
        // resets the list meanwhile.
        report = m_reports[reportIndex];
    }
    if (!report.callback) return false;
    // Lives on the stack: the callback may use the error only until it returns.
    KTError error{1, "the leaderboard refused the score"};
    report.callback(success, report.leaderboardId.c_str(), report.score, success ? nullptr : &error);
    return true;
}

void CommunitySdk::onSetActivityCallback(KTActivityStatusChangedCallback callback) {
    std::lock_guard lock(m_mutex);
    m_activityCallback = callback;
}

void CommunitySdk::onShow() {
    bool enabled = false;
    {
        std::lock_guard lock(m_mutex);
        enabled = m_enabled;
        ++m_showCount;
    }
    engine::log(enabled ? "community: would open the community window" : "community: disabled, nothing opens");
}

void CommunitySdk::onReportScore(long long score, const char* leaderboardId, KTReportScoreCallBack callback) {
    // A null id is recorded as an empty one.
    std::string id = leaderboardId ? leaderboardId : "";
    std::string file;
    {
        std::lock_guard lock(m_mutex);
        m_reports.push_back({score, id, callback});
        file = m_leaderboardFile;
    }
    engine::log("community: score %lld reported to %s", score, id.c_str());
    if (file.empty()) return;
    // Opened in append mode for each report, so earlier lines stay. Score 1200 for "easy" adds
    // "easy 1200".
    std::ofstream out(file, std::ios::app);
    out << id << ' ' << score << '\n';
    if (!out) engine::log("community: cannot append to %s", file.c_str());
}

}  // namespace platform
