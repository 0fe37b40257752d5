// One hoop of the hoops 2 game: a ring of two halves hanging on a rope, and its crossing test.
#pragma once

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

class HORopeCircleNode : public engine::Node {
public:
    // Always a node, released at the end of the frame unless added.
    static HORopeCircleNode* create(const engine::Vec2& centre, float size);

    virtual engine::Sprite* getRightCircle() const { return m_rightCircle; }

    // True when the figure crashed into the rim or the rope.
    bool checkCollection(float dt);

    float getSize() const { return m_size; }
    const engine::Vec2& getCentre() const { return m_centre; }

private:
    void build(const engine::Vec2& centre, float size);

    // A descendant of this node or, while the figure is in the air, of the layer's front parent.
    engine::Sprite* m_rightCircle = nullptr;
    engine::Vec2 m_centre;
    float m_size = 0;
    float m_previousX = 0;
};
