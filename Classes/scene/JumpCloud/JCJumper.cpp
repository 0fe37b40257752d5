// The figure of the jump cloud game.
#include "scene/JumpCloud/JCJumper.h"

#include <cmath>

#include "MusicManager.h"
#include "Notifications.h"
#include "engine/ActionCatmullRom.h"
#include "engine/ActionInstant.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "scene/JumpCloud/JCCloud.h"
#include "scene/JumpCloud/JCPowerNode.h"
#include "scene/JumpCloud/JCSky.h"
#include "scene/JumpCloud/JumpCloudGameLayer.h"
#include "scene/RZMoveSpeedUp.h"
#include "scene/ScoreNode.h"

namespace {

// Moves the figure along its jump arc and decides each frame whether it has landed, left the
// window or is riding a cloud. jump() locks the input and starts the arc; update() then compares
// the last height with the present one to catch a landing. Coming down on the same cloud or the
// ground unlocks the input at once, while reaching the next cloud leaves that to the sky when its
// scroll ends. Leaving the window stops the updates and leads to the end of the game.
constexpr int kFirstFrame = 1;
// The arc's points after its start; they cover three reaches in the jump's three seconds, so the figure is
// back at its height after one second, one reach away.
constexpr int kPathSteps = 99;
constexpr float kPathReaches = 3;
constexpr float kSplineTension = 0;
constexpr float kDeadSeconds = 0.5f;
constexpr float kNoStartSpeed = -1;

engine::Size windowSize() { return engine::Director::getInstance()->getVisibleSize(); }

JumpCloudGameLayer* liveLayer() { return JumpCloudGameLayer::shareJumpCloudGameLayer(); }

JCSky* liveSky() {
    JumpCloudGameLayer* layer = liveLayer();
    return layer ? layer->getSky() : nullptr;
}

void gameover() {
    if (JumpCloudGameLayer* layer = liveLayer()) layer->gameover();
}

}  // namespace

bool JCJumper::init() {
    GLRoleSprite::init(ANIM_STAND, kFigureHeight, kFirstFrame);
    setPosition(engine::Vec2(windowSize().width / 2, JCSky::groundY() + kStandAbove));
    glRunStandAnim();
    // Gives the first update() a real height to compare with.
    m_lastPosition = getPosition();
    m_jumping = false;
    return true;
}

void JCJumper::startGame() { scheduleUpdate(); }

void JCJumper::enableOperator() {
    JumpCloudGameLayer* layer = liveLayer();
    if (JCPowerNode* power = layer ? layer->getPowerNode() : nullptr) power->setCanTouch(true);
}

void JCJumper::disableOperator() {
    JumpCloudGameLayer* layer = liveLayer();
    if (JCPowerNode* power = layer ? layer->getPowerNode() : nullptr) power->setCanTouch(false);
}

void JCJumper::jump(float, bool right) {
    JCSky* sky = liveSky();
    JCCloud* cloud = sky ? sky->getCurCloud() : nullptr;
    float reach = right ? kJumpReach : -kJumpReach;
    // The cloud's signed velocity carries over into the jump: at -200, a jump to the right reaches
    // 350 - 200 = 150 and one to the left 550. The sky draws speeds below 300, so the reach cannot
    // shrink to zero, which would break the division for the arc below.
    if (cloud) reach += cloud->getVelocity();
    reach = std::fabs(reach);

    // Only a jump from the ground is kept inside the window.
    if (!cloud) {
        const float halfWidth = getFactSize(true).width / 2;
        const float x = getPositionX();
        // With a window of 800 and a half width of 30, a figure at 400 has 370 left on the right
        // and may jump 350; at 750 it has 20 left and is refused. The refusal returns before the
        // input is locked, so the player can try the other side.
        const bool outside = right ? windowSize().width - halfWidth - x <= reach : x - halfWidth <= reach;
        if (outside) {
            MusicManager::getInstance()->playEffect(EFFECT_TOUCH_FAIL, false);
            return;
        }
    }

    disableOperator();
    setFlippedX(!right);
    glRunJumpAnimForever();
    m_jumping = true;
    MusicManager::getInstance()->playEffect(EFFECT_JUMP, false);
    engine::log("pointnumber:%d", kPathSteps + 1);

    const float side = right ? 1.0f : -1.0f;
    const float topOffset = side * reach / 2;
    // Chosen so that the parabola passes through the start: with a reach of 350 the top lies 175
    // to the side at height 450, and the height is 0 again at 350. Beyond that the arc goes on
    // downward, so a missed landing turns into a fall.
    const float a = -kJumpPeak / (topOffset * topOffset);
    // The path starts where the figure is: point i is reached at i / 99 of the time.
    engine::PointArray* points = engine::PointArray::create(kPathSteps + 1);
    points->addControlPoint(engine::Vec2::ZERO);
    for (int i = 1; i <= kPathSteps; ++i) {
        const float px = side * static_cast<float>(i) * (kPathReaches * reach / kPathSteps);
        points->addControlPoint(engine::Vec2(px, a * (px - topOffset) * (px - topOffset) + kJumpPeak));
    }
    stopActionByTag(kMovementTag);
    // The callback is reached only when the whole arc runs out; a landing or an exit from the
    // window stops all actions first and drops it.
    engine::Action* path =
        engine::Sequence::create(engine::CardinalSplineBy::create(kJumpSeconds, points, kSplineTension),
                                 engine::CallFunc::create([this] { jumpOver(); }));
    path->setTag(kMovementTag);
    runAction(path);
}

