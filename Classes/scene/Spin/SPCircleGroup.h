// The ten circles of the spin game, one above the other, and the capture of the flying runner by any of
// them.
#pragma once

#include "engine/Node.h"

class SPCircleSprite;

class SPCircleGroup : public engine::Node {
public:
    static constexpr int kCircleCount = 10;
    // The runner's centre runs this far outside a circle's rim, and a circle catches it within that reach.
    static constexpr float kRunnerOffset = 60;

    ENGINE_CREATE_FUNC(SPCircleGroup)

    bool init() override;

    // Places the circle above the highest one, 100 to 600 clear of it, with a new size and speed.
    void resetCircleSprite(SPCircleSprite* circle);
    SPCircleSprite* getFirstCircle() const;
    SPCircleSprite* getCircle(int index) const;
    SPCircleSprite* getLastCircle() const { return m_lastCircle; }
    // Every frame: a flying runner within a circle's radius + 60 is tied to it, the last such circle in
    // order keeping it.
    void checkCollisiion(float dt);

private:
    // A child of this node, or null before the first is placed.
    SPCircleSprite* m_lastCircle = nullptr;
};
