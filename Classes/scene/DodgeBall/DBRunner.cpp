// The dodge ball figure.
#include "scene/DodgeBall/DBRunner.h"

#include "engine/Director.h"

namespace {

constexpr float kFigureHeight = 100;
constexpr int kStandFrame = 1;
constexpr engine::Vec2 kFeetAnchor{0.5f, 0};
// The hit box is this share of the drawn figure.
constexpr float kHitBoxFactor = 0.6f;
constexpr float kDeadAnimSeconds = 0.5f;

}  // namespace

bool DBRunner::init() {
    GLRoleSprite::init(ANIM_STAND, kFigureHeight, kStandFrame);
    m_dead = false;
    setAnchorPoint(kFeetAnchor);
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    // On the bottom line of the arena, the square of the window's width centred vertically.
    setPosition(engine::Vec2(win.width / 2, (win.height - win.width) / 2));
    m_restingScale = getScale();
    runStand();
    setScaleFactor(kHitBoxFactor);
    return true;
}

void DBRunner::runStand() {
    if (m_dead) return;
    glRunStandAnim();
    setScale(m_restingScale);
}

void DBRunner::runLeft() {
    glRunRunAnim(true);
    setScale(m_restingScale);
}

void DBRunner::runRight() {
    glRunRunAnim(false);
    setScale(m_restingScale);
}

void DBRunner::runDown() {
    m_dead = true;
    glRunDeadAnim(kDeadAnimSeconds, nullptr);
    setScale(m_restingScale);
}
