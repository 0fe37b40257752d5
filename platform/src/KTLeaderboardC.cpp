// The community SDK's leaderboards, answered by the stand-in.
#include "platform/KTLeaderboardC.h"

#include "platform/CommunitySdk.h"

void KTLeaderboardC::reportScore(long long score, const char* leaderboardId, KTReportScoreCallBack callback) {
    platform::CommunitySdk::getInstance().onReportScore(score, leaderboardId, callback);
}
