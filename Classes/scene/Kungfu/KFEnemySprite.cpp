// The fight game's enemy.
#include "scene/Kungfu/KFEnemySprite.h"

#include "MusicManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Ref.h"
#include "scene/Kungfu/KFPlayerSprite.h"
#include "scene/Kungfu/KungfuGameLayer.h"

namespace {

constexpr float kFigureHeight = 120;
constexpr int kFirstFrame = 1;
// The play square reaches 3.5 cells from the centre, so an enemy starts half a cell outside the
// clipped area and walks into view.
constexpr float kStartCells = 4;
// A fixed number of design units, whatever the window.
constexpr float kWalkEndFromCentre = 40;
constexpr float kWalkCellsPerSecond = 3;
// Knocked back beyond its start by a fifth of the way it came.
constexpr float kKnockBackFactor = 1.2f;

engine::Vec2 armUnit(KFDirection direction) {
    switch (direction) {
        case KF_DIRECTION_LEFT: return {-1, 0};
        case KF_DIRECTION_RIGHT: return {1, 0};
        case KF_DIRECTION_TOP: return {0, 1};
        default: return {0, -1};
    }
}

}  // namespace

KFEnemySprite* KFEnemySprite::createWithDirection(KFDirection direction) {
    auto* enemy = new KFEnemySprite();
    enemy->initWithDirection(direction);
    enemy->autorelease();
    return enemy;
}

// Both base inits are needed: the first sets up the figure with its walk frames, and
// KFRoleSprite::init only sets status 1, without which the layer refuses to hit the enemy.
bool KFEnemySprite::initWithDirection(KFDirection direction) {
    m_direction = direction;
    GLRoleSprite::init(ANIM_WALK, kFigureHeight, kFirstFrame);
    KFRoleSprite::init();
    return true;
}

engine::Vec2 KFEnemySprite::walkStart(KFDirection direction) {
    return KungfuGameLayer::centre() + armUnit(direction) * (kStartCells * KungfuGameLayer::cellSize());
}

engine::Vec2 KFEnemySprite::walkTarget(KFDirection direction) {
    return KungfuGameLayer::centre() + armUnit(direction) * kWalkEndFromCentre;
}

void KFEnemySprite::startWalk() {
    // The animation follows the walk, which runs opposite to the arm's name: an enemy on the top
    // arm walks down.
    switch (m_direction) {
        case KF_DIRECTION_LEFT: glRunWalkAnim(false); break;
        case KF_DIRECTION_RIGHT: glRunWalkAnim(true); break;
        case KF_DIRECTION_TOP: glRunWalkDownAnim(); break;
        default: glRunWalkUpAnim(); break;
    }
    m_startPoint = walkStart(m_direction);
    const engine::Vec2 target = walkTarget(m_direction);
    setPosition(m_startPoint);
    // With a window width of 700 a cell is 100, so the walk covers 400 - 40 = 360 units at 300 a
    // second and takes 1.2 s.
    const float seconds = m_startPoint.distance(target) / (kWalkCellsPerSecond * KungfuGameLayer::cellSize());
    // walkEnd is chained behind the move, so stopping the enemy's actions, as a knock-back or
    // stopGame does, also cancels the attack.
    engine::Action* walk = engine::Sequence::create(engine::MoveTo::create(seconds, target),
                                                    engine::CallFunc::create([this] { walkEnd(); }));
    walk->setTag(kMovementTag);
    runAction(walk);
}

void KFEnemySprite::walkEnd() {
    KungfuGameLayer* layer = KungfuGameLayer::shareKungfuGameLayer();
    if (!layer) return;
    KFPlayerSprite* player = layer->getPlayerSprite();
    const engine::Vec2 centre = KungfuGameLayer::centre();
    // Mirrors the start point through the centre, then doubles the reach. With the centre and
    // player at x 350 and a start at x -50, the mirror is 750 and the target 1150, so the player
    // flies 800 units away from the attacker.
    const engine::Vec2 target = (centre * 2 - m_startPoint) * 2 - player->getPosition();
    MusicManager::getInstance()->playEffect(EFFECT_HIT, false);
    // The callback looks the layer up again when the flight ends instead of keeping a pointer to
    // it.
    player->flyBezierToTarget(target, [] {
        if (KungfuGameLayer* game = KungfuGameLayer::shareKungfuGameLayer()) game->gameover();
    });
    layer->stopGame();
}

// Moves the enemy from its lane to the lane's parent before the flight. The next enemy then
// becomes the lane's front, and stopGame, which freezes lanes, leaves this flight running. The
// local reference keeps the enemy alive between removal and re-adding.
void KFEnemySprite::hitOut() {
    engine::Node* lane = getParent();
    engine::Node* content = lane ? lane->getParent() : nullptr;
    if (content) {
        const engine::RefPtr<KFEnemySprite> alive(this);
        const int zOrder = getLocalZOrder();
        removeFromParent();
        content->addChild(this, zOrder);
    }
    const engine::Vec2 from = getPosition();
    // From x 260 with a start at -50, the way back is -310, stretched to -372, so the flight ends
    // at -112.
    const engine::Vec2 target = from + (m_startPoint - from) * kKnockBackFactor;
    flyBezierToTarget(target, [this] { removeFromParent(); });
}
