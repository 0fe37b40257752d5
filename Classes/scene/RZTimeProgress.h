// The countdown bar: it empties one tick per frame interval, can be refilled by a reward, and at zero
// shows a large "Time Over" and calls the game back.
#pragma once

#include <functional>

#include "engine/Node.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"

class RZTimeProgress : public engine::Node {
public:
    enum Direction : int {
        UPRIGHT = 0,
        TURNED = 1,  // turned 90 degrees, lying on its side
    };

    static RZTimeProgress* create(float height, Direction direction, float seconds,
                                  const std::function<void()>& onTimeOver);
    bool init(float height, Direction direction, float seconds, const std::function<void()>& onTimeOver);

    void startCount();
    void stopCount();
    // Adds that fraction of a full countdown, never more than full.
    void rewardValue(float fraction);
    void refresh();
    void makeFull();
    void restartCount();
    // Goes on from the level the bar shows.
    void resumeCount();
    void recoverEffect(float unused);
    void shake();
    virtual bool getTimeOver() const { return m_timeOver; }
    void timeover();
    // The red time-over text in the device language, on the running scene, shrinking from 3 times its size.
    static void showTimeOverText();

    // The tick, scheduled once per frame interval.
    void update(float dt) override;

    int getTotalTicks() const { return m_totalTicks; }
    int getRemainingTicks() const { return m_remainingTicks; }
    engine::ProgressTimer* getBarTimer() const { return m_barTimer; }

private:
    float tickInterval() const;
    int ticksOfDuration() const;
    void setLevel(float percentage);

    // All four are children of this node.
    engine::Sprite* m_barImage = nullptr;
    engine::ProgressTimer* m_barTimer = nullptr;
    engine::Sprite* m_lightImage = nullptr;
    engine::ProgressTimer* m_lightTimer = nullptr;
    std::function<void()> m_onTimeOver;
    bool m_timeOver = false;
    float m_duration = 0;
    int m_totalTicks = 0;
    int m_remainingTicks = 0;
};
