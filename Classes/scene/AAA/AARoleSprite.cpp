// The coloured figure of the spin colour game.
#include "scene/AAA/AARoleSprite.h"

#include <string>

#include "AnimManager.h"
#include "MusicManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animate.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "scene/AAA/AAAGameLayer.h"
#include "scene/AAA/AACircleNode.h"
#include "scene/RZMoveSpeedUp.h"

namespace {

// Each turn deals three figures of each of the three colours.
const std::vector<int> kColourBag = {1, 1, 1, 2, 2, 2, 3, 3, 3};
constexpr float kFigureHeight = 150;
// Hanging under the ceiling line: H - 200 - 75 + 35.
constexpr float kCeilingFromTop = 200;
constexpr float kHalfFigure = 75;
constexpr float kHangOverlap = 35;
constexpr float kHitBoxFactor = 0.65f;
constexpr float kDropSeconds = 0.5f;
constexpr float kGameOverDelay = 0.3f;

std::string picture(const char* prefix, int roleId) { return prefix + std::to_string(roleId) + ".png"; }

}  // namespace

// Shared by all figures and kept between turns. Shuffling only reorders it, so each turn still
// holds three of each colour.
std::vector<int> AARoleSprite::s_vRoleIds;
// Place of the last colour dealt. It is -1 before the first deal, because the constructor counts
// up before it reads.
int AARoleSprite::s_curIndex = -1;

// The colour is drawn during construction because init() already needs m_roleId to choose the
// picture. Each construction uses up one place in the bag.
AARoleSprite::AARoleSprite() {
    ++s_curIndex;
    // A figure made before any shuffle, or a tenth one in a turn, would read past the bag.
    if (s_vRoleIds.empty()) {
        engine::log("AARoleSprite: the colour bag is empty; filling it unshuffled");
        s_vRoleIds = kColourBag;
    }
    // Nine figures take places 0 to 8. A tenth would get 9, which equals the size, so it goes back
    // to 0 and repeats the first colour of the same order.
    if (s_curIndex < 0 || s_curIndex >= static_cast<int>(s_vRoleIds.size())) {
        engine::log("AARoleSprite: colour index %d outside the bag; starting it again", s_curIndex);
        s_curIndex = 0;
    }
    m_roleId = s_vRoleIds[static_cast<std::size_t>(s_curIndex)];
}

AARoleSprite* AARoleSprite::create() { return engine::createRef<AARoleSprite>(); }

// Call this before the first figure of a turn is created: going back to -1 makes the next
// construction read place 0.
void AARoleSprite::shuffleRoleIds() {
    s_curIndex = -1;
    if (s_vRoleIds.empty()) s_vRoleIds = kColourBag;
    engine::random::shuffle(s_vRoleIds.begin(), s_vRoleIds.end());
}

bool AARoleSprite::init() {
    if (!engine::Sprite::init()) return false;
    setTexture(picture("aa_hang_", m_roleId));
    const float height = getContentSize().height;
    // A 300-tall picture gets scale 0.5. The texture must be set first, as its height is measured
    // here, and a height of 0 leaves the scale alone instead of dividing by it.
    if (height > 0) setScale(kFigureHeight / height);
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    setPosition(engine::Vec2(win.width / 2, win.height - kCeilingFromTop - kHalfFigure + kHangOverlap));
    setScaleFactor(kHitBoxFactor);
    return true;
}

void AARoleSprite::dropToTarget() {
    MusicManager::getInstance()->playEffect(EFFECT_JUMP, false);
    setTexture(picture("aa_drop_", m_roleId));
    auto* fall = RZMoveSpeedUp::create(kDropSeconds, AAAGameLayer::landingPoint(), RZMoveSpeedUp::MOVE_SPEED_UP,
                                       nullptr, nullptr, -1, RZMoveSpeedUp::POS_XY);
    // The landing is handled only once the fall has finished. The callback uses the figure itself,
    // which is also the node running the sequence.
    auto* drop = engine::Sequence::create(fall, engine::CallFunc::create([this] { dropEnd(); }));
    drop->setTag(kMovementTag);
    runAction(drop);
}

// Hands the figure to the wheel, which judges it. With no live layer the landing has no effect.
void AARoleSprite::dropEnd() {
    if (AAAGameLayer* layer = AAAGameLayer::shareAAAGameLayer()) layer->getCircleNode()->addRoleToSelf(this);
}

void AARoleSprite::runStand() { setTexture(picture("aa_stand_", m_roleId)); }

// Stops the game first, then plays the death frames for this colour. The angle is read before the
// animation starts and written back at the end, so the figure keeps its tilt.
void AARoleSprite::runDead(bool withGameOver) {
    AAAGameLayer* layer = AAAGameLayer::shareAAAGameLayer();
    if (layer) layer->stopGame();
    const float rotation = getRotation();
    stopActionByTag(kAnimationTag);
    engine::Animate* animate = AnimManager::getInstance()->getAnimate(ANIM_COLOR_DEAD, m_roleId);
    engine::FiniteTimeAction* dying = animate;
    if (withGameOver) {
        // The layer is looked up when the callback runs, not captured, because it may be gone by
        // the time the animation ends.
        auto* over = engine::CallFunc::create([] {
            if (AAAGameLayer* live = AAAGameLayer::shareAAAGameLayer()) live->gameover(kGameOverDelay);
        });
        // Without death frames the callback runs alone, so the game still ends. The cast gives
        // both arms of the conditional one common type.
        dying = animate ? static_cast<engine::FiniteTimeAction*>(engine::Sequence::create(animate, over)) : over;
    }
    if (dying) {
        dying->setTag(kAnimationTag);
        runAction(dying);
    } else {
        engine::log("AARoleSprite::runDead: no death frames for colour %d", m_roleId);
    }
    setRotation(rotation);
}
