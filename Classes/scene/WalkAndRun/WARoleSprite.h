// The figure of the walk and run game: the current hero standing on the ground line near the left edge,
// with a hit box narrower than what is drawn.
#pragma once

#include "scene/Global/GLRoleSprite.h"

class WARoleSprite : public GLRoleSprite {
public:
    ENGINE_CREATE_FUNC(WARoleSprite)

    bool init() override;

private:
    using GLRoleSprite::init;
};
