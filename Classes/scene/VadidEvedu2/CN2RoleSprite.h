// The runner of the colour ring game: a figure in one of five colours circling the ring, which dies when
// it runs out of its own colour's sector or when the player taps outside it.
#pragma once

#include "engine/Math.h"
#include "scene/Global/GLRoleSprite.h"

// The angular span of one sector in radians, start < end; both bounds belong to it.
struct ColorAngles {
    float start = 0;
    float end = 0;
};

class CN2RoleSprite : public GLRoleSprite {
public:
    static constexpr int kColourCount = 5;
    // 2 pi / 5 in single precision.
    static constexpr float kSectorSpan = 1.2566371f;

    ENGINE_CREATE_FUNC(CN2RoleSprite)

    // Stands still at the top of the ring in a random colour other than the top sector's.
    bool init() override;
    using GLRoleSprite::setPosition;
    // While running, a move that takes the figure out of its own sector kills it.
    void setPosition(const engine::Vec2& position) override;

    virtual int getCurRoleId() const { return m_curRoleId; }

    // The angle of the figure around the ring's centre, -pi to pi, 0 to the right, counter-clockwise positive.
    float getCurAngle() const;
    // The span of sector `id` (1 at the top, then counter-clockwise).
    static ColorAngles getColorAngles(int id);
    // The angle lies in the span directly or one turn further on.
    static bool isAngleInColorAngles(float angle, const ColorAngles& span);
    bool isOnRightColor() const;

    // A good tap: another colour, the other direction, a new circling from where the figure is.
    void changeStatus();
    // The colour's running animation, the flip of the direction, and the circling.
    void refreshStatus();
    void startRun();
    // Ends the game: the figure halts, plays its colour's death and then hands over to the game-over screen.
    void dead();

    bool isClockwise() const { return m_clockwise; }
    float getPreAngle() const { return m_preAngle; }
    // True from the first circling on.
    bool isRoleRunning() const { return m_running; }

private:
    int m_curRoleId = 0;
    bool m_clockwise = false;
    float m_preAngle = 0;
    bool m_running = false;
};
