// The walking figure of one road of the two walkers game.
#include "scene/DoubleMan/DMWalker.h"

#include <cmath>

#include "engine/ActionInterval.h"
#include "engine/Director.h"

namespace {

constexpr float kFigureHeight = 200;
constexpr int kFirstFrame = 1;
constexpr float kHitBoxFactor = 0.7f;
constexpr float kWalkingHeight = 500;
constexpr float kLaneChangeSpeed = 1000;
// Lane centres as fractions of the window width, within a road half the window wide.
constexpr float kLeftLanePerWidth = 1.0f / 8;
// In a window 800 wide a road is 400 wide and its lane centres lie at 100 and 300, so each is
// midway between the lines that the game layer draws 200 apart.
constexpr float kRightLanePerWidth = 3.0f / 8;

}  // namespace

DMWalker* DMWalker::create(bool down) { return engine::createRef<DMWalker>(down); }

bool DMWalker::init(bool down) {
    // The figure faces against the items: when they come down it shows its walk up the screen.
    GLRoleSprite::init(down ? ANIM_WALK_UP : ANIM_WALK_DOWN, kFigureHeight, kFirstFrame);
    if (down) {
        glRunWalkUpAnim();
    } else {
        glRunWalkDownAnim();
    }
    setScaleFactor(kHitBoxFactor);
    return true;
}

float DMWalker::laneCentre(bool right) {
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    return width * (right ? kRightLanePerWidth : kLeftLanePerWidth);
}

void DMWalker::setRight(bool right) {
    m_right = right;
    setPosition(engine::Vec2(laneCentre(right), kWalkingHeight));
}

// The side flips at once, before the figure arrives, so isRight() tells where it is heading and
// not where it stands.
void DMWalker::changeSide() {
    m_right = !m_right;
    // A step still under way has to end first, or two moves would pull the figure to opposite
    // lanes.
    stopActionByTag(kMovementTag);
    const engine::Vec2 target(laneCentre(m_right), getPosition().y);
    const float distance = getPosition().distance(target);
    // The time follows from the distance left, which keeps the speed constant. With lanes 200
    // apart a whole step takes 0.2 s, and one turned back halfway takes 0.1 s.
    engine::MoveTo* move = engine::MoveTo::create(distance / kLaneChangeSpeed, target);
    move->setTag(kMovementTag);
    runAction(move);
}

engine::Rect DMWalker::getBoundBox() const {
    const engine::Size size = getFactSize(false);
    const engine::Vec2 centre = getWorldPosition();
    return engine::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
}
