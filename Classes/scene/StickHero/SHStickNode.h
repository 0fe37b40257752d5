// One pillar of the stick hero game. Its position is the pillar's top-right corner; the body hangs down and
// to the left of it, and from the second pillar on a heart on top marks the perfect landing spot.
#pragma once

#include "engine/Node.h"

class SHStickNode : public engine::Node {
public:
    ENGINE_CREATE_FUNC(SHStickNode)
    SHStickNode();

    // The first pillar's right edge, where the figure stands and the stick grows from.
    static constexpr float kFirstRightX = 247;
    // Pillar tops lie at this share of the window height; the bodies reach down to the bottom.
    static constexpr float kTopPerHeight = 0.4f;

    // Pillars built since the game's set-up reset it; the first one is the wide start pillar.
    static int s_stageCount;

    bool init() override;

    // The heart's centre relative to the top-right corner (negative); 0 on a pillar without a heart.
    float getTargetX() const { return m_targetX; }
    bool hasHeart() const { return m_hasHeart; }

private:
    float m_targetX = 0;
    bool m_hasHeart = false;
};
