// The player's figure at the centre of the cross: it stands, and punches towards an arm with an effect.
#pragma once

#include "scene/Kungfu/KFRoleSprite.h"

class KFPlayerSprite : public KFRoleSprite {
public:
    ENGINE_CREATE_FUNC(KFPlayerSprite)

    bool init() override;
    // One punch towards the arm (a value that is no arm punches down); a new effect sprite each time.
    void shootEnegy(int direction);
};
