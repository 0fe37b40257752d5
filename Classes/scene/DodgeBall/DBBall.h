// A ball of the dodge ball game: it comes in from beyond a side wall in ten big parabolic hops, squashing
// on every landing, can hit the figure once it is well inside the arena, and goes when it leaves it.
#pragma once

#include "engine/ActionCatmullRom.h"
#include "engine/Math.h"
#include "scene/Global/GLSPrite.h"

class DBBall : public GLSPrite {
public:
    static constexpr int kHopCount = 10;
    static constexpr int kPointsPerHop = 50;

    // The picture "db_ball0<number>.png"; null when it cannot be made.
    static DBBall* create(int number);

    using GLSPrite::init;
    virtual bool init(int number);
    // Kept for the ball's own use; nothing reads it.
    virtual engine::Vec2 getPreVolocity() const { return m_preVelocity; }
    virtual void setPreVolocity(const engine::Vec2& velocity) { m_preVelocity = velocity; }

    // One hop relative to its start: the parabola of span W/2 x k and height (W - 76) x k, mirrored for a
    // ball travelling left.
    engine::PointArray* getParaTrack(float k, bool toRight) const;
    // Draws the hop size, then the side, places the ball beyond that side's wall and starts the hops. The
    // argument is not used: the draw picks the side.
    void startRun(bool unused);
    void enableCollision(float dt);
    // Each frame until the ball is well inside the side walls; then collisions are on.
    void checkEnterGameArea(float dt);
    // Each frame once inside: leaving the arena removes the ball, touching the figure ends the game.
    void checkCollision(float dt);

    bool isCollisionEnabled() const { return m_collisionEnabled; }
    // The hop size k of the last start, 0.5 to 1.
    float getHopFactor() const { return m_hopFactor; }
    bool isTravellingRight() const { return m_toRight; }

private:
    bool m_collisionEnabled = false;
    engine::Vec2 m_preVelocity;
    float m_hopFactor = 0;
    bool m_toRight = false;
};
