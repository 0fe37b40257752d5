// The boxes of one lane of the one jump game and its ground line: the boxes slide toward the figure,
// come round again behind the last one, end the game when they meet the figure and score when they pass it.
#pragma once

#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"

class OJStickNode;

class OJStickNodeLine : public engine::Node {
public:
    static constexpr int kSlideTag = 1;
    static constexpr float kSpeed = 600;

    static OJStickNodeLine* createWithDirection(bool rightToLeft);

    virtual bool initWithDirection(bool rightToLeft);
    virtual bool getRightToLeft() const { return m_rightToLeft; }
    void update(float dt) override;

    // Three boxes; the line must be in its lane.
    void initSticks();
    void startRun();
    // Ends the slide and the per-frame update for good.
    void stopRun();
    void generateNewStick(int index);
    // One spacing behind its predecessor in the mover (the last box for index 0); the first box of all
    // half a window beyond the edge the boxes come from.
    void resetPosition(OJStickNode* box, int index);

    // The boxes are its children.
    engine::Node* getMover() const { return m_mover; }
    float getSpeed() const { return m_speed; }

private:
    bool m_rightToLeft = false;
    float m_speed = 0;
    engine::Node* m_mover = nullptr;  // a child of this line
    // update()'s copy of the boxes, between frames.
    std::vector<engine::RefPtr<engine::Node>> m_childrenWalked;
};
