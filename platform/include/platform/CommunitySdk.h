// The community SDK's stand-in behind KTPlayC and KTLeaderboardC: it records what the game hands it, and lets
// a test (or the host) say whether it is enabled and fire its callbacks from any thread.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "platform/KTLeaderboardC.h"
#include "platform/KTPlayC.h"

namespace platform {

class CommunitySdk {
public:
    struct Report {
        long long score = 0;
        std::string leaderboardId;
        KTReportScoreCallBack callback = nullptr;
    };

    static CommunitySdk& getInstance();

    // Forgets every record and callback; enabled again, no leaderboard file.
    void reset();

    void setEnabled(bool enabled);
    bool isEnabled() const;
    // Every call of KTPlayC::show, enabled or not.
    int showCount() const;
    std::vector<Report> reports() const;
    KTActivityStatusChangedCallback activityCallback() const;

    // On the desktop the reports are also appended to this file, one "id score" line each ("" for none).
    void setLeaderboardFile(const std::string& path);

    // Call the registered callbacks on the calling thread, as the SDK would on one of its own.
    // False when there is nothing to call.
    bool fireActivityStatusChanged(bool hasNewActivity);
    bool fireReportResult(std::size_t reportIndex, bool success);

    // What the SDK's calls do.
    void onSetActivityCallback(KTActivityStatusChangedCallback callback);
    void onShow();
    void onReportScore(long long score, const char* leaderboardId, KTReportScoreCallBack callback);

private:
    CommunitySdk() = default;

    mutable std::mutex m_mutex;
    bool m_enabled = true;
    int m_showCount = 0;
    std::vector<Report> m_reports;
    KTActivityStatusChangedCallback m_activityCallback = nullptr;
    std::string m_leaderboardFile;
};

}  // namespace platform
