// The figure of the dodge ball game: it stands on the arena's floor, runs toward a wall while a finger is
// held and falls dead when a ball hits it.
#pragma once

#include "scene/Global/GLRoleSprite.h"

class DBRunner : public GLRoleSprite {
public:
    ENGINE_CREATE_FUNC(DBRunner)

    bool init() override;

    virtual bool getDead() const { return m_dead; }
    // The scale after set-up, which every pose restores.
    float getRestingScale() const { return m_restingScale; }

    // Nothing once dead.
    void runStand();
    // The run, facing left (flipped).
    void runLeft();
    void runRight();
    // Dead, the dead animation once over half a second.
    void runDown();

private:
    bool m_dead = false;
    float m_restingScale = 0;
};
