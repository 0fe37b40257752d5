// The runner of the spin game: it runs clockwise around the circle it is tied to, or flies in a straight
// line; every move of it drags the camera up and ends the game once it is wholly off the screen.
#pragma once

#include "scene/Global/GLRoleSprite.h"

class SPRunner : public GLRoleSprite {
public:
    static constexpr float kFigureHeight = 120;

    ENGINE_CREATE_FUNC(SPRunner)

    bool init() override;
    void setPosition(const engine::Vec2& position) override;
    using engine::Node::setPosition;

    // True while it flies between circles.
    virtual bool getJumping() const { return m_jumping; }

    // Runs clockwise for ever on a circle of that radius around the centre (in its parent's space), at
    // that speed in points a second, from where it stands.
    void runCircleAction(float radius, float speed, const engine::Vec2& centre);
    // Flies for ever in the direction (radians) at that speed.
    void runLineAction(float angle, float speed);

private:
    bool m_jumping = false;
};
