// A figure of the rotating-circle game: waiting in the queue, thrown onto the circle, hanging at the end of
// a hoop, or falling off the screen after a crash.
#pragma once

#include "scene/Global/GLRoleSprite.h"

class AA2RoleSprite : public GLRoleSprite {
public:
    ENGINE_CREATE_FUNC(AA2RoleSprite)

    bool init() override;

    // The last walk-up frame, the animation stopped.
    void runStand();
    void runWalk();
    // The first frame of the jump start, the animation stopped.
    void runFly();
    // Falls below the bottom of the screen playing the dead animation; the game ends when it lands there.
    void dropAway();
};
