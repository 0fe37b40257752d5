// The five balls of the walk and run game, spread out to the right of the figure; moving the group
// scrolls them, and a ball that has left on the left is placed again beyond the last one.
#pragma once

#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"

class WABallSprite;

class WABallGroup : public engine::Node {
public:
    ENGINE_CREATE_FUNC(WABallGroup)

    bool init() override;
    // Starts the collision checks, every frame.
    void startGame();
    void runWalk();
    void runRun();
    void resetBallSprite(WABallSprite* ball);
    // Ends the game at the first ball touching the figure; otherwise scores the balls just passed and
    // places again those that have left the window.
    void checkCollision(float dt);

    WABallSprite* getLastBallSprite() const { return m_lastBallSprite; }

private:
    void scrollBy(float distance);

    // One of this group's children, or null before the first is placed.
    WABallSprite* m_lastBallSprite = nullptr;
    // checkCollision()'s copy of the balls, between frames.
    std::vector<engine::RefPtr<engine::Node>> m_childrenWalked;
};