void JCJumper::jumpStop() {
    // Must come before the standing animation, which it would otherwise stop as well.
    stopAllActions();
    setRotation(0);
    glRunStandAnim();
    m_jumping = false;
}

bool JCJumper::tryLanding(bool nextCloud, const engine::Vec2& position) {
    JCSky* sky = liveSky();
    if (!sky) return false;
    JCCloud* cloud = nextCloud ? sky->getNextCloud() : sky->getCurCloud();
    // No next cloud means nothing to land on, whereas no current cloud means the ground.
    if (nextCloud && !cloud) return false;
    const engine::Vec2 cloudPosition =
        cloud ? cloud->getParent()->convertToWorldSpace(cloud->getPosition()) : engine::Vec2::ZERO;
    const float landing = (cloud ? cloudPosition.y : JCSky::groundY()) + kStandAbove;
    // Tests for a crossing rather than an exact height, so a fast fall cannot skip past: with the
    // landing at 288, moving from 295 to 280 counts. The strict first comparison keeps a figure
    // that has just taken off from 288 from landing again at once.
    const bool cameDown = m_lastPosition.y > landing && landing >= position.y;
    if (!cameDown || (cloud && !cloud->isUptome(position.x))) return false;

    jumpStop();
    setPositionY(landing);
    // Kept so that update() can hold the figure's place on the moving cloud: with the cloud at 300
    // and the figure at 320 the offset is -20, and when the cloud reaches 310 the figure is put at
    // 330.
    if (cloud) m_vecCloud = cloudPosition - getPosition();
    if (!nextCloud) {
        enableOperator();
        return true;
    }
    engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
    // Has to follow jumpStop(), whose stopAllActions() would also cancel the scrolling move that
    // the sky starts on the figure.
    sky->gotoNextCloud(1);
    JumpCloudGameLayer* layer = liveLayer();
    if (ScoreNode* score = layer ? layer->getScoreNode() : nullptr) score->addScore(1);
    return true;
}

void JCJumper::update(float) {
    const engine::Vec2 position = getPosition();
    if (m_jumping) {
        // A landing ends the jump; only a figure still in the air can leave the window.
        if (!tryLanding(false, position) && !tryLanding(true, position)) {
            const engine::Rect box = getWorldBoundBox();
            const engine::Size win = windowSize();
            // Crossing a side edge with any part of the box is enough, but above or below the
            // figure must be wholly out of view. Updates stop first in both cases, so the exit is
            // handled once.
            if (box.getMinX() < 0 || box.getMaxX() > win.width) {
                unscheduleUpdate();
                drop();
            } else if (box.getMaxY() < 0 || box.getMinY() > win.height) {
                unscheduleUpdate();
                hitWall();
            }
        }
    } else {
        JCSky* sky = liveSky();
        if (JCCloud* cloud = sky ? sky->getCurCloud() : nullptr) {
            // Only x follows the cloud; the downward scroll reaches the figure through its own
            // move, started by the sky.
            setPositionX(cloud->getParent()->convertToWorldSpace(cloud->getPosition()).x - m_vecCloud.x);
        }
    }
    // Taken after the landing snap or the ride, so the next frame compares with the corrected
    // position.
    m_lastPosition = getPosition();
}

void JCJumper::jumpOver() {
    MusicManager::getInstance()->playEffect(EFFECT_CRASH, false);
    gameover();
}

void JCJumper::hitWall() {
    stopAllActions();
    MusicManager::getInstance()->playEffect(EFFECT_CRASH2, false);
    gameover();
}

void JCJumper::drop() {
    MusicManager::getInstance()->playEffect(EFFECT_HIT, false);
    jumpStop();
    // jumpStop() has just started the standing animation, which must not run along with the death
    // animation.
    stopAllActions();
    glRunDeadAnim(kDeadSeconds, nullptr);
    const engine::Size win = windowSize();
    setFlippedX(getPositionX() < win.width / 2);
    const engine::Vec2 target(getPositionX(), -getFactSize(true).height / 2);
    const float distance = getPosition().distance(target);
    // A fall over the whole window height takes a second.
    const float seconds = distance > 0 ? 1 / std::sqrt(win.height / distance) : 0;
    RZMoveSpeedUp* fall = RZMoveSpeedUp::create(seconds, target, RZMoveSpeedUp::MOVE_SPEED_UP, nullptr, nullptr,
                                                kNoStartSpeed, RZMoveSpeedUp::POS_XY);
    runAction(engine::Sequence::create(fall, engine::CallFunc::create([] { gameover(); })));
}
