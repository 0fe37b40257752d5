// The road column of the road-crossing game.
#include "scene/CrossRoad/CR2RoadGroup.h"

#include <vector>

#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "scene/CrossRoad/CR2RoadNode.h"
#include "scene/CrossRoad/CrossRoadGameLayer.h"
#include "scene/Global/KeptSnapshot.h"
#include "scene/Global/GLViewUtil.h"

namespace {

// Builds a stack of roads and moves it down as one piece, while the roads keep fixed places inside
// their container. The per-frame update swaps a road that has sunk out of the window for a new one
// on top, and lets the others test the figures. The last road made is the shared link: its upper
// end is where the next one starts.
constexpr int kFirstRoadLanes = 2;
constexpr double kFewestLanes = 2;
constexpr double kLaneChoices = 3;
constexpr float kRunningSpeed = 900;
constexpr float kWalkingSpeed = 180;
constexpr float kGameOverDelay = 0.5f;

}  // namespace

bool CR2RoadGroup::init() {
    Node::init();
    // With no last road, the first call of generateNewRoad takes two lanes and starts at half the
    // window's height.
    m_lastRoad = nullptr;
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    // The line under the first road.
    GLViewUtil::getInstance()->drawSolidLine(this, engine::Vec2(0, win.height / 2),
                                             engine::Vec2(win.width, win.height / 2), CR2RoadNode::kLineThickness);
    m_roadContainer = engine::Node::create();
    addChild(m_roadContainer);
    for (int i = 0; i < kRoadCount; ++i) generateNewRoad();
    scheduleUpdate();
    return true;
}

void CR2RoadGroup::generateNewRoad() {
    int lanes = kFirstRoadLanes;
    engine::Vec2 position(0, engine::Director::getInstance()->getVisibleSize().height / 2);
    if (m_lastRoad) {
        // In double, so that only a uniform number of exactly 1 makes the five-lane road.
        lanes = static_cast<int>(kFewestLanes + kLaneChoices * static_cast<double>(engine::random::uniform()));
        // Both heights are in the container's coordinates, so the scroll of the group opens no gap
        // between roads.
        position = engine::Vec2(0, m_lastRoad->getEndPosY());
    }
    CR2RoadNode* road = CR2RoadNode::create(lanes);
    road->setPosition(position);
    m_roadContainer->addChild(road);
    m_lastRoad = road;
}

void CR2RoadGroup::runFast() { scrollDown(kRunningSpeed); }

void CR2RoadGroup::runSlow() { scrollDown(kWalkingSpeed); }

void CR2RoadGroup::scrollDown(float unitsPerSecond) {
    // Without this the old scroll would go on beside the new one and their speeds would add up,
    // 900 + 180.
    stopAllActions();
    runAction(engine::RepeatForever::create(engine::MoveBy::create(1.0f, engine::Vec2(0, -unitsPerSecond))));
}

void CR2RoadGroup::update(float) {
    // Walked on a copy: a road that leaves is replaced meanwhile.
    KeptSnapshot<CR2RoadNode> roads(m_roadsWalked);
    for (engine::Node* node : m_roadContainer->getChildren()) {
        if (auto* road = dynamic_cast<CR2RoadNode*>(node)) roads.add(road);
    }
    for (const engine::RefPtr<CR2RoadNode>& road : roads) {
        const engine::Vec2 top = m_roadContainer->convertToWorldSpace(engine::Vec2(0, road->getEndPosY()));
        if (top.y < 0) {
            road->removeFromParent();
            generateNewRoad();
            // Wholly below the window, it holds nothing a figure can meet.
            continue;
        }
        if (road->checkCollision()) {
            CrossRoadGameLayer* layer = CrossRoadGameLayer::shareCrossRoadGameLayer();
            if (!layer) return;
            layer->stopGame();
            layer->gotoGameOverLayerNew(kGameOverDelay);
            // The game is over: the other roads recruit and knock away nothing more.
            return;
        }
    }
}
