// One platform of the Ninja game with up to four enemies on its top; each frame it applies the rules of
// landing, falling and meeting enemies to the player's figure.
#pragma once

#include "engine/Math.h"
#include "engine/Node.h"

namespace engine {
class Scale9Sprite;
}
class NIEnemy;

class NIStick : public engine::Node {
public:
    ENGINE_CREATE_FUNC(NIStick)

    static constexpr int kEnemySlots = 4;

    bool init() override;
    void update(float dt) override;
    virtual engine::Size getSize() const { return m_size; }

    void resetStatus(const engine::Size& size, int count);
    void resetEnemyStatus();
    engine::Rect getWorldBoundBox() const;

    int getEnemyCount() const { return m_enemyCount; }
    NIEnemy* getEnemy(int index) const;

private:
    // Descendants of this platform; the tree owns them.
    engine::Scale9Sprite* m_ground = nullptr;
    engine::Size m_size;
    int m_enemyCount = 0;
    engine::Node* m_enemies = nullptr;
    engine::Rect m_lastBox;
};
