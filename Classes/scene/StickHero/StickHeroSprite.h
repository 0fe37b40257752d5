// The figure of the stick hero game, standing at the right edge of its pillar.
#pragma once

#include "scene/Global/GLRoleSprite.h"

class StickHeroSprite : public GLRoleSprite {
public:
    ENGINE_CREATE_FUNC(StickHeroSprite)

    bool init() override;
};
