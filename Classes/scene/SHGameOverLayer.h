// A variant of the game-over screen; it shows the same screen and nothing creates it.
#pragma once

#include "scene/GameOverLayer.h"

class SHGameOverLayer : public GameOverLayer {
public:
    ENGINE_CREATE_FUNC(SHGameOverLayer)
};
