// The figure of the rotating-circle game.
#include "scene/AA2/AA2RoleSprite.h"

#include "scene/AA2/AA2GameLayer.h"

namespace {

// The standing picture is the last frame of the walk up, drawn 70 units tall.
constexpr int kStandFrame = 8;
constexpr float kFigureHeight = 70;
constexpr int kFlyFrame = 1;
// Anchored a third of the way down, so it hangs at the end of a hoop by its shoulders.
constexpr float kAnchorX = 0.5f;
constexpr float kAnchorY = 0.67f;
// The hit box is 60 % of the drawn width and 80 % of the drawn height.
constexpr float kHitWidthFactor = 0.6f;
constexpr float kHitHeightFactor = 0.8f;
// The fall's time over the window height.
constexpr float kDropTime = 1.0f;
constexpr float kGameOverDelay = 0.3f;

}  // namespace

bool AA2RoleSprite::init() {
    GLRoleSprite::init(ANIM_WALK_UP, kFigureHeight, kStandFrame);
    setAnchorPoint(engine::Vec2(kAnchorX, kAnchorY));
    setRoleScaleFactor(kHitWidthFactor, kHitHeightFactor);
    return true;
}

void AA2RoleSprite::runStand() {
    stopActionByTag(kAnimationTag);
    glDisplayFrame(ANIM_WALK_UP, kStandFrame);
}

void AA2RoleSprite::runWalk() { glRunWalkUpAnim(); }

void AA2RoleSprite::runFly() {
    stopActionByTag(kAnimationTag);
    glDisplayFrame(ANIM_JUMP_START, kFlyFrame);
}

void AA2RoleSprite::dropAway() {
    // Until the figure's top has left the screen: half its drawn height below the bottom edge.
    const engine::Vec2 target(getPositionX(), -getFactSize(false).height / 2);
    glRunDropAction(
        kDropTime, target,
        [] {
            if (AA2GameLayer* layer = AA2GameLayer::shareAA2GameLayer()) layer->gotoGameOverLayerNew(kGameOverDelay);
        },
        true);
}
