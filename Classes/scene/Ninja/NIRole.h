// The player's figure of the Ninja game: rank 3, up to three jumps between two landings, and the three
// ways its run ends.
#pragma once

#include "engine/Math.h"
#include "scene/Ninja/NIRunner.h"

class NIEnemy;

class NIRole : public NIRunner {
public:
    ENGINE_CREATE_FUNC(NIRole)

    bool init() override;

    void setPositionYWithBottomY(float y);
    void runRun();
    void runJump();
    // One jump; without rise, the fall from the figure's height off a platform's end.
    void jump(bool rise);
    void signJumpingDelay(float);
    void stopjump();
    void willdie();
    void drop();
    void crash();
    void jumpover();
    // Scores n and floats "+ n" above p on the running scene.
    void addScore(int n, const engine::Vec2& p);

    virtual bool getJumping() const { return m_jumping; }
    virtual bool getDead() const { return m_dead; }
    virtual NIEnemy* getMissEnemy() const { return m_missEnemy; }
    virtual void setMissEnemy(NIEnemy* enemy) { m_missEnemy = enemy; }

    int getJumpCount() const { return m_jumpCount; }
    float getBottomY() const { return m_bottomY; }

private:
    int m_jumpCount = 0;
    bool m_jumping = false;
    bool m_dead = false;
    float m_bottomY = 0;
    // A sibling in the same platform tree; the tree owns it.
    NIEnemy* m_missEnemy = nullptr;
};
