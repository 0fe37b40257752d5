// One hoop of the hoops game hanging on two ropes; while current, it judges the figure's crossing of its plane.
#pragma once

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

class CIRopeCircleNode : public engine::Node {
public:
    // Always a node; released at the end of the frame unless added.
    static CIRopeCircleNode* create(const engine::Vec2& centre, float size);

    virtual engine::Sprite* getRightCircle() const { return m_rightCircle; }

    void startCheckCollection();
    void stopCheckCollection();
    void checkCollection(float dt);

    float getSize() const { return m_size; }
    const engine::Vec2& getCentre() const { return m_centre; }

private:
    void build(const engine::Vec2& centre, float size);

    // A child of this hoop or, while the figure jumps at it, of the layer's front parent; the tree owns it.
    engine::Sprite* m_rightCircle = nullptr;
    engine::Vec2 m_centre;
    float m_size = 0;
};
