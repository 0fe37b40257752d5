// The thief runner's chain of stages.
#include "scene/Thief/THStageGroup.h"

#include <vector>

#include "scene/Thief/THStageNode.h"
#include "scene/Thief/ThiefGameLayer.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"

namespace {

// The move covers the speed times this lap, here 600 units in 1 second, so another lap length
// would leave the scrolling speed as it is.
constexpr float kScrollLapSeconds = 1;

}  // namespace

bool THStageGroup::init() {
    // With no last stage, the first pass of the loop takes the branch for the waiting stage, and
    // the other seven line up behind it.
    m_lastStage = nullptr;
    for (int i = 0; i < kStageCount; ++i) {
        THStageNode* stage = THStageNode::create();
        if (!stage) return false;
        addChild(stage);
        resetStatus(stage);
    }
    return true;
}

THStageNode* THStageGroup::getFirstStageNode() const {
    const std::vector<engine::Node*>& children = getChildren();
    return children.empty() ? nullptr : static_cast<THStageNode*>(children.front());
}

void THStageGroup::resetStatus(THStageNode* stage) {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    const THStageNode* last = m_lastStage.get();
    if (!last) {
        stage->resetStatus(true, win.height / 2);
        stage->setPosition(engine::Vec2(win.width / 2, 0));
    } else {
        // The shape must come first, because the new width goes into the position below. In a
        // window 1080 wide the first stage is 1180 wide around x = 540, so the second gets 540 +
        // 590 + 324 + 250 = 1704.
        stage->resetStatus(false, last->getCenterY());
        const float x = last->getPositionX() + last->getContentSize().width / 2 + kStageGap +
                        stage->getContentSize().width / 2;
        stage->setPosition(engine::Vec2(x, 0));
    }
    // The edge test compares positions of two successive frames, so the remembered one restarts at
    // the new place.
    stage->setPreWorldPosX(stage->getWorldPosition().x);
    m_lastStage = stage;
}

void THStageGroup::startRun() {
    runAction(engine::RepeatForever::create(
        engine::MoveBy::create(kScrollLapSeconds, engine::Vec2(-kScrollSpeed * kScrollLapSeconds, 0))));
    scheduleUpdate();
}

void THStageGroup::update(float) {
    // Recycling moves a stage without reordering the children: they stay in creation order.
    for (engine::Node* child : getChildren()) {
        auto* stage = static_cast<THStageNode*>(child);
        // A stage is recycled once its right edge is left of the window, before its own tests run.
        if (stage->getWorldPosition().x + stage->getContentSize().width / 2 < 0) resetStatus(stage);
        stage->checkRunEnd();
        stage->checkJumpCollision();
        // A crash has stopped the game: no later stage may land the falling figure.
        const ThiefGameLayer* layer = ThiefGameLayer::shareThiefGameLayer();
        if (!layer || !layer->isAcceptingTouches()) return;
    }
}
