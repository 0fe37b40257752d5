// One half of the no crash game: its pole, its runner and its column of obstacles.
#pragma once

#include "engine/Layer.h"

class NCEnemyGroup;
class NCRunner;

class NCGameBase : public engine::Layer {
public:
    static NCGameBase* create(bool flag);

    using engine::Layer::init;
    // The flag is kept and not used.
    virtual bool init(bool flag);
    virtual NCRunner* getRunner() const { return m_runner; }
    virtual NCEnemyGroup* getEnemyGroup() const { return m_enemyGroup; }

    // The runner changes sides.
    void touchPoint();
    // The first turn; the others follow by themselves.
    void start();

private:
    bool m_flag = false;
    // Children of this layer; the tree owns them.
    NCRunner* m_runner = nullptr;
    NCEnemyGroup* m_enemyGroup = nullptr;
};
