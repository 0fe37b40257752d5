// The community service: its news signal becomes a notification for the main menu, its window opens on
// request, and every game result goes to the leaderboard named after the game.
#pragma once

#include <string>

class KTPlayUitl {
public:
    static KTPlayUitl* getInstance();

    bool isEnabled() const;
    // Opens the community window, or hands a toast that it is unavailable to the facade.
    void show();
    // A score, or a time text ("mm:ss:hh", or "HH:mm:ss:hh" from one hour on) as hundredths of a second.
    void reportScore(int gameIndex, long long score);
    void reportScore(int gameIndex, const std::string& timeText);

    // "zibbet" followed by the game index (type minus 1) in two digits: zibbet00 to zibbet29.
    static std::string getLeaderboardId(int gameIndex);
    // The fields of a time text from the right: hundredths, seconds, minutes, hours.
    static long long getTimeHundredths(const std::string& timeText);

private:
    KTPlayUitl();
    void init();
    void initAppKey();
};

// The community's activity changed; with true, "EVENT_KTPLAY_NEWS" is posted on the main thread. Called by
// the community service on a thread of its own.
void activityStatusChanged(bool hasNewActivity);
