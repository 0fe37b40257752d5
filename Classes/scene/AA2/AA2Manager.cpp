// The rotating-circle game's level table and the level reached.
#include "scene/AA2/AA2Manager.h"

namespace {

constexpr int kHoopsPerLevel = 6;
// The queue grows by one figure a level, from 6 to 12, then starts again at 6.
constexpr int kLevelsPerRound = 7;
constexpr int kFewestFigures = 6;
// Every round of seven levels turns the circle 30 degrees a second faster: 130, 160, 190 ...
constexpr double kSpeedGainPerRound = 0.3;
constexpr double kBaseSpeedFactor = 1.0;
constexpr double kDegreesPerSpeedFactor = 100.0;

}  // namespace

AA2Manager* AA2Manager::getInstance() {
    static AA2Manager* const instance = new AA2Manager();
    return instance;
}

AA2GKInfo AA2Manager::getGkInfo(int level) {
    const int round = level / kLevelsPerRound;
    const double speed = ((round + 1) * kSpeedGainPerRound + kBaseSpeedFactor) * kDegreesPerSpeedFactor;
    return AA2GKInfo(kHoopsPerLevel, level % kLevelsPerRound + kFewestFigures, static_cast<float>(speed));
}

int AA2Manager::getScoreBeforeCurGK() const {
    int score = 0;
    for (int level = 0; level < m_guankia; ++level) score += getGkInfo(level).m_figureCount;
    return score;
}
