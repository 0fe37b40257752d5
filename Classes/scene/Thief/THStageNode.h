// One stage of the thief runner: a floor block rising from the bottom and a ceiling block hanging from the
// top with an opening between them, and its tests against the figure (running off its end, hitting a block,
// landing on its floor).
#pragma once

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Scale9Sprite.h"

class THStageNode : public engine::Node {
public:
    // The opening between the blocks.
    static constexpr float kOpeningHeight = 400;
    // The width of every stage but the first, which spans the window and this much more.
    static constexpr float kStageWidth = 500;
    static constexpr float kFirstStageExtraWidth = 100;
    // The opening's centre lies up to this far above or below the window's middle.
    static constexpr float kCentreHalfRange = 225;
    // Consecutive openings differ in height by at least this much (a quarter of the range), truncated.
    static constexpr float kMinCentreStep = 112.5f;

    ENGINE_CREATE_FUNC(THStageNode)

    bool init() override;

    virtual float getPreWorldPosX() const { return m_preWorldPosX; }
    virtual void setPreWorldPosX(float x) { m_preWorldPosX = x; }
    virtual bool getVisited() const { return m_visited; }
    virtual void setVisited(bool visited) { m_visited = visited; }
    virtual float getCenterY() const { return m_centerY; }

    // The node's position converted to world space by its parent.
    engine::Vec2 getWorldPosition() const;
    // Reshapes the stage: the first spans the window without a ceiling and opens at mid-height; every other
    // is kStageWidth wide and opens at a random height far enough from `previousCentreY`.
    void resetStatus(bool first, float previousCentreY);
    // A running figure falls when this stage's right edge passes it.
    void checkRunEnd();
    // While the figure is in the air: a ceiling hit or the floor's front face is a crash, the floor under
    // the figure a landing (the first on this stage scores).
    void checkJumpCollision();

    engine::Scale9Sprite* getCeiling() const { return m_ceiling; }
    engine::Scale9Sprite* getFloor() const { return m_floor; }

private:
    static float drawCentre(float previousCentreY);
    static engine::Rect blockBox(const engine::Node* block);

    // Children of this node; the tree owns them.
    engine::Scale9Sprite* m_ceiling = nullptr;
    engine::Scale9Sprite* m_floor = nullptr;
    float m_preWorldPosX = 0;
    bool m_visited = false;
    float m_centerY = 0;
};
