// The five recycled barriers of the fly up climb, stacked 0.6 window heights apart.
#pragma once

#include "engine/Node.h"

class FUBarrierNode;

class FUBarrierGroup : public engine::Node {
public:
    static constexpr int kBarrierCount = 5;

    ENGINE_CREATE_FUNC(FUBarrierGroup)

    bool init() override;

    void generateNewBarrier();
    // Places the barrier above the last one and rebuilds it with a new type.
    void resetBarrierNode(FUBarrierNode* barrier);
    void start();
    void stop();
    void checkCollision(float dt);

    FUBarrierNode* getLastBarrier() const { return m_lastBarrier; }

private:
    // A child of this group; the tree owns it.
    FUBarrierNode* m_lastBarrier = nullptr;
};
