// The figure of the jump cloud game: it stands on the ground or rides a cloud, jumps along a fixed arc to
// the side of a touch, lands on its own or the next cloud, and falls or ends the game when it leaves the
// window.
#pragma once

#include "scene/Global/GLRoleSprite.h"

class JCJumper : public GLRoleSprite {
public:
    static constexpr float kFigureHeight = 80;
    // Half the figure's height: its centre stands this far above what it stands on.
    static constexpr float kStandAbove = 40;
    static constexpr float kJumpReach = 350;
    static constexpr float kJumpPeak = 450;
    static constexpr float kJumpSeconds = 3;

    ENGINE_CREATE_FUNC(JCJumper)

    bool init() override;
    void update(float dt) override;

    virtual bool getJumping() const { return m_jumping; }
    // The cloud's position less the figure's at the last landing.
    virtual engine::Vec2 getVecCloud() const { return m_vecCloud; }

    void startGame();
    // The first argument is not used.
    void jump(float, bool right);
    void jumpStop();
    void jumpOver();
    void enableOperator();
    void disableOperator();
    void hitWall();
    void drop();

private:
    // Lands on the ground (no cloud) or the cloud when the figure has just come down through its landing
    // height; true when it did.
    bool tryLanding(bool nextCloud, const engine::Vec2& position);

    bool m_jumping = false;
    engine::Vec2 m_lastPosition;
    engine::Vec2 m_vecCloud;
};
