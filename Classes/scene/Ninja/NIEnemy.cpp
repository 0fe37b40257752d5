// An enemy of the Ninja game.
#include "scene/Ninja/NIEnemy.h"

#include "AnimManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animate.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace {

// Sets up an enemy's sprite and moves it with actions, keeping the run animation and the leftward
// walk under separate tags so that one can be replaced without touching the other. NIStick gives
// the enemy a rank and a place and then calls refresh(), which restarts the animation and the
// per-frame watch; update() begins the walk when the enemy nears the window. Meeting the player's
// figure leads to crash(), being passed by it to shark().
constexpr float kEnemyHeight = 100;
constexpr float kHitBoxFactor = 0.8f;
constexpr float kWalkSpeed = 25;
constexpr float kFastWalkSpeed = 500;
// The player's look, never drawn as an enemy; the looks above it use the colour one lower.
constexpr int kPlayerLook = 3;
// Kicked away: the distance the platforms travel while the enemy flies, as a part of the window width.
constexpr float kSlotWidthFactor = 0.375f;
constexpr float kFlightWidthFactor = 0.9f;
constexpr float kFlightTimeFactor = 1.5f;
constexpr float kBaseScrollSpeed = 600;
constexpr float kFlightJumpHeight = 30;
constexpr float kBlinkSeconds = 0.1f;

}  // namespace

bool NIEnemy::init() {
    if (!NIRunner::init()) return false;
    changeRank(1);
    engine::log("animtype:%d", static_cast<int>(ANIM_COLOR_RUN));
    AnimManager* animations = AnimManager::getInstance();
    if (engine::SpriteFrame* frame = animations->getAnimationFrame(ANIM_COLOR_RUN, 1, 1)) {
        initWithSpriteFrame(frame);
    } else {
        const AnimModel model = animations->getAnimModel(ANIM_COLOR_RUN, 1);
        initWithFile(model.m_prefix + "1.png");
    }
    const float height = getContentSize().height;
    // Scales the picture to a height of 100 whatever its own size; a picture of height zero keeps
    // its scale, as the division would fail.
    if (height > 0) setScale(kEnemyHeight / height);
    setScaleFactor(kHitBoxFactor);
    setAnchorPoint(engine::Vec2(0.5f, 0));
    setFlippedX(true);
    return true;
}

void NIEnemy::setPosition(const engine::Vec2& position) {
    NIRunner::setPosition(position);
    // Every walking enemy moves every frame: this line is for debugging only.
    engine::log("setPosition:%f %f", position.x, position.y);
}

// Goes from rank to look to colour. With the table {2, 5, 3, 1, 4}, rank 2 has look 5 and so
// colour 4, while rank 4 has look 1 and colour 1. Before the first shuffle the table is empty and
// the rank itself serves as the look.
int NIEnemy::variant() const {
    const int rank = getRank();
    const int look = rank >= 1 && rank <= static_cast<int>(s_vRanks.size()) ? s_vRanks[rank - 1] : rank;
    return look > kPlayerLook ? look - 1 : look;
}

void NIEnemy::runRun() {
    setRotation(0);
    // Without this, a reused enemy would gather one more endless animation at each refresh.
    stopActionByTag(kRunTag);
    engine::Animation* animation = AnimManager::getInstance()->getAnimation(ANIM_COLOR_RUN, variant());
    if (!animation) {
        engine::log("NIEnemy: no run animation for colour %d", variant());
        return;
    }
    engine::Action* run = engine::RepeatForever::create(engine::Animate::create(animation));
    run->setTag(kRunTag);
    runAction(run);
}

void NIEnemy::refresh() {
    runRun();
    m_dead = false;
    // The enemy must already stand in its new place, because update() compares its next box with
    // this one.
    m_previousBox = getWorldBoundBox();
    unscheduleUpdate();
    scheduleUpdate();
}

void NIEnemy::update(float) {
    const engine::Rect box = getWorldBoundBox();
    const float limit = engine::Director::getInstance()->getVisibleSize().width + box.size.width;
    // Fires on the crossing, not on being inside. With a window 1000 wide and a box 60 wide the
    // limit is 1060: a left edge going from 1065 to 1055 starts the walk. An enemy placed inside
    // the limit makes no crossing.
    if (m_previousBox.getMinX() > limit && box.getMinX() <= limit) runLeft();
    m_previousBox = box;
}

void NIEnemy::runLeft() {
    stopActionByTag(kWalkTag);
    const float speed = m_runFast ? kFastWalkSpeed : kWalkSpeed;
    // A one-second move repeated for ever, so the speed is in points per second; it adds to the
    // scrolling of the platform that carries the enemy.
    engine::Action* walk = engine::RepeatForever::create(engine::MoveBy::create(1, engine::Vec2(-speed, 0)));
    walk->setTag(kWalkTag);
    runAction(walk);
}

void NIEnemy::runCrash() {
    // A running animation would replace the drop picture with its next frame.
    stopActionByTag(kRunTag);
    setTexture(engine::formatString("ni_%d_drop.png", variant()));
}

void NIEnemy::crash() {
    // NIStick::update() passes over dead enemies, so a kicked one scores once.
    m_dead = true;
    runCrash();
    const float w = engine::Director::getInstance()->getVisibleSize().width * kSlotWidthFactor * kFlightWidthFactor;
    const float feetY = getWorldPosition().y;
    // In a window 800 wide w is 270, so the flight lasts 0.675 s and goes 540 to the right. The
    // platforms scroll 405 to the left meanwhile, so the enemy still gains about 135 on the
    // screen. Feet at 150 fall by 250 to -100, which puts a figure 100 high below the window.
    runAction(engine::Sequence::create(
        engine::JumpBy::create(w * kFlightTimeFactor / kBaseScrollSpeed, engine::Vec2(2 * w, -(feetY + kEnemyHeight)),
                               kFlightJumpHeight, 1),
        engine::CallFunc::create([] {})));
}

void NIEnemy::shark() {
    runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(kBlinkSeconds), engine::FadeIn::create(kBlinkSeconds))));
}
