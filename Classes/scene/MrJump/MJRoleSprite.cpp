// The runner of the parkour game.
#include "scene/MrJump/MJRoleSprite.h"

#include <cmath>

#include "MusicManager.h"
#include "scene/MrJump/MJStageNode.h"
#include "scene/MrJump/MrJumpGameLayer.h"
#include "scene/RZMoveSpeedUp.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"

namespace {

// Drawn this tall and anchored at its centre, so its feet are half of it below its position.
constexpr float kRoleHeight = 120;
constexpr float kHalfRoleHeight = kRoleHeight / 2;
constexpr int kFirstFrame = 1;
// The feet on the top of the first stage's ground.
constexpr float kStartFeetY = 600;
// The hit box is this share of the drawn width and height, centred on the figure.
constexpr float kHitWidthFactor = 0.6f;
constexpr float kHitHeightFactor = 0.8f;
// Taps after the last landing that still make a jump.
constexpr int kMaxJumps = 3;
// A rise: this high in this time, slowing to rest.
constexpr float kRiseHeight = 150;
constexpr float kRiseSeconds = 0.25f;
// The spin of the second and third jumps takes the time of the rise and makes no extra turn.
constexpr int kJumpSpinTurns = 0;
// Let the move type decide the speed at the start.
constexpr float kNoStartSpeed = -1;
// The death drop's time over the whole window height.
constexpr float kDeathDropTime = 1.0f;
// The game-over screen follows this long after the figure's last movement.
constexpr float kGameOverDelay = 0.3f;

}  // namespace

bool MJRoleSprite::init() {
    GLRoleSprite::init(ANIM_RUN, kRoleHeight, kFirstFrame);
    setPositionWithBottomY(kStartFeetY);
    glRunRunAnim(false);
    m_jumping = false;
    m_crashed = false;
    m_jumpCount = 0;
    setRoleScaleFactor(kHitWidthFactor, kHitHeightFactor);
    return true;
}

void MJRoleSprite::setPositionWithBottomY(float y) { setPosition(engine::Vec2(kRunnerX, y + kHalfRoleHeight)); }

void MJRoleSprite::jump() {
    if (m_crashed) return;
    // The count goes on past the limit until the landing resets it.
    ++m_jumpCount;
    if (m_jumpCount > kMaxJumps) return;
    m_jumping = true;
    MusicManager::getInstance()->playEffect(EFFECT_JUMP, false);
    if (m_jumpCount == 1) {
        stopActionByTag(kAnimationTag);
        glDisplayFrame(ANIM_JUMP_START, kFirstFrame);
    } else {
        glRunJumpAnim(kRiseSeconds, kJumpSpinTurns);
    }
    const engine::Vec2 top = getPosition() + engine::Vec2(0, kRiseHeight);
    RZMoveSpeedUp* rise = RZMoveSpeedUp::create(kRiseSeconds, top, RZMoveSpeedUp::MOVE_SPEED_DOWN, nullptr, nullptr,
                                                kNoStartSpeed, RZMoveSpeedUp::POS_XY);
    runMove(rise, [this] { drop(); });
}

void MJRoleSprite::drop() {
    if (m_crashed) return;
    m_jumping = true;
    const engine::Vec2 end(kRunnerX, kFallEndY);
    // The animation stays: a figure that ran off an edge keeps running in the air, a jumping one its frame.
    const float seconds = MJStageNode::getDropDuration(getPosition().distance(end));
    RZMoveSpeedUp* fall = RZMoveSpeedUp::create(seconds, end, RZMoveSpeedUp::MOVE_SPEED_UP, nullptr, nullptr,
                                                kNoStartSpeed, RZMoveSpeedUp::POS_XY);
    runMove(fall, [this] { fallOff(); });
}

void MJRoleSprite::runMove(engine::FiniteTimeAction* move, const std::function<void()>& then) {
    stopActionByTag(kMovementTag);
    engine::Action* sequence = engine::Sequence::create(move, engine::CallFunc::create(then));
    sequence->setTag(kMovementTag);
    runAction(sequence);
}

void MJRoleSprite::fallOff() {
    MusicManager::getInstance()->playEffect(EFFECT_CRASH, false);
    if (MrJumpGameLayer* layer = MrJumpGameLayer::shareMrJumpGameLayer()) {
        layer->stopGame();
        layer->gotoGameOverLayerNew(kGameOverDelay);
    }
}

void MJRoleSprite::crash() {
    // A second contact in the same pass, or a landing after it, must not restart or cancel the death drop.
    if (m_crashed) return;
    m_crashed = true;
    MusicManager::getInstance()->playEffect(EFFECT_CRASH, false);
    stopActionByTag(kMovementTag);
    if (MrJumpGameLayer* layer = MrJumpGameLayer::shareMrJumpGameLayer()) layer->stopGame();
    const auto gameOver = [] {
        if (MrJumpGameLayer* layer = MrJumpGameLayer::shareMrJumpGameLayer()) {
            layer->gotoGameOverLayerNew(kGameOverDelay);
        }
    };
    glRunDropAction(kDeathDropTime, engine::Vec2(kRunnerX, kFallEndY), gameOver, true);
}

void MJRoleSprite::stopJumpAndRun() {
    if (m_crashed) return;
    stopActionByTag(kMovementTag);
    m_jumpCount = 0;
    m_jumping = false;
    glRunRunAnim(false);
}
