// One row of the game table.
#include "GameInfo.h"

#include <algorithm>
#include <utility>

// Builds one table row by copying exactly kStarCount thresholds, so starScores must point to at
// least five values.
GameInfo::GameInfo(int type, const int* starScores, std::string name, std::string rule, std::string key)
    : m_type(type), m_name(std::move(name)), m_rule(std::move(rule)), m_key(std::move(key)) {
    std::copy(starScores, starScores + kStarCount, m_starScores.begin());
}
