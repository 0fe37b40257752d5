// The runner of the spin game.
#include "scene/Spin/SPRunner.h"

#include <cmath>
#include <numbers>

#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "scene/RZCircleBy.h"
#include "scene/Spin/SpinGameLayer.h"

namespace {

constexpr int kFirstFrame = 1;
// The camera keeps the runner at or below this share of the window height.
constexpr float kCameraShare = 0.4f;
constexpr float kClockwise = -1;
constexpr float kFullTurn = 2 * std::numbers::pi_v<float>;
// The kit's rotation rule for a figure on a circle: -degrees(angle) - 90.
constexpr int kQuarterTurns = -1;

}  // namespace

bool SPRunner::init() {
    GLRoleSprite::init(ANIM_RUN, kFigureHeight, kFirstFrame);
    m_jumping = false;
    return true;
}

void SPRunner::setPosition(const engine::Vec2& position) {
    // The position is set first because the world position below depends on it. Without a layer or
    // a parent, as during creation, nothing more happens.
    GLRoleSprite::setPosition(position);
    SpinGameLayer* layer = SpinGameLayer::shareSpinGameLayer();
    if (!layer || !m_parent) return;
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 world = getWorldPosition();
    const float limit = kCameraShare * win.height;
    // The base is only ever scrolled down: in a window 1000 high, a runner at 450 shifts it by -50
    // and is back at 400. Below the limit the camera stays, so the runner can drop out at the
    // bottom. The top edge needs no test.
    if (world.y > limit) layer->moveGameBase(limit - world.y);
    const engine::Size size = getFactSize(false);
    if (world.x + size.width / 2 < 0 || world.x - size.width / 2 > win.width || world.y + size.height / 2 < 0) {
        layer->runnerLeftScreen();
    }
}

void SPRunner::runCircleAction(float radius, float speed, const engine::Vec2& centre) {
    m_jumping = false;
    glRunRunAnim(false);
    // Run and flight share one tag, so that starting either ends the other; two at once would both
    // move the runner.
    stopActionByTag(kMovementTag);
    engine::Action* run = engine::RepeatForever::create(
        RZCircleBy::create(centre, radius, kClockwise, kFullTurn, speed, speed, kQuarterTurns));
    run->setTag(kMovementTag);
    runAction(run);
}

void SPRunner::runLineAction(float angle, float speed) {
    m_jumping = true;
    glRunJumpAnimForever();
    // The angle grows counterclockwise in radians, the rotation clockwise in degrees: pi / 2,
    // straight up, becomes -90.
    setRotation(-angle * 180 / std::numbers::pi_v<float>);
    stopActionByTag(kMovementTag);
    // One second's displacement, repeated, gives a constant velocity until another movement
    // replaces it.
    engine::Action* fly = engine::RepeatForever::create(
        engine::MoveBy::create(1, engine::Vec2(speed * std::cos(angle), speed * std::sin(angle))));
    fly->setTag(kMovementTag);
    runAction(fly);
}
