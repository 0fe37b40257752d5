// The figure of one lane of the one jump game: it runs on the spot facing the oncoming boxes, hops once
// per touch and falls dead when the game stops.
#pragma once

#include "engine/Math.h"
#include "scene/Global/GLRoleSprite.h"

class OJRunner : public GLRoleSprite {
public:
    static constexpr float kHeight = 120;
    static constexpr float kJumpHeight = 252;
    static constexpr float kJumpSeconds = 0.7f;

    static OJRunner* createWithDirection(bool rightToLeft);

    virtual bool initWithDirection(bool rightToLeft);
    virtual engine::Vec2 getOriginPoint() const { return m_originPoint; }
    virtual void setOriginPoint(const engine::Vec2& point) { m_originPoint = point; }

    // Nothing while in the air.
    void runJump();
    // Down to its standing height with the death animation, then the layer counts the fall.
    void runDrop();

    bool isJumping() const { return m_jumping; }

private:
    bool m_jumping = false;
    bool m_rightToLeft = false;
    engine::Vec2 m_originPoint;
};
