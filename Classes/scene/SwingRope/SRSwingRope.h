// One rope of the swing rope game: it hangs still at a random offset until caught, then swings for ever
// between two amplitudes, and tells which way its free end is moving.
#pragma once

#include "engine/Node.h"
#include "engine/Sprite.h"

// The node's origin is the rope's pivot; the rope picture's anchor is the free end.
class SRSwingRope : public engine::Node {
public:
    ENGINE_CREATE_FUNC(SRSwingRope)

    bool init() override;

    virtual engine::Sprite* getRopeSprite() const { return m_ropeSprite; }
    virtual bool getGoRight() const { return m_goRight; }
    // The stored velocity; the launch speed comes from computeVelocity().
    virtual float getVelocity() const { return m_velocity; }

    // A fresh random offset (still, not swinging) and direction; the argument is not used.
    void resetStatus(int index);
    // After a catch: from the resting offset down to the bottom, then the endless swing.
    void gobottomAndStartSwing();
    // The endless swing, starting from the bottom.
    void startSwing();
    // The speed at the picture's present angle: 800 at the bottom, rising with the angle; it grows past the
    // amplitude too, for a still rope hanging further out.
    float computeVelocity() const;

    // Degrees; positive when the free end starts right of the vertical.
    float getStartOffset() const { return m_startOffset; }

private:
    // A child of this node.
    engine::Sprite* m_ropeSprite = nullptr;
    bool m_goRight = false;
    float m_velocity = 0;
    float m_amplitude = 0;
    float m_bottomSpeed = 0;
    float m_radius = 0;
    float m_startOffset = 0;
};
