// The level reached in the rotating-circle game and the table of its levels. The level lives in memory only
// and nothing resets it: a new game of this type goes on at the level reached, for the life of the process.
#pragma once

#include "scene/AA2/AA2GKInfo.h"

class AA2Manager {
public:
    // Created on first use and never freed.
    static AA2Manager* getInstance();

    int getGuankia() const { return m_guankia; }
    // Nothing to refresh: the level keeps its value from game to game.
    void refresh() {}
    void gotoNextGK() { ++m_guankia; }
    static AA2GKInfo getGkInfo(int level);
    AA2GKInfo getCurGKInfo() const { return getGkInfo(m_guankia); }
    // The points of every level before the current one: the score a game starts with.
    int getScoreBeforeCurGK() const;
    // Back to level 0, as at the start of the process (for the test stage).
    void restoreStartState() { m_guankia = 0; }

private:
    AA2Manager() = default;

    int m_guankia = 0;
};
