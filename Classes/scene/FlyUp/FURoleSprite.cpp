// The fly up figure.
#include "scene/FlyUp/FURoleSprite.h"

#include "MusicManager.h"
#include "scene/FlyUp/FlyUpGameLayer.h"
#include "scene/RZMoveSpeedUp.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"

namespace {

constexpr int kFirstFrame = 1;
constexpr float kHitBoxFactorX = 0.6f;
constexpr float kHitBoxFactorY = 0.8f;
// A hop rises a fifth of the window's height in 0.4 s, slowing to rest.
constexpr float kHopSeconds = 0.4f;
constexpr float kHopHeightFraction = 1.0f / 5;
// The time of a drop over the whole window height.
constexpr float kDropTime = 1.0f;
constexpr float kDeadAnimSeconds = 0.5f;
constexpr float kGameOverDelay = 0.3f;
constexpr float kOffScreenGameOverDelay = 0;

// Both the place where the figure begins and the target of each fall.
engine::Vec2 startPoint() {
    return {engine::Director::getInstance()->getVisibleSize().width / 2, FURoleSprite::kStartY};
}

}  // namespace

bool FURoleSprite::init() {
    GLRoleSprite::init(ANIM_STAND, kFigureHeight, kFirstFrame);
    // Has to be false before the placing below, so that setPosition() only moves the figure and
    // leaves the game layer alone.
    m_started = false;
    setPosition(startPoint());
    setScaleFactorY(kHitBoxFactorY);
    setScaleFactorX(kHitBoxFactorX);
    return true;
}

// Once started, each move made through this method also adjusts the layer and checks whether the
// figure has left the screen at the bottom.
void FURoleSprite::setPosition(const engine::Vec2& position) {
    GLRoleSprite::setPosition(position);
    if (!m_started) return;
    FlyUpGameLayer* layer = FlyUpGameLayer::shareFlyUpGameLayer();
    if (!layer) return;
    // Comes before the world position is read, so the check below sees the figure where it stands
    // after the adjustment. With a height of 150 the figure counts as gone once its centre is
    // below -75.
    layer->adjustGameBasePos();
    if (!m_leftScreen && getWorldPosition().y + kFigureHeight / 2 < 0) {
        m_leftScreen = true;
        MusicManager::getInstance()->playEffect(EFFECT_CRASH, false);
        layer->stopGame();
        layer->gotoGameOverLayerNew(kOffScreenGameOverDelay);
    }
}

void FURoleSprite::start() { m_started = true; }

void FURoleSprite::jump() {
    MusicManager::getInstance()->playEffect(EFFECT_JUMP, false);
    // The running hop ends in a call of drop(). Left alive, it would start a fall in the middle of
    // the new hop.
    stopActionByTag(kMovementTag);
    glDisplayFrame(ANIM_JUMP_START, kFirstFrame);
    const float rise = engine::Director::getInstance()->getVisibleSize().height * kHopHeightFraction;
    // The target is counted from the current position, so a tap in mid-air adds a full hop to the
    // height already reached.
    RZMoveSpeedUp* hop = RZMoveSpeedUp::create(kHopSeconds, getPosition() + engine::Vec2(0, rise),
                                               RZMoveSpeedUp::MOVE_SPEED_DOWN, nullptr, nullptr, -1,
                                               RZMoveSpeedUp::POS_XY);
    engine::Action* action = engine::Sequence::create(hop, engine::CallFunc::create([this] { drop(); }));
    action->setTag(kMovementTag);
    runAction(action);
}

// Falls toward the start point. Getting there ends the game: the layer stops, the dead animation
// plays, and only after it does the game-over screen follow.
void FURoleSprite::drop() {
    glDisplayFrame(ANIM_JUMP_END, kFirstFrame);
    glRunDropAction(kDropTime, startPoint(), [this] {
        FlyUpGameLayer* layer = FlyUpGameLayer::shareFlyUpGameLayer();
        // The game may have ended on the way down, and then the landing must not end it a second
        // time.
        if (!layer || layer->isStopped()) return;
        layer->stopGame();
        MusicManager::getInstance()->playEffect(EFFECT_DIE, false);
        glRunDeadAnim(kDeadAnimSeconds, [] {
            // The layer is looked up again, because it may be gone by the time the animation is
            // over.
            if (FlyUpGameLayer* live = FlyUpGameLayer::shareFlyUpGameLayer()) live->gotoGameOverLayerNew(kGameOverDelay);
        });
    }, false);
}

void FURoleSprite::crash() {
    FlyUpGameLayer* layer = FlyUpGameLayer::shareFlyUpGameLayer();
    // Only the first contact counts: once the layer is stopped, further hits play no sound and
    // start no new fall.
    if (!layer || layer->isStopped()) return;
    MusicManager::getInstance()->playEffect(EFFECT_HIT, false);
    layer->stopGame();
    // Here the game is stopped before the fall, so the landing callback only has to open the
    // game-over screen, with no dead animation in between.
    glRunDropAction(kDropTime, startPoint(), [] {
        if (FlyUpGameLayer* live = FlyUpGameLayer::shareFlyUpGameLayer()) live->gotoGameOverLayerNew(kGameOverDelay);
    }, true);
}
