// The boxing game's figure: it stands in the fight pose beside the bottom box, left or right of the stack.
#pragma once

#include "scene/Global/GLRoleSprite.h"

class BOBoxerSprite : public GLRoleSprite {
public:
    ENGINE_CREATE_FUNC(BOBoxerSprite)

    bool init() override;

    virtual bool getLeft() const { return m_left; }
    void setLeft(bool left);
    // Steps to that side and punches once.
    void fight(bool left);
    // The dead animation, then the layer's game over.
    void dead();

private:
    bool m_left = false;
};
