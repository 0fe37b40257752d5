// The turning wheel of the spin colour game: three 120-degree colour sectors drawn over the figures that
// have landed on it, which turn with it.
#pragma once

#include "engine/Node.h"

class AARoleSprite;

class AACircleNode : public engine::Node {
public:
    ENGINE_CREATE_FUNC(AACircleNode)

    bool init() override;
    void drawCircle();

    // Degrees per second in the given turn.
    static float getCurSpeed(int turn);
    void startRotate(int turn);
    // Takes a landed figure onto the wheel and judges it.
    void addRoleToSelf(AARoleSprite* figure);
    // True when the figure, the newest on the wheel, dies: it meets an earlier figure or misses its sector.
    bool checkCollision(AARoleSprite* figure);

    engine::Node* getRoleHolder() const { return m_roleHolder; }

    static constexpr int kRotateTag = 0;

private:
    // A child of this node; the tree owns it.
    engine::Node* m_roleHolder = nullptr;
};
