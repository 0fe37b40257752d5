// The thief runner's figure: it runs on the spot, jumps on a tap (twice in one flight), falls when the
// ground runs out under it, lands on a floor, and drops dead after a crash.
#pragma once

#include "scene/Global/GLRoleSprite.h"

class THRoleSprite : public GLRoleSprite {
public:
    // Where the figure runs, and how tall it is.
    static constexpr float kRunX = 200;
    static constexpr float kFigureHeight = 120;
    // Taps in one flight.
    static constexpr int kMaxJumps = 2;

    ENGINE_CREATE_FUNC(THRoleSprite)

    bool init() override;

    virtual bool getJumping() const { return m_jumping; }

    // Stands the figure with its feet at that height.
    void setPositionWithBottomY(float y);
    // A tap's jump, or (not by the user) the fall off a stage's end; either starts from where the figure is.
    void jump(bool byUser);
    // Landed: back to running, with both taps available again.
    void stopJumpAndRun();
    // A jump or fall came to its end without a landing.
    void jumpOver();
    // A block was hit: the game stops and the figure drops out of the window.
    void crash();

    int getJumpCount() const { return m_jumpCount; }

private:
    int m_jumpCount = 0;
    bool m_jumping = false;
};
