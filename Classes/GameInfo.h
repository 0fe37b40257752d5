// One row of the game table: the game's type, its star thresholds, its texts and its storage key.
#pragma once

#include <array>
#include <string>

class GameInfo {
public:
    static constexpr int kStarCount = 5;

    GameInfo() = default;
    GameInfo(int type, const int* starScores, std::string name, std::string rule, std::string key);

    // The game's identity 1 to 30; it also chooses the game's layer.
    int m_type = 0;
    // Ascending results for one to five stars: points, or milliseconds for the timed types 4 and 12.
    std::array<int, kStarCount> m_starScores{};
    std::string m_name;
    std::string m_rule;
    std::string m_key;
};
