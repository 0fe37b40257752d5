// One jump ball cloud: it slides from edge to edge while intact and bursts when the figure touches it.
#pragma once

#include "engine/Math.h"
#include "scene/Global/GLSPrite.h"

class JBBallSprite : public GLSPrite {
public:
    // Tags of the sliding and of the burst.
    static constexpr int kSlideTag = 10002;
    static constexpr int kBurstTag = 10001;
    // The intact cloud is this wide before it shrinks.
    static constexpr float kCloudWidth = 120;

    ENGINE_CREATE_FUNC(JBBallSprite)

    // The number of clouds set live since the game's set-up.
    static int s_BallNumber;

    bool init() override;

    // Counts the cloud, shrinks it and starts its sliding.
    void setLive();
    // Intact and sliding from where it is.
    void runNomralStatus();
    // Slides from a to b and back for ever.
    void runRepeatWithTargets(const engine::Vec2& a, const engine::Vec2& b);
    // The burst, after which the cloud goes to the top of the column.
    void runDisappearStatus();

    float getBaseScale() const { return m_baseScale; }
};
