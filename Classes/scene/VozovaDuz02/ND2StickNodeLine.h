// The ground of one lane of the two-lane runner with its three obstacles, which scroll towards the runner
// and come round again; every frame it checks whether one touches the runner or has just passed it.
#pragma once

#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"

class ND2StickNode;

class ND2StickNodeLine : public engine::Node {
public:
    static constexpr int kStickCount = 3;
    static constexpr int kScrollTag = 1;

    static ND2StickNodeLine* createWithDirection(const bool& rightToLeft);

    virtual bool initWithDirection(const bool& rightToLeft);
    virtual bool getRightToLeft() const { return m_rightToLeft; }

    void initSticks();
    void startRun();
    void generateNewStick(int index);
    // Behind the obstacle before it in the cycle (or at 1.5 window widths when it is the first), with a
    // new random shape.
    void resetPosition(ND2StickNode* stick, int index);
    void update(float dt) override;

    // The node the obstacles scroll in.
    engine::Node* getStickContainer() const { return m_stickContainer; }
    float getSpeed() const { return m_speed; }

private:
    bool m_rightToLeft = false;
    float m_speed = 0;
    // A child of this node; the tree owns it.
    engine::Node* m_stickContainer = nullptr;
    // update()'s copy of the sticks, between frames.
    std::vector<engine::RefPtr<engine::Node>> m_childrenWalked;
};
