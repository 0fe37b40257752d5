// One stage of the parkour game's chain: it takes its layout from its index in the chain, builds its parts
// (grounds, blocks, spikes, boxes, gates) and tests them against the figure: whether the surface under the
// running figure has just ended, and whether the figure touches a part (a landing on top, or a crash).
#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "scene/Global/GLNode.h"

class GLSPrite;

class MJStageNode : public GLNode {
public:
    // The tags of the parts, which decide how the tests treat them.
    enum PartTag : int {
        TAG_GROUND = 0,  // tested only in the air; can be landed on
        TAG_BLOCK = 1,   // always tested; can be landed on
        TAG_SPIKE = 2,   // always tested; a crash; ignored by the run-end test
        TAG_BOX = 3,     // tested only in the air; can be landed on
        TAG_GATE = 4,    // always tested; a crash
    };
    // The type of a stage of the flat start, and of a stage not built yet.
    static constexpr int kNoStageType = -1;

    ENGINE_CREATE_FUNC(MJStageNode)

    bool init() override;

    // Empties the stage and builds it as the stage of that index; from the random part of the chain on, its
    // layout differs from `previousType`, that of the stage built just before.
    void resetStatus(int index, int previousType = kNoStageType);

    // The eight layouts; each sets the stage's content size and its space length.
    void status00();
    void status01();
    void status02();
    void status03();
    void status04();
    void status05();
    void status06();
    void status07();

    // The time of a fall of that height from rest, with the figure's acceleration.
    static float getDropDuration(float height);

    // A running figure starts to fall when the right edge of a part (spikes aside) passes it.
    void checkRunEnd();
    // Landings and crashes; nothing more once the figure has crashed.
    void checkJumpCollision();

    virtual float getPreWorldPosX() const { return m_preWorldPosX; }
    virtual void setPreWorldPosX(float x) { m_preWorldPosX = x; }
    virtual float getSpaceLength() const { return m_spaceLength; }
    int getStageType() const { return m_stageType; }

    // The parts, in the stage's own coordinates (x from its left edge, y from the bottom of the screen).
    // A ground of that size standing on y = 0 from `left` on.
    engine::Node* addGround(float left, const engine::Size& size);
    engine::Node* addBlock(const engine::Vec2& centre, const engine::Size& size);
    engine::Node* addBox(const engine::Vec2& centre, const engine::Size& size);
    // A spike from `left` on, standing on `groundTop`.
    GLSPrite* addSpike(float left, float groundTop);
    // A gate's pillar, or the box above it.
    engine::Node* addGatePillar(const engine::Vec2& centre, const engine::Size& size);
    engine::Node* addGateBox(const engine::Vec2& centre, const engine::Size& size);

private:
    engine::Node* addPart(const char* picture, int tag, const engine::Vec2& centre, const engine::Size& size);
    // r × 300 + 180, the gap after most layouts, drawn after the parts.
    void drawUsualSpace();

    float m_preWorldPosX = 0;
    float m_spaceLength = 0;
    int m_stageType = kNoStageType;
    // checkJumpCollision()'s copy of the parts, between frames.
    std::vector<engine::RefPtr<engine::Node>> m_childrenWalked;
};
