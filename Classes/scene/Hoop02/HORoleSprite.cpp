// The figure of the hoops 2 game.
#include "scene/Hoop02/HORoleSprite.h"

#include "MusicManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "scene/Hoop02/HOPowerNode.h"
#include "scene/Hoop02/HORopeCircleGroup.h"
#include "scene/Hoop02/Hoop2GameLayer.h"
#include "scene/RZMoveSpeedUp.h"

namespace {

// Moves the figure between running on the spot, a jump scaled by power and two endings. A jump is
// one tagged action sequence: up, back down, then land(), which reopens the touch input, starts
// the world if it is not yet running and asks the hoop group for the next hoop. Both endings stop
// the layer before their animation starts and reach the game over screen through that animation's
// callback.
constexpr float kFigureHeight = 120;
constexpr int kRunFrame = 1;
constexpr float kHitBoxAcross = 0.65f;
constexpr float kHitBoxUp = 0.8f;
constexpr float kStandingXPerWidth = 0.15f;
constexpr double kGroundPerHeight = 0.35;
constexpr double kStandingAboveGround = 60;
// The highest jump stops this far below the window's top (less the ground's share).
constexpr double kJumpBelowTop = 120;
constexpr float kDropTime = 1.0f;
constexpr float kDeadSeconds = 0.5f;
constexpr float kGameOverDelay = 0.3f;

// On a 1080 x 1920 window this is (162, 732): 0.15 x 1080 across, and 0.35 x 1920 = 672 of ground
// plus 60.
engine::Vec2 standingPoint() {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    return {kStandingXPerWidth * win.width,
            static_cast<float>(kGroundPerHeight * win.height + kStandingAboveGround)};
}

// The layer is looked up when the callback runs, so nothing happens if it has gone by then.
void gameOverSoon() {
    if (Hoop2GameLayer* layer = Hoop2GameLayer::shareHoop2GameLayer()) layer->gotoGameOverLayerNew(kGameOverDelay);
}

}  // namespace

bool HORoleSprite::init() {
    GLRoleSprite::init(ANIM_RUN, kFigureHeight, kRunFrame);
    setScaleFactorX(kHitBoxAcross);
    setScaleFactorY(kHitBoxUp);
    glRunRunAnim(false);
    setPosition(standingPoint());
    m_jumping = false;
    return true;
}

void HORoleSprite::jump(float power) {
    m_jumping = true;
    MusicManager::getInstance()->playEffect(EFFECT_JUMP, false);
    Hoop2GameLayer* layer = Hoop2GameLayer::shareHoop2GameLayer();
    if (layer) layer->getRopeCircleGroup()->changeJumpStatus(true);
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    const auto height = static_cast<float>((win.height - kGroundPerHeight * win.height - kJumpBelowTop) * power);
    // Power scales height and time alike: on 1080 x 1920 a power of 1 rises 1128 in 1.2 s, a power
    // of 0.5 rises 564 in 0.6 s. At power 1 this equals riseSeconds() in Hoop2GameLayer.cpp, the
    // unit of the time bar, so the two formulas must change together.
    const float riseSeconds = 1296 / win.width * power;
    glRunJumpAnimForever();
    const engine::Vec2 stand = standingPoint();
    stopActionByTag(kJumpTag);
    engine::Action* move = engine::Sequence::create({
        RZMoveSpeedUp::create(riseSeconds, stand + engine::Vec2(0, height), RZMoveSpeedUp::MOVE_SPEED_DOWN, nullptr,
                              nullptr, -1, RZMoveSpeedUp::POS_XY),
        RZMoveSpeedUp::create(riseSeconds, stand, RZMoveSpeedUp::MOVE_SPEED_UP, nullptr, nullptr, -1,
                              RZMoveSpeedUp::POS_XY),
        engine::CallFunc::create([this] { land(); }),
    });
    move->setTag(kJumpTag);
    runAction(move);
}

void HORoleSprite::land() {
    m_jumping = false;
    Hoop2GameLayer* layer = Hoop2GameLayer::shareHoop2GameLayer();
    if (!layer) return;
    HORopeCircleGroup* group = layer->getRopeCircleGroup();
    group->changeJumpStatus(false);
    layer->getPowerNode()->setCanTouch(true);
    glRunRunAnim(false);
    // No hoop moves and no time runs until the first jump has landed.
    if (!layer->getRunning()) layer->startGame();
    if (group->shouldGenerateNextOne()) group->generateNewCircles();
}

void HORoleSprite::drop() {
    if (Hoop2GameLayer* layer = Hoop2GameLayer::shareHoop2GameLayer()) layer->stopGame();
    glRunDropAction(kDropTime, standingPoint(), [] { gameOverSoon(); }, true);
}

void HORoleSprite::dead() {
    if (Hoop2GameLayer* layer = Hoop2GameLayer::shareHoop2GameLayer()) layer->stopGame();
    glRunDeadAnim(kDeadSeconds, [] { gameOverSoon(); });
}
