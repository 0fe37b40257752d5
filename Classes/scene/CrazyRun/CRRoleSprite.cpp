// The walking figure of the zig-zag road game.
#include "scene/CrazyRun/CRRoleSprite.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "scene/CrazyRun/CRRoadNode.h"
#include "scene/CrazyRun/DBBitmask.h"

namespace {

constexpr float kRoleHeight = 100;
constexpr int kRoleFrame = 8;
// The hit box is 60 % of the drawn width and 95 % of the drawn height.
constexpr float kHitFactorX = 0.6f;
constexpr float kHitFactorY = 0.95f;
// The line of the check on a heading the figure cannot walk in.
constexpr int kUnknownDirectionLine = 67;

}  // namespace

bool CRRoleSprite::init() {
    GLRoleSprite::init(ANIM_WALK_UP, kRoleHeight, kRoleFrame);
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    setPosition(engine::Vec2(win.width / 2, win.height / 3));
    setScaleFactorX(kHitFactorX);
    setScaleFactorY(kHitFactorY);
    setTag(kRoleTag);
    return true;
}

void CRRoleSprite::start() {
    // The same kind of body as the road's, around the hit box.
    CRRoadNode::tiePhysicsBody(this, kRoleTag, getFactSize(true), kCrazyRunBitmask.m_categoryBitmask,
                               kCrazyRunBitmask.m_collisionBitmask, kCrazyRunBitmask.m_contactTestBitmask);
}

void CRRoleSprite::walkWithDirection(CRRoadPoint::Direction direction) {
    switch (direction) {
        case CRRoadPoint::UP:
            setFlippedX(false);
            glRunWalkFastUpAnim();
            break;
        case CRRoadPoint::DOWN:
            setFlippedX(false);
            glRunWalkFastDownAnim();
            break;
        case CRRoadPoint::LEFT:
            glRunWalkFastAnim(true);
            break;
        case CRRoadPoint::RIGHT:
            glRunWalkFastAnim(false);
            break;
        default:
            engine::log("%s function:%s line:%d", "CRRoleSprite", "walkWithDirection", kUnknownDirectionLine);
            break;
    }
}
