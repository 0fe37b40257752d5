// The fight game's player figure.
#include "scene/Kungfu/KFPlayerSprite.h"

#include "AnimManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animate.h"
#include "engine/Sprite.h"
#include "scene/Kungfu/KFDirection.h"

namespace {

constexpr float kFigureHeight = 120;
constexpr int kFirstFrame = 1;
constexpr int kEffectZOrder = 1;
// The effect animations are not tied to a hero.
constexpr int kNoHero = -1;

}  // namespace

bool KFPlayerSprite::init() {
    // Sets up the standing figure; KFRoleSprite::init then adds only the in-play status. Both must
    // run before the stand animation starts.
    GLRoleSprite::init(ANIM_STAND, kFigureHeight, kFirstFrame);
    KFRoleSprite::init();
    glRunAnimation(ANIM_STAND);
    return true;
}

// Plays the punch, returns to the stand when it finishes, and adds a separate effect sprite. It
// leaves the status alone, so hitEnemyWithDirection can call it again before the last punch has
// ended.
void KFPlayerSprite::shootEnegy(int direction) {
    const Done backToStand = [this] { glStayFight(false); };
    AnimType effectKind = ANIM_FIGHT_EFFECT_DOWN;
    switch (direction) {
        case KF_DIRECTION_LEFT:
            // Left and right share one animation and one effect; this flag and the effect's
            // horizontal flip tell them apart.
            glRunFightAnim(backToStand, true);
            effectKind = ANIM_FIGHT_EFFECT;
            break;
        case KF_DIRECTION_RIGHT:
            glRunFightAnim(backToStand, false);
            effectKind = ANIM_FIGHT_EFFECT;
            break;
        case KF_DIRECTION_TOP:
            glRunFightUpAnim(backToStand);
            effectKind = ANIM_FIGHT_EFFECT_UP;
            break;
        default:
            glRunFightDownAnim(backToStand);
            effectKind = ANIM_FIGHT_EFFECT_DOWN;
            break;
    }

    engine::Node* parent = getParent();
    if (!parent) return;
    engine::Sprite* effect = engine::Sprite::create();
    // A sibling of the figure, so it stays where the punch was thrown if the figure is knocked
    // away. In the layer's content node, z 1 puts it below the player at 2.
    parent->addChild(effect, kEffectZOrder);
    effect->setPosition(getPosition());
    effect->setScale(getScale());
    effect->setFlippedX(direction == KF_DIRECTION_LEFT);
    // Without the effect's frames the effect has nothing to show and goes at once.
    engine::Animate* frames = AnimManager::getInstance()->getAnimate(effectKind, kNoHero);
    if (frames) {
        // RemoveSelf takes the effect out after its last frame, so repeated punches do not pile up
        // sprites.
        effect->runAction(engine::Sequence::create(frames, engine::RemoveSelf::create()));
    } else {
        effect->runAction(engine::RemoveSelf::create());
    }
}
