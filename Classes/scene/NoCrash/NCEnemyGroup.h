// The obstacles of one half of the no crash game: a column of four that sweeps along the pole once a
// turn, laid out anew for every turn and faster every four turns, and the check that ends the game when
// one meets the runner on its side.
#pragma once

#include <array>

#include "engine/Node.h"

class NCEnemy;
class NCGameBase;

class NCEnemyGroup : public engine::Node {
public:
    static constexpr int kEnemyCount = 4;
    static constexpr int kColumnTag = 0;

    ENGINE_CREATE_FUNC(NCEnemyGroup)

    bool init() override;
    // The collision check.
    void update(float dt) override;

    // The number of turns started.
    int getSmallLevel() const { return m_turnCount; }
    // 1 for the first five turns, then one more every four turns.
    int getBigLevel() const;

    // The integer arguments select the column: there is one, 0.
    void adjustCarQueue(int column);
    void flipGroups(int column);
    void refreshGroups(int column, bool);
    // Lays out and sends off the next turn's column and the runner's climb with it; the next turn follows
    // when the sweep ends.
    void startTurn();

    engine::Node* getColumn() const { return m_column; }
    NCEnemy* getEnemy(int index) const { return m_enemies.at(static_cast<std::size_t>(index)); }

private:
    NCGameBase* half() const;

    // Children of this node and of the column; the tree owns them.
    engine::Node* m_column = nullptr;
    std::array<NCEnemy*, kEnemyCount> m_enemies{};
    int m_turnCount = 0;
};
