// The figure of the gap-jump game.
#include "scene/JumpingFool/JFJumper.h"

#include <cmath>

#include "MusicManager.h"
#include "Notifications.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "scene/GuideNode.h"
#include "scene/JumpingFool/JFContactBody.h"
#include "scene/JumpingFool/JumpingFoolGameLayer.h"
#include "scene/RZMoveSpeedUp.h"

namespace {

constexpr float kFigureHeight = 140;
constexpr int kFirstFrame = 1;
constexpr float kGroundShareX = 0.15f;
constexpr float kGroundShareY = 0.35f;
// Half the figure's height: its centre stands this far above the ground line.
constexpr float kCentreAboveGround = 70;
// Half and 0.85 of a nominal 100 x 100 figure.
constexpr float kBodyWidth = 50;
constexpr float kBodyHeight = 85;
// The play area less this, split into four and a half lifts.
constexpr double kLiftHeadroom = 200;
constexpr double kLiftsPerPlayArea = 4.5;
// A lift takes 0.53 of the time the world needs to scroll one window width, shortened by 3.5, in a
// window 1080 units wide; wider windows lift faster.
constexpr float kScrollShareOfWidth = 0.4f;
constexpr float kLiftShareOfScroll = 0.53f;
constexpr float kReferenceWidth = 1080;
constexpr float kLiftShortening = 3.5f;
constexpr float kNoStartSpeed = -1;
// The crash fall ends this far left of the ground point.
constexpr float kCrashSlide = 50;
constexpr int kNoTurns = 0;

engine::Size windowSize() { return engine::Director::getInstance()->getVisibleSize(); }

}  // namespace

engine::Vec2 JFJumper::groundPoint() {
    const engine::Size win = windowSize();
    return engine::Vec2(kGroundShareX * win.width, kGroundShareY * win.height + kCentreAboveGround);
}

float JFJumper::liftHeight() {
    const auto h = static_cast<double>(windowSize().height);
    return static_cast<float>((h - kGroundShareY * h - kLiftHeadroom) / kLiftsPerPlayArea);
}

float JFJumper::liftSeconds() {
    const float w = windowSize().width;
    return (w / (kScrollShareOfWidth * w)) * kLiftShareOfScroll / (w / kReferenceWidth) / kLiftShortening;
}

bool JFJumper::init() {
    GLRoleSprite::init(ANIM_RUN, kFigureHeight, kFirstFrame);
    m_jumpCount = 0;
    m_dropped = false;
    setTag(kJumperTag);
    setPosition(groundPoint());
    glRunRunAnim(false);
    jfAttachContactBox(this, engine::Size(kBodyWidth, kBodyHeight));
    return true;
}

void JFJumper::jump() {
    if (m_dropped) return;
    ++m_jumpCount;
    if (m_jumpCount > kMaxLifts) return;
    MusicManager::getInstance()->playEffect(EFFECT_JUMP, false);

    const float seconds = liftSeconds();
    if (m_jumpCount == 1) {
        stopActionByTag(kAnimationTag);
        glDisplayFrame(ANIM_JUMP_START, kFirstFrame);
    } else {
        glRunJumpAnim(seconds, kNoTurns);
    }

    const float rise = liftHeight();
    const engine::Vec2 top = getPosition() + engine::Vec2(0, rise);
    const engine::Vec2 ground = groundPoint();
    RZMoveSpeedUp* up = RZMoveSpeedUp::create(seconds, top, RZMoveSpeedUp::MOVE_SPEED_DOWN, nullptr, nullptr,
                                              kNoStartSpeed, RZMoveSpeedUp::POS_XY);
    // The fall's acceleration equals the rise's deceleration.
    const float fallSeconds = seconds / std::sqrt(rise / top.distance(ground));
    RZMoveSpeedUp* down = RZMoveSpeedUp::create(fallSeconds, ground, RZMoveSpeedUp::MOVE_SPEED_UP, nullptr,
                                                nullptr, kNoStartSpeed, RZMoveSpeedUp::POS_XY);
    stopActionByTag(kMovementTag);
    engine::Action* lift = engine::Sequence::create(up, down, engine::CallFunc::create([this] { land(); }));
    lift->setTag(kMovementTag);
    runAction(lift);
}

void JFJumper::land() {
    glRunRunAnim(false);
    m_jumpCount = 0;
    if (GuideNode::s_showing) engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
    JumpingFoolGameLayer* layer = JumpingFoolGameLayer::shareJumpingFoolGameLayer();
    if (layer && layer->shouldGenerateNextOne()) layer->generateStick();
}

void JFJumper::drop() {
    stopAllActions();
    const engine::Vec2 target = groundPoint() + engine::Vec2(-kCrashSlide, 0);
    m_dropped = true;
    // sqrt(d / H): a fall over the whole window height takes a second.
    const float seconds = 1 / std::sqrt(windowSize().height / getPosition().distance(target));
    glRunDeadAnim(seconds, nullptr);
    RZMoveSpeedUp* fall = RZMoveSpeedUp::create(seconds, target, RZMoveSpeedUp::MOVE_SPEED_UP, nullptr, nullptr,
                                                kNoStartSpeed, RZMoveSpeedUp::POS_XY);
    runAction(engine::Sequence::create(fall, engine::CallFunc::create([] {
        if (JumpingFoolGameLayer* layer = JumpingFoolGameLayer::shareJumpingFoolGameLayer()) layer->gameover();
    })));
}
