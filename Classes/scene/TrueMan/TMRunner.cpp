// The figure of the knife-dodging game.
#include "scene/TrueMan/TMRunner.h"

#include <numbers>

#include "scene/TrueMan/TrueManGameLayer.h"

namespace {

constexpr float kFigureHeight = 80;
constexpr int kStandingFrame = 1;
// The hit box is half the drawn width and half the drawn height.
constexpr float kHitBoxFactor = 0.5f;
constexpr float kDeadAnimationSeconds = 0.5f;
constexpr float kFacingDegrees = 180;

}  // namespace

bool TMRunner::init() {
    GLRoleSprite::init(ANIM_WALK_DOWN, kFigureHeight, kStandingFrame);
    const engine::Size win = TrueManGameLayer::windowSize();
    const float m = TrueManGameLayer::bandMargin();
    setPosition(engine::Vec2(win.width / 2, m + (win.height - 2 * m) / 2));
    setScaleFactor(kHitBoxFactor);
    return true;
}

void TMRunner::runUp() { glRunWalkUpAnim(); }

void TMRunner::runLeft() { glRunWalkAnim(true); }

void TMRunner::runRight() { glRunWalkAnim(false); }

void TMRunner::runDown() { glRunWalkDownAnim(); }

void TMRunner::runDead(float angle) {
    stopAllActions();
    glRunDeadAnim(kDeadAnimationSeconds, [] {
        if (TrueManGameLayer* layer = TrueManGameLayer::shareTrueManGameLayer()) layer->gameover();
    });
    setFlippedX(false);
    // The dead animation resets the rotation as it starts; the figure turns after that.
    setRotation(kFacingDegrees - angle * kFacingDegrees / std::numbers::pi_v<float>);
}
