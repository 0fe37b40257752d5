// The world of the road-crossing game: a column of five roads that scrolls down past the standing player,
// a new road on top for every road that leaves at the bottom, and the collision checks of every frame.
#pragma once

#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "scene/CrossRoad/CR2RoadNode.h"

class CR2RoadGroup : public engine::Node {
public:
    static constexpr int kRoadCount = 5;

    ENGINE_CREATE_FUNC(CR2RoadGroup)

    bool init() override;
    void generateNewRoad();
    // Scrolling down at the running or the walking speed.
    void runFast();
    void runSlow();
    void update(float dt) override;

    CR2RoadNode* getLastRoad() const { return m_lastRoad.get(); }
    engine::Node* getRoadContainer() const { return m_roadContainer; }

private:
    void scrollDown(float unitsPerSecond);

    // The topmost road, kept alive even if it has left the container.
    engine::RefPtr<CR2RoadNode> m_lastRoad;
    // A child of this group.
    engine::Node* m_roadContainer = nullptr;
    // update()'s copy of the roads, between frames.
    std::vector<engine::RefPtr<CR2RoadNode>> m_roadsWalked;
};
