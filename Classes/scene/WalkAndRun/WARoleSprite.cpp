// The figure of the walk and run game.
#include "scene/WalkAndRun/WARoleSprite.h"

#include "engine/Director.h"
#include "scene/WalkAndRun/WADimensions.h"

namespace {

constexpr float kRoleHeight = 150;
constexpr int kRoleFrame = 1;
constexpr float kHitFactorX = 0.65f;
constexpr float kHitFactorY = 0.8f;

}  // namespace

bool WARoleSprite::init() {
    GLRoleSprite::init(ANIM_WALK, kRoleHeight, kRoleFrame);
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    // Centred, so half the height up puts the feet on the ground line.
    setPosition(engine::Vec2(wa::kRoleX, win.height * wa::kGroundShare + kRoleHeight / 2));
    setScaleFactorX(kHitFactorX);
    setScaleFactorY(kHitFactorY);
    return true;
}
