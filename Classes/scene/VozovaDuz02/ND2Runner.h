// The figure of one lane of the two-lane runner: it runs on the spot, jumps over blocks, slides under
// boxes, and drops when the game is lost.
#pragma once

#include "engine/Math.h"
#include "scene/Global/GLRoleSprite.h"

class ND2Runner : public GLRoleSprite {
public:
    static ND2Runner* createWithDirection(const bool& rightToLeft);

    virtual bool initWithDirection(const bool& rightToLeft);
    // Where it stands.
    virtual engine::Vec2 getOriginPoint() const { return m_originPoint; }
    virtual void setOriginPoint(engine::Vec2 point) { m_originPoint = point; }
    // Sliding.
    virtual bool getRotating() const { return m_rotating; }

    // Both are ignored while a jump or a slide is under way.
    void runJump();
    void runRotate();
    // Falls with the death animation, then tells the game layer.
    void runDrop();

    bool isInAction() const { return m_inAction; }
    bool getRightToLeft() const { return m_rightToLeft; }

private:
    void landed();
    void gotUp();

    bool m_inAction = false;
    bool m_rightToLeft = false;
    engine::Vec2 m_originPoint;
    bool m_rotating = false;
};
