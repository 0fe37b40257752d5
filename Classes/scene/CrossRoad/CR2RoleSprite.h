// The stick figure of the road-crossing game, for the player and the followers: it walks up the screen,
// runs while the finger is down, and a joining follower fades in protected from cars for a second.
#pragma once

#include "scene/Global/GLRoleSprite.h"

class CR2RoleSprite : public GLRoleSprite {
public:
    // The player stands this far below the middle of the window, under the first road.
    static constexpr float kBelowMiddle = 150;

    ENGINE_CREATE_FUNC(CR2RoleSprite)

    bool init() override;

    void runFast();
    void runSlow();
    // Protected from cars while it fades in.
    void fadeIn();
    void disableProtected(float dt);
    // A knocked-away follower: it scrolls away with the roads, blinking, and removes itself.
    void shark();

    virtual bool getProtected() const { return m_protected; }

protected:
    bool m_protected = false;
};
