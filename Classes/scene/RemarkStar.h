// The star rank of a game: five stars on an arc, as many lit as the game's thresholds give its best.
// On the game-over screen it stores that count, drops in a star just earned and, at the frontier of the
// level chain, moves the frontier on and offers the next game.
#pragma once

#include <array>
#include <string>

#include "engine/Sprite.h"

class RemarkStar : public engine::Node {
public:
    static constexpr int kStarCount = 5;
    // The menu position of the table's last game: no level follows it.
    static constexpr int kLastPosition = 29;

    // Values in points, or in milliseconds for the timed games.
    static RemarkStar* create(int oldValue, int newValue, int gameIndex);
    // Time texts, read as milliseconds.
    static RemarkStar* create(const std::string& oldTime, const std::string& newTime, int gameIndex);
    // The game's stored best as both values (the main menu's tiles).
    static RemarkStar* create(int gameIndex);

    virtual bool init(int oldValue, int newValue, int gameIndex);

    // The stars a value earns at the game of m_gameIndex: the highest i with value >= threshold i, else 0.
    int getRank(int value) const;
    // Shows the stored best of another game: no animation, nothing stored, no offer.
    void refreshWithGameIndex(int gameIndex);

    engine::Sprite* getStar(int index) const { return m_stars[static_cast<std::size_t>(index)]; }
    int getGameIndex() const { return m_gameIndex; }

    // The stored best of a game in the star thresholds' unit.
    static int storedBest(int gameIndex);

private:
    void offerNextLevel();

    int m_gameIndex = 0;
    // Not owned: children of the node, the lit stars.
    std::array<engine::Sprite*, kStarCount> m_stars{};
};
