// The boxing game's figure.
#include "scene/Boxing/BOBoxerSprite.h"

#include "AnimManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animate.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "scene/Boxing/BoxingGameLayer.h"

namespace {

// The figure's two sides mirror each other around the stack; m_left is what the stack's collision
// test compares with a barrier.
constexpr float kFigureHeight = 200;
constexpr int kFightStandFrame = 1;
// The figure stands this far beside the stack's centre line, right under a bottom box's barrier.
constexpr float kSideOffset = 200;
constexpr float kFigureY = 400;
constexpr float kDeadSeconds = 0.5f;
constexpr int kEffectWithoutHero = -1;

}  // namespace

bool BOBoxerSprite::init() {
    GLRoleSprite::init(ANIM_FIGHT_STAND, kFigureHeight, kFightStandFrame);
    setLeft(true);
    return true;
}

// Side, mirroring and position change together, so the picture always agrees with the side the
// collision test sees. With a window 1080 wide the figure stands at 340 or 740.
void BOBoxerSprite::setLeft(bool left) {
    m_left = left;
    setFlippedX(!left);
    const float centre = engine::Director::getInstance()->getVisibleSize().width / 2;
    setPosition(engine::Vec2(left ? centre - kSideOffset : centre + kSideOffset, kFigureY));
}

// The side changes at once, not when the animation ends, so the stack can be tested right after
// this call. When the punch is over, the callback puts the stand frame back.
void BOBoxerSprite::fight(bool left) {
    setLeft(left);
    glRunFightAnim([this] { glDisplayFrame(ANIM_FIGHT_STAND, kFightStandFrame); }, !left);

    // The effect is an extra: if it is missing, the punch started above still plays.
    engine::Animate* punch = AnimManager::getInstance()->getAnimate(ANIM_FIGHT_EFFECT, kEffectWithoutHero);
    if (!punch) {
        engine::log("BOBoxerSprite::fight: no punch effect animation");
        return;
    }
    engine::Sprite* effect = engine::Sprite::create();
    const engine::Size size = getContentSize();
    effect->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    effect->setFlippedX(!left);
    addChild(effect);
    // The effect removes itself when its frames end, so repeated punches leave no sprites behind.
    effect->runAction(engine::Sequence::create({static_cast<engine::FiniteTimeAction*>(punch), engine::RemoveSelf::create()}));
}

void BOBoxerSprite::dead() {
    // The layer is looked up when the animation ends, as it may have gone by then.
    glRunDeadAnim(kDeadSeconds, [] {
        if (BoxingGameLayer* layer = BoxingGameLayer::shareBoxingGameLayer()) layer->gameover();
    });
}
