// One board of the double car game.
#include "scene/DoubleCar/DCGameBase.h"

#include <cmath>
#include <numbers>

#include "MusicManager.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "scene/CrashCar/CCCarSprite.h"
#include "scene/CrashCar/TrackAction.h"
#include "scene/DoubleCar/DoubleCarGameLayer.h"

namespace {

// Builds and runs one ring in half the screen, with its lengths taken from the ring picture and
// scaled to the window. The two runners are placed back to back on the outer lane; starting the
// board sets both on their laps and schedules a check for every frame. That check either reports a
// crash to the shared game layer or looks for a completed pass. The layer answers a crash by
// stopping both boards, and the crashed one drops its player and reports back when the fall is
// over.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr const char* kRingPicture = "cc_circle.png";
// Every board length is a length of the ring picture, which is this high.
constexpr float kRingPictureHeight = 1064;
// The ring fills this share of a board's width (half the screen).
constexpr float kRingWidthShare = 0.95f;
// Lane radii, runner height, speed and the player's lane-change time, in ring-picture units.
constexpr float kInnerLaneRadius = 356;
constexpr float kOuterLaneRadius = 474;
constexpr float kRunnerHeight = 120;
constexpr float kRunnerSpeed = 700;
constexpr float kPlayerLaneSeconds = 0.05f;
constexpr float kEnemyLaneSeconds = 0.2f;
// The two runners start this much arc either side of the base angle, back to back.
constexpr float kStartArcFromBase = 60;
constexpr float kQuarterTurnDegrees = 90;
// Half a runner's size either side of its centre, for passing, in ring-picture units.
constexpr float kPassMargin = 60;
constexpr float kHitBoxShrink = 0.8f;
constexpr const char* kCheckKey = "doublecar_check";

bool drawOdd() { return engine::random::lrand48() % 2 == 1; }

// The angle between the two runners as seen from the ring's centre, 0 to pi.
float angularGap(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& centre) {
    float gap = std::atan2(a.y - centre.y, a.x - centre.x) - std::atan2(b.y - centre.y, b.x - centre.x);
    gap = std::remainder(gap, 2 * kPi);
    return std::abs(gap);
}

// Passed to the enemy's runCircle as its callback: an odd draw asks for a lane change, and the
// lap's radius follows only if the lane really differs from the one before.
void enemyEntered(engine::Node* node) {
    auto* enemy = static_cast<CCCarSprite*>(node);
    enemy->shouldChangeTrack(drawOdd());
    if (enemy->getTrackType() == enemy->getPreTrackType()) return;
    TrackAction* lap = enemy->getTrackAction();
    if (!lap) return;
    // Dividing by the speed action's rate shortens the change as the enemy gets faster: at rate 2
    // it takes half as long as at rate 1.
    lap->changeRadius(kEnemyLaneSeconds * DCGameBase::scaleFactor() / enemy->getSpeedAction()->getSpeed());
}

}  // namespace

// For a window 640 wide: 320 x 0.95 / 1064 = 0.2857, so the ring is 304 points across.
float DCGameBase::scaleFactor() {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    return win.width / 2 * kRingWidthShare / kRingPictureHeight;
}

CarInfo DCGameBase::trackInfo() {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    const float k = scaleFactor();
    // At scale 0.2857 the lanes have radii of about 102 and 135 and the speed is 200 points per
    // second. The centre's y is 0 because the layer places the board at half the window's height.
    return CarInfo(kInnerLaneRadius * k, kOuterLaneRadius * k, kRunnerHeight * k, engine::Vec2(win.width / 4, 0),
                   kRunnerSpeed * k, kPlayerLaneSeconds * k);
}

DCGameBase* DCGameBase::create(int index) {
    auto* board = new DCGameBase();
    if (!board->init(index)) {
        delete board;
        return nullptr;
    }
    // The caller has to add the board to a parent before the pool drains, or it is freed.
    board->autorelease();
    return board;
}

bool DCGameBase::init(int index) {
    if (!engine::Layer::init()) return false;
    m_index = index;
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    engine::Sprite* ring = engine::Sprite::create(kRingPicture);
    if (!ring) return false;
    ring->setPosition(engine::Vec2(win.width / 4, 0));
    const float ringHeight = ring->getContentSize().height;
    // This uses the picture's real height, while the lanes use kRingPictureHeight; the two agree
    // only as long as the picture is 1064 high. A zero height leaves the scale as it is.
    if (ringHeight > 0) ring->setScale(kRingWidthShare * win.width / 2 / ringHeight);
    addChild(ring);
    initCars();
    return true;
}

