// The jump ball figure.
#include "scene/JumpBall/JBJumpSprite.h"

#include <algorithm>
#include <cmath>

#include "MusicManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "scene/JumpBall/JBScoreNode.h"
#include "scene/JumpBall/JumpBallGameLayer.h"
#include "scene/RZMoveSpeedUp.h"

namespace {

// Flies the figure with two independent tagged actions, one steering x and one carrying y up and
// down, so a tap in mid-air changes the course without disturbing the jump. Both feed setPosition,
// which scrolls the view, ends the game when the figure drops out of sight and raises the score. A
// flight closes with jumpend, where the layer's touch-ball flag decides between standing again and
// dying. The layer is looked up at each use and may be null.
constexpr int kFirstFrame = 1;
constexpr float kHitBoxFactor = 0.8f;
constexpr float kSteerSeconds = 0.8f;
constexpr float kRiseSeconds = 0.8f;
// The fall takes this long from a window-high jump, less from lower ones.
constexpr float kFallSecondsPerWindow = 1.5f;
// The view keeps the figure this far below the window's top.
constexpr float kFollowMargin = 400;
constexpr float kUnitsPerMeter = 100;
constexpr float kDeadSeconds = 0.5f;

}  // namespace

bool JBJumpSprite::init() {
    GLRoleSprite::init(ANIM_STAND, kFigureHeight, kFirstFrame);
    m_onGround = true;
    m_started = false;
    const float windowWidth = engine::Director::getInstance()->getVisibleSize().width;
    // The figure is not started yet, so this placement neither scrolls the view nor ends the game.
    setPosition(engine::Vec2(windowWidth / 2, JumpBallGameLayer::standingY()));
    setScaleFactor(kHitBoxFactor);
    glRunStandAnim();
    return true;
}

void JBJumpSprite::setPosition(const engine::Vec2& position) {
    GLRoleSprite::setPosition(position);
    JumpBallGameLayer* layer = JumpBallGameLayer::shareJumpBallGameLayer();
    if (!layer) return;
    if (m_started && !layer->isOver()) {
        const float windowHeight = engine::Director::getInstance()->getVisibleSize().height;
        const float worldY = getWorldPosition().y;
        // The view only follows upward: in a window 1920 high the limit is 1520, so a figure at
        // 1550 moves the world by -30. Nothing scrolls back during a fall, which is how the figure
        // can leave the view.
        if (worldY > windowHeight - kFollowMargin) layer->moveGame(windowHeight - kFollowMargin - worldY);
        if (worldY + getContentSize().height * getScaleY() < 0) {
            MusicManager::getInstance()->playEffect(EFFECT_CRASH, false);
            layer->gameover();
        }
    }
    const float meters = (position.y - JumpBallGameLayer::standingY()) / kUnitsPerMeter;
    ScoreNode* score = layer->getScoreNode();
    // The score follows the greatest height and never drops in a fall. At 250 units above
    // standing, meters is 2.5; a score of 1 gains int(1.5) = 1 and becomes 2. The score node is
    // still null while the layer is building the figure.
    if (score && static_cast<float>(score->getCurrentScore()) < meters) {
        score->addScore(static_cast<int>(meters - static_cast<float>(score->getCurrentScore())));
    }
}

void JBJumpSprite::changeJumpStatus(bool flip) { setFlippedX(flip); }

void JBJumpSprite::moveX(float x) {
    const float windowWidth = engine::Director::getInstance()->getVisibleSize().width;
    const float width = getContentSize().width * getScaleX();
    // Keeps one scaled width free at both edges. The inner max keeps the upper bound from falling
    // below the lower one in a very narrow window, which std::clamp does not allow.
    const float target = std::clamp(x, width, std::max(width, windowWidth - width));
    changeJumpStatus(target < getPositionX());
    stopActionByTag(kSteerTag);
    engine::Action* steer = RZMoveSpeedUp::create(kSteerSeconds, engine::Vec2(target, 0), RZMoveSpeedUp::MOVE_SPEED_DOWN,
                                                  nullptr, nullptr, -1, RZMoveSpeedUp::POS_X);
    steer->setTag(kSteerTag);
    runAction(steer);
}

void JBJumpSprite::jump(JumpType type) {
    JumpBallGameLayer* layer = JumpBallGameLayer::shareJumpBallGameLayer();
    if (type == JUMP_OFF_CLOUD && layer) layer->enableTouch();
    stopActionByTag(kAnimationTag);
    glDisplayFrame(ANIM_JUMP_START, kFirstFrame);
    m_started = true;
    m_onGround = false;

    const engine::Vec2 ground(getPositionX(), JumpBallGameLayer::standingY());
    // From a cloud the 600 units count from the current height, not from the ground. The top is
    // never below standing height, so the fall height cannot be negative.
    const float topY = std::max(getPositionY() + kJumpHeight, ground.y);
    const float windowHeight = engine::Director::getInstance()->getVisibleSize().height;
    engine::FiniteTimeAction* up = RZMoveSpeedUp::create(kRiseSeconds, engine::Vec2(0, topY), RZMoveSpeedUp::MOVE_SPEED_DOWN,
                                                         nullptr, nullptr, -1, RZMoveSpeedUp::POS_Y);
    // A jump that tops out on the ground level has no fall to time.
    const float fallHeight = topY - ground.y;
    // Fall time grows with the square root of the height, as under constant acceleration: 600
    // units in a window 2400 high give 1.5 / sqrt(4) = 0.75 s.
    const float fallSeconds = fallHeight > 0 ? kFallSecondsPerWindow / std::sqrt(windowHeight / fallHeight) : 0.0f;
    engine::FiniteTimeAction* down = RZMoveSpeedUp::create(fallSeconds, ground, RZMoveSpeedUp::MOVE_SPEED_UP, nullptr,
                                                           nullptr, -1, RZMoveSpeedUp::POS_Y);
    // A bounce replaces the flight still in progress; otherwise two moves would compete for y and
    // the old one would still call jumpend.
    stopActionByTag(kMovementTag);
    engine::Action* flight = engine::Sequence::create(up, engine::CallFunc::create([this] {
                                                          stopActionByTag(kAnimationTag);
                                                          glDisplayFrame(ANIM_JUMP_END, kFirstFrame);
                                                      }),
                                                      down, engine::CallFunc::create([this] { jumpend(); }));
    flight->setTag(kMovementTag);
    runAction(flight);
}

void JBJumpSprite::jumpend() {
    m_onGround = true;
    stopActionByTag(kSteerTag);
    JumpBallGameLayer* layer = JumpBallGameLayer::shareJumpBallGameLayer();
    // A figure brought back to life by a resume after the end lands without consequence.
    if (!layer || layer->isOver()) return;
    if (layer->getTouchBall()) {
        MusicManager::getInstance()->playEffect(EFFECT_DIE, false);
        // The figure already counts as on the ground, so a tap during the death frames would
        // otherwise start a new jump.
        layer->disableTouch();
        glRunDeadAnim(kDeadSeconds, [] {
            if (JumpBallGameLayer* live = JumpBallGameLayer::shareJumpBallGameLayer()) live->gameover();
        });
    } else {
        glRunStandAnim();
        layer->enableTouch();
    }
}
