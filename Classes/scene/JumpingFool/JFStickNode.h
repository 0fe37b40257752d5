// A pair of sticks of the gap-jump game: one hanging from the top of the window, one standing on the
// ground line, with a gap between them that sweeps the play area while the pair scrolls past the figure.
// The pair scores once the figure is past it and removes itself once it has left the window.
#pragma once

#include "engine/Node.h"

class JFStickNode : public engine::Node {
public:
    ENGINE_CREATE_FUNC(JFStickNode)

    // The pair's origin belongs on the ground line; it schedules its own update.
    bool init() override;
    // Lays out both sticks from two draws (the top length, then the cycle's order) and starts the sweep.
    void generateSticks();
    // Scores and removes the pair; only while the figure is in the air.
    void update(float dt) override;

    // The node that carries both sticks up and down.
    engine::Node* getInnerNode() const { return m_innerNode; }
    float getLastX() const { return m_lastX; }
    // Puts the pair at its starting place (in its parent's space); the pair counts as last seen there, so
    // a pair that passes the figure while it stands on the ground scores at the next jump.
    void place(const engine::Vec2& position);

private:
    float m_lastX = 0;
    // A child of this node.
    engine::Node* m_innerNode = nullptr;
};
