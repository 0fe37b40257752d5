// The boxing game's time bar: it drains by the scaled time (a full bar is 6.4 s of game time), each tap
// refills a fortieth of it, and an empty bar ends the game with a time-over text.
#pragma once

#include "engine/Node.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"

class BOTimeProgress : public engine::Node {
public:
    ENGINE_CREATE_FUNC(BOTimeProgress)

    bool init() override;
    void update(float dt) override;

    void startCount();
    void stopCount();
    void rewardValue();
    void timeover();

    int getTotalTicks() const { return m_totalTicks; }
    int getRemainingTicks() const { return m_remainingTicks; }
    float getPercentage() const { return m_bar ? m_bar->getPercentage() : 0.0f; }
    bool isCounting() const { return m_counting; }

private:
    // Descendants of this node; the tree owns them.
    engine::Sprite* m_barSprite = nullptr;
    engine::ProgressTimer* m_bar = nullptr;
    engine::Sprite* m_lightSprite = nullptr;
    engine::ProgressTimer* m_light = nullptr;
    int m_totalTicks = 0;
    int m_remainingTicks = 0;
    bool m_counting = false;
    double m_tickSeconds = 0;
    // Scaled time not yet drained, in ticks.
    double m_carry = 0;
};
