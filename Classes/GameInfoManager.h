// The game table: thirty rows by menu position, built once in the device language.
#pragma once

#include <map>

#include "GameInfo.h"

class GameInfoManager {
public:
    static constexpr int kGameCount = 30;

    static GameInfoManager* getInstance();

    // The row at a menu position 0 to 29; any other position is logged and gives the row of position 0.
    const GameInfo& getGameInfo(int position) const;
    // The row of GlobalData's current position.
    const GameInfo& getCurGameInfo() const;

private:
    GameInfoManager();

    std::map<int, GameInfo> m_gameInfos;
};
