// The figure of the walk and run game.
#include "scene/WalkAndRun/WARoleSprite.h"

#include "engine/Director.h"

namespace {

constexpr float kRoleHeight = 150;
constexpr int kRoleFrame = 1;
constexpr float kRoleX = 200;
// The ground line's share of the window height.
constexpr float kGroundShare = 0.35f;
constexpr float kHitFactorX = 0.65f;
constexpr float kHitFactorY = 0.8f;

}  // namespace

bool WARoleSprite::init() {
    GLRoleSprite::init(ANIM_WALK, kRoleHeight, kRoleFrame);
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    // Centred, so half the height up puts the feet on the ground line.
    setPosition(engine::Vec2(kRoleX, win.height * kGroundShare + kRoleHeight / 2));
    setScaleFactorX(kHitFactorX);
    setScaleFactorY(kHitFactorY);
    return true;
}
