// The walking figure of one road of the two walkers game: it walks on the spot in one of the road's two
// lanes and steps over to the other lane on a tap.
#pragma once

#include "scene/Global/GLRoleSprite.h"

class DMWalker : public GLRoleSprite {
public:
    static DMWalker* create(bool down);

    using GLRoleSprite::init;
    // Faces up the screen when the road's items come down, down the screen otherwise.
    virtual bool init(bool down);

    // Places the figure in the road's right lane (or left) at its walking height.
    void setRight(bool right);
    // Steps over to the other lane from where it is; a second call on the way turns it back.
    void changeSide();
    // The displayed size, centred on the world position; nothing uses it.
    engine::Rect getBoundBox() const;

    bool isRight() const { return m_right; }
    // The x of a lane's centre in the road's space.
    static float laneCentre(bool right);

private:
    bool m_right = false;
};
