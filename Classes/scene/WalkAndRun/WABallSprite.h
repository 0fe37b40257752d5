// One ball of the walk and run game: it bounces in place on the ground line, squashing and thudding at
// each landing, and remembers where it was at the last collision check.
#pragma once

#include "scene/Global/GLSPrite.h"

class WABallSprite : public GLSPrite {
public:
    ENGINE_CREATE_FUNC(WABallSprite)

    bool init() override;
    // Starts a new bounce, of a freshly drawn height, from where the ball stands.
    void resetStatus();

    virtual float getPreWorldPosx() const { return m_preWorldPosx; }
    virtual void setPreWorldPosx(float x) { m_preWorldPosx = x; }

    // The height of the bounce started last (for tests and the group's bookkeeping).
    float getBounceHeight() const { return m_bounceHeight; }

private:
    void landed();

    float m_preWorldPosx = 0;
    float m_bounceHeight = 0;
};
