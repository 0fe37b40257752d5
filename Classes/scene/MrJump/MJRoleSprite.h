// The runner of the parkour game: it stands at a fixed x and only rises and falls while the stages scroll
// under it; it jumps up to three times in a row, falls when the surface under it ends, lands on tops and,
// on a crash, drops off the screen with its death animation before the game ends.
#pragma once

#include <functional>

#include "engine/Math.h"
#include "scene/Global/GLRoleSprite.h"

namespace engine {
class FiniteTimeAction;
}  // namespace engine

class MJRoleSprite : public GLRoleSprite {
public:
    // The runner's x, which never changes.
    static constexpr float kRunnerX = 300;
    // Where every fall ends: the figure's centre below the bottom of the screen.
    static constexpr float kFallEndY = -60;

    ENGINE_CREATE_FUNC(MJRoleSprite)

    bool init() override;

    // Puts the figure's feet at y.
    void setPositionWithBottomY(float y);
    // True while the figure is in the air, from a jump or a fall until it lands.
    virtual bool getJumping() const { return m_jumping; }
    bool isCrashed() const { return m_crashed; }
    int getJumpCount() const { return m_jumpCount; }

    // A tap: a new rise of a fixed height from wherever the figure is, while at most three taps have come
    // since the last landing. Nothing once crashed.
    void jump();
    // The fall to below the screen; reaching its end is the end of the game. Nothing once crashed.
    void drop();
    // Once only: stops the game and drops the figure off the screen, then the game-over screen follows.
    void crash();
    // The landing, right after the figure has been put on the top it met. Nothing once crashed.
    void stopJumpAndRun();

private:
    // The rise or the fall in place of the one before, then `then`.
    void runMove(engine::FiniteTimeAction* move, const std::function<void()>& then);
    void fallOff();

    bool m_jumping = false;
    int m_jumpCount = 0;
    bool m_crashed = false;
};
