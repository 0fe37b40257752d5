// The runner of one half of the no crash game: the current hero running up its pole and down again, one
// climb per turn, on the side of the pole the player chose.
#pragma once

#include "scene/Global/GLRoleSprite.h"

class NCRunner : public GLRoleSprite {
public:
    // The climb's move and its arrival.
    static constexpr int kClimbTag = 1;

    ENGINE_CREATE_FUNC(NCRunner)

    using GLRoleSprite::init;
    bool init() override;

    virtual bool getUp() const { return m_up; }
    // true: the right side of the pole. Shows the side and the direction of the climb.
    virtual void setUp(bool up);
    // One climb to the other end of the pole in `t` seconds; the arrival of the left half's runner scores.
    void go(float t);

    bool isClimbing() const { return m_climbing; }
    // The y the current climb ends at.
    float getClimbEnd() const { return m_climbEnd; }
    // The two ends every climb runs between, in the half's space.
    static float bottomEnd();
    static float topEnd();

private:
    void arrive();

    bool m_up = false;
    bool m_climbing = false;
    float m_climbEnd = 0;
};
