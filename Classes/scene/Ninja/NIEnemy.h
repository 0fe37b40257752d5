// An enemy of the Ninja game: a coloured figure standing on a platform, walking left once it nears the
// window, kicked away when the player runs into it, blinking when the player runs past it.
#pragma once

#include "engine/Math.h"
#include "scene/Ninja/NIRunner.h"

class NIEnemy : public NIRunner {
public:
    ENGINE_CREATE_FUNC(NIEnemy)

    static constexpr int kRunTag = 1;
    static constexpr int kWalkTag = 2;

    bool init() override;
    using NIRunner::setPosition;
    void setPosition(const engine::Vec2& position) override;
    void update(float dt) override;

    virtual bool getDead() const { return m_dead; }
    virtual void setDead(bool dead) { m_dead = dead; }
    virtual bool getRunFast() const { return m_runFast; }
    virtual void setRunFast(bool fast) { m_runFast = fast; }

    void runRun();
    void refresh();
    void runLeft();
    void runCrash();
    void crash();
    void shark();
    // The colour variant of the enemy's look.
    int variant() const;

private:
    bool m_dead = false;
    engine::Rect m_previousBox;
    bool m_runFast = false;
};
