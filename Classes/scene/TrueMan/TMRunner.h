// The figure of the knife-dodging game: it stands at the window's centre, walks to the band's edge in the
// direction of a swipe, and turns to face the knife that kills it.
#pragma once

#include "scene/Global/GLRoleSprite.h"

class TMRunner : public GLRoleSprite {
public:
    ENGINE_CREATE_FUNC(TMRunner)

    bool init() override;

    void runUp();
    void runLeft();
    void runRight();
    void runDown();
    // `angle`: radians, counter-clockwise from +x, of the way from the knife to the figure.
    void runDead(float angle);
};
