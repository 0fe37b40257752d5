// The community SDK's leaderboards, as the SDK publishes them.
#pragma once

struct KTError {
    int code = 0;
    const char* description = "";
};

// The result of a report, called by the SDK on a thread of its own; error is null on success.
typedef void (*KTReportScoreCallBack)(bool isSuccess, const char* leaderboardId, long long score, KTError* error);

class KTLeaderboardC {
public:
    static void reportScore(long long score, const char* leaderboardId, KTReportScoreCallBack callback);
};
