// The walking figure of the zig-zag road game: the current hero walking up, left or right, with a hit
// box narrower than what is drawn and, once the game runs, a physics body of that box.
#pragma once

#include "scene/CrazyRun/CRRoadPoint.h"
#include "scene/Global/GLRoleSprite.h"

class CRRoleSprite : public GLRoleSprite {
public:
    // The tag the game's contact rule knows the figure by.
    static constexpr int kRoleTag = 0;

    ENGINE_CREATE_FUNC(CRRoleSprite)

    bool init() override;
    // Gives the figure its physics body.
    void start();
    void walkWithDirection(CRRoadPoint::Direction direction);

private:
    using GLRoleSprite::init;
};
