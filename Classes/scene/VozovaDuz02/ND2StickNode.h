// One obstacle of the two-lane runner: a low block on the ground to jump, or a raised box to slide under,
// drawn by a stretched nine-slice picture and given a new random shape each time it comes round again.
#pragma once

#include "engine/Math.h"
#include "engine/Node.h"

class ND2StickNode : public engine::Node {
public:
    static constexpr int kTypeBlock = 0;
    static constexpr int kTypeBox = 1;
    // How far the underside of a box is above the ground.
    static constexpr float kBoxLift = 80;

    // The flag has no effect.
    static ND2StickNode* create(bool flag);

    using engine::Node::init;
    virtual bool init(bool flag);
    // The world x of the left edge at the previous check.
    virtual float getPreWorldPosx() const { return m_preWorldPosx; }
    virtual void setPreWorldPosx(float x) { m_preWorldPosx = x; }
    virtual int getType() const { return m_type; }

    // A new random type and size; the draws: the type, then (a block) the height and the width, or (a box)
    // the width.
    void resetStatus();
    // The drawn picture's rectangle in world coordinates.
    engine::Rect getBoxRect() const;

    engine::Size getStickSize() const { return m_size; }

private:
    engine::Size m_size;
    float m_preWorldPosx = 0;
    int m_type = kTypeBlock;
    // A child of this node; the tree owns it.
    engine::Node* m_sprite = nullptr;
};
