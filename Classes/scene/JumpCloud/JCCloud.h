// One cloud of the jump cloud game: a sprite gliding left and right from edge to edge of the window at its
// own speed, on which the figure lands and rides.
#pragma once

#include "engine/Math.h"
#include "engine/Sprite.h"

class JCCloud : public engine::Sprite {
public:
    static constexpr int kGlideTag = 0;

    ENGINE_CREATE_FUNC(JCCloud)

    bool init() override;

    // Points a second; negative while the cloud moves left.
    virtual float getVelocity() const { return m_velocity; }
    virtual void setVelocity(float velocity) { m_velocity = velocity; }

    // The content size times the cloud's own scale.
    engine::Size getFactSize() const;
    // A rectangle of the fact size centred on the cloud's world position.
    engine::Rect getBoundBox() const;
    // A new width of 150 to 199.
    void resetSize();
    // Glides for ever between the window's edges, starting towards a random side; the velocity is positive
    // when this is called.
    void startRun();
    // True when x lies within the middle 85 % of the cloud's width.
    bool isUptome(float x) const;

private:
    float m_velocity = 0;
};
