// The queue of the rotating-circle game.
#include "scene/AA2/AA2RoleGroup.h"

#include <cstddef>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "scene/AA2/AA2CircleNode.h"
#include "scene/AA2/AA2GameLayer.h"
#include "scene/AA2/AA2Manager.h"
#include "scene/AA2/AA2RoleSprite.h"
#include "scene/ScoreNode.h"

namespace {

// A hoop figure hangs 300 below the circle's centre at the bottom of the circle.
constexpr float kHoopFigureDrop = 300;
// The front of the queue waits 200 below the place of the bottom hoop figure.
constexpr float kQueueGap = 200;
// Figures start just below the screen, one place apart.
constexpr float kStartY = -23.1f;
constexpr float kPlaceSpacing = 100;
constexpr float kWalkInSeconds = 1.0f;
constexpr float kStepUpSeconds = 0.2f;
constexpr float kFlySeconds = 0.2f;
constexpr int kPointsPerFigure = 1;

}  // namespace

void AA2RoleGroup::startNewTurn() {
    const AA2GKInfo info = AA2Manager::getInstance()->getCurGKInfo();
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 start(win.width / 2, kStartY);
    // On a view 1200 high the centre is at 800, the bottom hoop figure at 500 and the front waits
    // at 300, so the walk-in offset is 300 + 23.1 = 323.1 upwards.
    const engine::Vec2 target =
        AA2CircleNode::getCentre() - engine::Vec2(0, kHoopFigureDrop) - engine::Vec2(0, kQueueGap);
    const engine::Vec2 offset = target - start;
    for (int i = 0; i < info.m_figureCount; ++i) {
        AA2RoleSprite* figure = AA2RoleSprite::create();
        if (!figure) {
            engine::log("AA2RoleGroup::startNewTurn: a figure failed to build");
            continue;
        }
        // Starts at -23.1, -123.1, -223.1 and so on; the shared offset keeps the spacing, so the
        // second figure ends 100 below the front.
        figure->setPosition(start + engine::Vec2(0, -kPlaceSpacing * static_cast<float>(i)));
        addChild(figure);
    }
    moveRoleQueue(offset, kWalkInSeconds);
}

void AA2RoleGroup::moveRoleQueue(const engine::Vec2& offset, float duration) {
    const auto& children = getChildren();
    for (std::size_t i = 0; i < children.size(); ++i) {
        auto* figure = dynamic_cast<AA2RoleSprite*>(children[i]);
        if (!figure) continue;
        // Child order is queue order: figures are added front first and leave from the front, so
        // index 0 is the one whose arrival opens touch.
        const bool isFront = i == 0;
        figure->runWalk();
        figure->runAction(engine::Sequence::create(
            engine::MoveBy::create(duration, offset),
            engine::CallFunc::create([this, figure, isFront] { walkEndFunc(figure, isFront); })));
    }
}

void AA2RoleGroup::walkEndFunc(AA2RoleSprite* figure, bool isFront) {
    figure->runStand();
    if (!isFront) return;
    if (AA2GameLayer* layer = AA2GameLayer::shareAA2GameLayer()) layer->enableTouch();
}

AA2RoleSprite* AA2RoleGroup::getFirstRoleSprite() const {
    const auto& children = getChildren();
    // front() must not be called on an empty list, so the test comes first.
    return children.empty() ? nullptr : dynamic_cast<AA2RoleSprite*>(children.front());
}

void AA2RoleGroup::flyFirstRole() {
    AA2RoleSprite* front = getFirstRoleSprite();
    AA2GameLayer* layer = AA2GameLayer::shareAA2GameLayer();
    if (!front || !layer) return;
    front->runFly();
    // A throw from the waiting place covers 200 units in 0.2 seconds. The landing hangs on the end
    // of this sequence, so stopping the figure's actions cancels flyEnd too.
    front->runAction(engine::Sequence::create(
        engine::MoveTo::create(kFlySeconds, AA2CircleNode::getCentre() - engine::Vec2(0, kHoopFigureDrop)),
        engine::CallFunc::create([this] { flyEnd(); })));
    if (AA2CircleNode* circle = layer->getCircleNode()) circle->startCheckCollision();
}

void AA2RoleGroup::flyEnd() {
    AA2GameLayer* layer = AA2GameLayer::shareAA2GameLayer();
    if (!layer) return;
    if (AA2CircleNode* circle = layer->getCircleNode()) {
        // Checking stops before the new hoop is added: its figure hangs where the thrown one still
        // stands, and another test would take the two for a crash.
        circle->stopCheckCollision();
        circle->addNewHoop();
    }
    // The new hoop's own figure now hangs where the thrown one stopped.
    if (AA2RoleSprite* front = getFirstRoleSprite()) removeChild(front, true);
    if (ScoreNode* score = layer->getNewScoreNode()) score->addScore(kPointsPerFigure);
    // The landed figure is already removed, so an empty list means it was the level's last; touch
    // then stays off until the next queue has walked in.
    if (getChildren().empty()) {
        layer->endCurTurn();
    } else {
        moveRoleQueue(engine::Vec2(0, kPlaceSpacing), kStepUpSeconds);
    }
}

void AA2RoleGroup::crashFirstRole() {
    AA2RoleSprite* front = getFirstRoleSprite();
    if (!front) return;
    // Without this the throw would run on to flyEnd, which would score a point and add a hoop for
    // a figure that crashed.
    front->stopAllActions();
    front->dropAway();
}
