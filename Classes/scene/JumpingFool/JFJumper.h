// The figure of the gap-jump game: it runs in place on its ground point; each lift raises it by a fixed
// height from wherever it is, up to six lifts before it lands again; a stick sends it falling to the ground
// with its death frames, after which the game ends.
#pragma once

#include "scene/Global/GLRoleSprite.h"

class JFJumper : public GLRoleSprite {
public:
    static constexpr int kJumperTag = 1;
    static constexpr int kMaxLifts = 6;

    ENGINE_CREATE_FUNC(JFJumper)

    bool init() override;

    // One lift; ignored after a crash and beyond the sixth lift since the last landing.
    void jump();
    // The fall after a crash, ending in the game's end.
    void drop();
    // Lifts since the last landing; 0 on the ground.
    virtual int getJumpTimes() const { return m_jumpCount; }

    bool isDropped() const { return m_dropped; }

    // Where the figure stands in the current window: on the ground line near the left edge.
    static engine::Vec2 groundPoint();
    // The height of one lift and its time, for the current window.
    static float liftHeight();
    static float liftSeconds();

private:
    void land();

    int m_jumpCount = 0;
    bool m_dropped = false;
};
