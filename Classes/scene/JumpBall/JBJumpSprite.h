// The jump ball figure: steered toward a tap's x, it jumps 600 units from the ground or off a cloud, keeps
// the view following it upward and raises the height score; back on the ground after a cloud it dies.
#pragma once

#include "scene/Global/GLRoleSprite.h"

class JBJumpSprite : public GLRoleSprite {
public:
    enum JumpType : int {
        JUMP_FROM_GROUND = 0,
        JUMP_OFF_CLOUD = 1,
    };

    static constexpr int kSteerTag = 10003;
    static constexpr float kFigureHeight = 120;
    static constexpr float kJumpHeight = 600;

    ENGINE_CREATE_FUNC(JBJumpSprite)

    bool init() override;
    // Every move of the figure comes through here: it scrolls the view and scores.
    void setPosition(const engine::Vec2& position) override;
    using GLRoleSprite::setPosition;

    virtual bool getOnGround() const { return m_onGround; }
    bool getStarted() const { return m_started; }

    // Flipped when it faces left.
    void changeJumpStatus(bool flip);
    void moveX(float x);
    void jump(JumpType type);
    void jumpend();

private:
    bool m_onGround = false;
    bool m_started = false;
};
