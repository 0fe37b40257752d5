// The run state shared by the screens of one run; never stored.
#pragma once

#include <array>
#include <string>

class GlobalData {
public:
    static constexpr int kPositionCount = 30;

    static GlobalData* getInstance();

    // Menu position of the game being played.
    int m_curPosition = 0;
    // The last result in points.
    int m_lastScore = 0;
    // The last result of a timed game, as a time text.
    std::string m_lastTime;
    // Per menu position: the ready screen has typed out that game's text during this run.
    std::array<bool, kPositionCount> m_readyTyped{};

private:
    GlobalData() = default;
};