DCGameBase::PosInfo DCGameBase::getTrackPositionWithAngle(float angle, bool isEnemy) const {
    const CarInfo info = trackInfo();
    PosInfo pos;
    pos.position = info.m_center + engine::Vec2(std::cos(angle), std::sin(angle)) * info.m_outerRadius;
    // Rotation is in degrees clockwise, the angle in radians counter-clockwise, hence the minus.
    // At the top of the ring (a quarter turn) this gives -90, so the player gets 0 and heads
    // right, and the enemy gets -180 and heads left.
    const float degrees = -angle * 180 / kPi;
    pos.rotation = isEnemy ? degrees - kQuarterTurnDegrees : degrees + kQuarterTurnDegrees;
    return pos;
}

void DCGameBase::initCars() {
    const CarInfo info = trackInfo();
    const float base = engine::random::uniform() * 2 * kPi;
    // 60 units of arc on the outer lane, not scaled with the board.
    const float offset = kStartArcFromBase / info.m_outerRadius;

    m_playerCar = CCCarSprite::create(CCCarSprite::CAR_PLAYER, info);
    // The player travels toward smaller angles and the enemy toward larger ones, so these signs
    // make them part at first. With an outer radius of 135 the offset is about 0.44 radians, or 25
    // degrees each way.
    const PosInfo player = getTrackPositionWithAngle(base - offset, false);
    m_playerCar->setPosition(player.position);
    m_playerCar->setRotation(player.rotation);
    addChild(m_playerCar);

    m_enemyCar = CCCarSprite::create(CCCarSprite::CAR_ENEMY, info);
    const PosInfo enemy = getTrackPositionWithAngle(base + offset, true);
    m_enemyCar->setPosition(enemy.position);
    m_enemyCar->setRotation(enemy.rotation);
    addChild(m_enemyCar);
    m_enemyCar->setTag(kEnemyTag);
    // The enemy's rotation is half a turn from the player's, which would put its head toward the
    // centre; the flip turns it outward again.
    m_enemyCar->setFlippedY(true);
}

void DCGameBase::startRun() {
    // Back to back at the start: already past each other.
    m_enemyCar->setPreDistance(
        angularGap(m_playerCar->getPosition(), m_enemyCar->getPosition(), trackInfo().m_center));
    startRunForPlayerCar();
    startRunForEnemyCars();
    schedule([this](float dt) { checkCollision(dt); },
             static_cast<float>(engine::Director::getInstance()->getAnimationInterval()), kCheckKey);
}

void DCGameBase::startRunForPlayerCar() {
    m_playerCar->runAnim();
    // The callback is empty: the player's lane changes come from touch() alone.
    m_playerCar->runCircle([](engine::Node*) {}, nullptr);
}

void DCGameBase::startRunForEnemyCars() {
    m_enemyCar->runAnim();
    m_enemyCar->runCircle(enemyEntered, nullptr);
}

void DCGameBase::touch() {
    m_playerCar->changeTrackAction();
    m_playerCar->shouldChangeTrack(true);
}

// Called on both boards with the one that crashed. Both freeze, but only that one has a fall, so
// dropComplete is reported once for a crash.
void DCGameBase::stopRun(DCGameBase* crashedBoard) {
    unscheduleAllCallbacks();
    m_playerCar->stopAllActions();
    m_enemyCar->stopAllActions();
    if (crashedBoard != this) return;
    m_playerCar->dropDown([] {
        // The layer is looked up when the fall ends, since it may be gone by then.
        if (DoubleCarGameLayer* game = DoubleCarGameLayer::shareDoubleCarGameLayer()) game->dropComplete();
    });
}

engine::Rect DCGameBase::adjustRect(const engine::Rect& rect) const {
    return engine::Rect(rect.origin, engine::Size(rect.size.width * kHitBoxShrink, rect.size.height * kHitBoxShrink));
}

void DCGameBase::checkCollision(float) {
    DoubleCarGameLayer* game = DoubleCarGameLayer::shareDoubleCarGameLayer();
    // A crash on the other board in this frame has already ended the game.
    if (!game || game->isGameOver()) return;
    const engine::Rect playerBox = adjustRect(m_playerCar->getWorldBoundBox());
    const engine::Rect enemyBox = adjustRect(m_enemyCar->getWorldBoundBox());
    if (playerBox.intersectsRect(enemyBox)) {
        MusicManager::getInstance()->playEffect(EFFECT_HIT, false);
        m_enemyCar->stopAllActions();
        game->stop(this);
        return;
    }
    // A pass: the runners' angles on the ring meet and part again by the arc of two half runners. The two
    // turn at the same speed the opposite ways, so they meet anywhere on the ring, not only at its bottom
    // or top.
    const CarInfo info = trackInfo();
    const float apart = 2 * kPassMargin * scaleFactor() / info.m_outerRadius;
    const float gap = angularGap(m_playerCar->getPosition(), m_enemyCar->getPosition(), info.m_center);
    const float before = m_enemyCar->getPreDistance();
    const bool passed = before < apart && gap >= apart && gap > before;
    if (passed && m_index == 0) game->addScore(1);
    m_enemyCar->setPreDistance(gap);
}
