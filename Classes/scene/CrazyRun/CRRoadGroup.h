// The zig-zag road: the segments in the order they were made, a new one at the far end for each one that
// has passed out of view, and the oldest dropped once there are more than nineteen.
#pragma once

#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"

class CRRoadGroup : public engine::Node {
public:
    ENGINE_CREATE_FUNC(CRRoadGroup)

    // Lays out the first ten segments.
    bool init() override;
    void update(float dt) override;

    // One segment more at the far end; it gets its bodies at once when the game runs.
    void addRoad();
    // Bodies on every segment, and the recycling every frame.
    void startGame();
    void stopGame();

private:
    // update()'s copy of the segments, between frames.
    std::vector<engine::RefPtr<engine::Node>> m_childrenWalked;
};
