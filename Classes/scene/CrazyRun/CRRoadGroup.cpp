// The zig-zag road.
#include "scene/CrazyRun/CRRoadGroup.h"

#include <vector>

#include "scene/CrazyRun/CRRoadManager.h"
#include "scene/CrazyRun/CRRoadNode.h"
#include "scene/CrazyRun/CrazyRunGameLayer.h"
#include "scene/Global/KeptSnapshot.h"

namespace {

constexpr int kFirstSegments = 10;
// More segments than this at the start of a frame, and the oldest goes.
constexpr int kMostSegmentsKept = 19;

}  // namespace

bool CRRoadGroup::init() {
    // The layer clears the road manager before it creates this group, so the first of these
    // segments starts a new road.
    for (int i = 0; i < kFirstSegments; ++i) addRoad();
    return true;
}

void CRRoadGroup::addRoad() {
    CRRoadNode* road = CRRoadNode::create(CRRoadManager::getInstance()->addRandPoints());
    addChild(road);
    const CrazyRunGameLayer* layer = CrazyRunGameLayer::shareCrazyRunGameLayer();
    // Segments laid out before the game runs get no bodies here; startGame() gives them theirs.
    if (layer && layer->getRunning()) road->start();
}

void CRRoadGroup::startGame() {
    scheduleUpdate();
    const std::vector<engine::RefPtr<engine::Node>> roads(getChildren().begin(), getChildren().end());
    for (const auto& node : roads) {
        if (auto* road = dynamic_cast<CRRoadNode*>(node.get())) road->start();
    }
}

void CRRoadGroup::stopGame() { unscheduleUpdate(); }

void CRRoadGroup::update(float) {
    // The segments added during the pass wait for the next one.
    const KeptSnapshot<engine::Node> roads(m_childrenWalked, getChildren());
    // Counted before the pass adds any: with 19 segments and one leaving, the road grows to 20 and
    // the oldest goes in the next frame.
    const auto count = static_cast<int>(roads.size());
    for (const auto& node : roads) {
        auto* road = dynamic_cast<CRRoadNode*>(node.get());
        if (!road) continue;
        // A segment still ahead is also off the screen, so only one seen earlier counts as passed;
        // the leaved flag limits it to one replacement.
        if (road->isInScreen()) {
            if (!road->getVisited()) road->setVisited(true);
        } else if (road->getVisited() && !road->getLeaved()) {
            road->setLeaved(true);
            addRoad();
        }
    }
    if (count > kMostSegmentsKept && !getChildren().empty()) getChildren().front()->removeFromParent();
}
