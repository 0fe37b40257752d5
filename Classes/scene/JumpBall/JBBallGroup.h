// The column of jump ball clouds, 300 units apart: it places and recycles them and checks them against the
// figure every frame.
#pragma once

#include "engine/Node.h"

class JBBallSprite;

class JBBallGroup : public engine::Node {
public:
    static constexpr int kCloudCount = 50;
    static constexpr float kCloudSpacing = 300;

    ENGINE_CREATE_FUNC(JBBallGroup)

    bool init() override;

    // The cloud check runs every frame from now on.
    void start();
    // Puts the cloud on top of the column and sets it live.
    void resetPosition(JBBallSprite* ball);
    void checkCollision(float dt);

    // The clouds in creation order.
    engine::Node* getContainer() const { return m_container; }
    JBBallSprite* getLastBall() const { return m_lastBall; }

private:
    // Descendants of this group; the tree owns them.
    JBBallSprite* m_lastBall = nullptr;
    engine::Node* m_container = nullptr;
};
