// The figure of the hoops 2 game: runs on the spot, jumps straight up and back, falls or dies at the end.
#pragma once

#include "scene/Global/GLRoleSprite.h"

class HORoleSprite : public GLRoleSprite {
public:
    static constexpr int kJumpTag = 10002;

    ENGINE_CREATE_FUNC(HORoleSprite)

    bool init() override;
    virtual bool getJumping() const { return m_jumping; }

    void jump(float power);
    // The fatal fall after a crash or when time runs out in the air.
    void drop();
    // The death on the spot when time runs out on the ground.
    void dead();

private:
    void land();

    bool m_jumping = false;
};
