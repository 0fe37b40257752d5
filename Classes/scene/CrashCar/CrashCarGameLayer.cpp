// The crash car game.
#include "scene/CrashCar/CrashCarGameLayer.h"

#include <cmath>
#include <numbers>

#include "GlobalData.h"
#include "MusicManager.h"
#include "Notifications.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "scene/CrashCar/CCCarSprite.h"
#include "scene/CrashCar/TrackAction.h"
#include "scene/GuideNode.h"
#include "scene/OwnTouchListener.h"
#include "scene/ScoreNode.h"

namespace {

// The player and three enemies lap a two-lane ring in opposite directions, and a tap makes the
// player change lane. The first touch only removes the guide and starts the laps and the repeated
// collision check. From then on the enemies' own lap callbacks drive the game: enemyEntered counts
// entries, raises the level and the speed and chooses lanes, while formationEntered adjusts the
// enemies' paces to regroup them. The check awards points for passed enemies, and at a hit it
// stops everything, lets the player fall and then ends the game through gameover.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr const char* kRingPicture = "cc_circle.png";
constexpr float kInnerLaneRadius = 352;
constexpr float kOuterLaneRadius = 470;
constexpr float kRunnerHeight = 100;
constexpr float kRunnerSpeed = 900;
constexpr float kPlayerLaneSeconds = 0.05f;
constexpr float kEnemyLaneSeconds = 0.2f;
// The player starts this much arc clockwise of the top, the enemies this far apart counter-clockwise of it.
constexpr float kPlayerStartArc = 150;
constexpr float kEnemyGapArc = 120;
constexpr float kQuarterTurnDegrees = 90;

constexpr engine::Color3B kScoreColour{65, 59, 71};
constexpr float kScoreFontSize = 60;
constexpr float kScoreTopOffset = 90;
constexpr float kGuideFontSize = 60;

// Every third enemy entry, the first included, is a group step.
constexpr int kEntriesPerGroupStep = 3;
constexpr int kLevelsPerFormation = 6;
constexpr int kFormationCount = 3;
// Three formations of six levels each; the three constants have to be changed together.
constexpr int kLevelsPerBlock = 18;
// The level before every convoy: all enemies head back to the outer lane.
constexpr int kReturnLevel = 17;

constexpr float kScaleBase = 1.0f;
constexpr float kScalePerBlock = 0.1f;
constexpr float kScalePerFormation = 0.05f;
constexpr float kScalePerLevel = 0.05f;
constexpr float kScaleCap = 1.5f;

// Half a lap of the outer lane in arc units.
constexpr float kHalfLapArc = 1476.5486f;
constexpr double kPiD = std::numbers::pi;
// The 470 repeats kOuterLaneRadius, and kHalfLapArc holds the same half lap as a float. A change
// of the outer radius has to reach all three, or the regrouping paces no longer fit the track.
constexpr double kHalfLapArcD = 470.0 * kPiD;
// Arc each enemy covers while enemy 2 runs the half lap after a formation change, by formation.
constexpr double kFormationArcs[kFormationCount][CrashCarGameLayer::kEnemyCount] = {
    {kHalfLapArcD + 329 * kPiD - 240, kHalfLapArcD + 164.5 * kPiD - 120, kHalfLapArcD},
    {kHalfLapArcD - 235 * kPiD + 240, kHalfLapArcD, kHalfLapArcD},
    {kHalfLapArcD + 235 * kPiD - 329 * kPiD, kHalfLapArcD + 120 - 164.5 * kPiD, kHalfLapArcD},
};
constexpr float kNormalPace = 1;

// Half a runner's width either side of its centre, for passing.
constexpr float kPassMargin = 50;

constexpr float kGameOverWait = 0.5f;
constexpr float kGameOverDelay = 0;
constexpr const char* kGameOverKey = "crashcar_gameover";
constexpr const char* kCheckKey = "crashcar_check";

// lrand48 yields no negative numbers, so the remainder is 0 or 1.
bool drawOdd() { return engine::random::lrand48() % 2 == 1; }

CarInfo trackInfo() {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    return CarInfo(kInnerLaneRadius, kOuterLaneRadius, kRunnerHeight, engine::Vec2(win.width / 2, win.height / 2),
                   kRunnerSpeed, kPlayerLaneSeconds);
}

}  // namespace

CrashCarGameLayer* CrashCarGameLayer::instance = nullptr;

CrashCarGameLayer::~CrashCarGameLayer() {
    if (instance == this) instance = nullptr;
}

CrashCarGameLayer* CrashCarGameLayer::shareCrashCarGameLayer() { return instance; }

bool CrashCarGameLayer::init() {
    if (!GameLayerBase::init()) return false;
    // Set early because the callbacks of the laps find the game through this pointer; the
    // destructor clears it even when a later step of init fails.
    instance = this;
    addGameBackground();

    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    engine::Sprite* ring = engine::Sprite::create(kRingPicture);
    if (!ring) return false;
    ring->setPosition(engine::Vec2(win.width / 2, win.height / 2));
    addChild(ring);

    initData();
    initCars();

    m_gameScoreNode = ScoreNode::create();
    if (!m_gameScoreNode) return false;
    addChild(m_gameScoreNode);
    m_gameScoreNode->setColor(kScoreColour);
    m_gameScoreNode->setFontSize(kScoreFontSize);
    m_gameScoreNode->setPosition(engine::Vec2(win.width / 2, win.height - kScoreTopOffset));
    m_gameScoreNode->setSoundId(EFFECT_SCORE);

    addGuide(engine::Vec2(win.width / 2, win.height / 2), kGuideFontSize);
    return true;
}

void CrashCarGameLayer::initData() {
    // The first group step raises the level before using it, so play begins at level 0.
    m_level = -1;
    m_formation = FORMATION_CONVOY;
    m_entryCount = 0;
    m_gameOver = false;
}

// Takes radians counter-clockwise from the right and gives a place on the outer lane. Sprite
// rotation is in degrees clockwise, hence the minus sign. At the top, angle pi / 2 becomes -90
// degrees, which gives the player 0 and an enemy -180.
CrashCarGameLayer::PosInfo CrashCarGameLayer::getTrackPositionWithAngle(float angle, bool isEnemy) const {
    const engine::Vec2 centre = trackInfo().m_center;
    PosInfo info;
    info.position = centre + engine::Vec2(std::cos(angle), std::sin(angle)) * kOuterLaneRadius;
    const float degrees = -angle * 180 / kPi;
    info.rotation = isEnemy ? degrees - kQuarterTurnDegrees : degrees + kQuarterTurnDegrees;
    return info;
}

void CrashCarGameLayer::initCars() {
    const CarInfo info = trackInfo();
    m_playerCar = CCCarSprite::create(CCCarSprite::CAR_PLAYER, info);
    // An arc divided by its radius is an angle: 150 / 470 is about 0.32 radians, or 18 degrees to
    // the right of the top.
    const PosInfo player = getTrackPositionWithAngle(kPi / 2 - kPlayerStartArc / kOuterLaneRadius, false);
    m_playerCar->setPosition(player.position);
    m_playerCar->setRotation(player.rotation);
    addChild(m_playerCar);

    for (int i = 0; i < kEnemyCount; ++i) {
        CCCarSprite* enemy = CCCarSprite::create(CCCarSprite::CAR_ENEMY, info);
        // Enemy 0 stands at the top and the others follow at about 14.6 degrees each. As enemies
        // run counter-clockwise, enemy 2 leads and enemy 0 is the last of the convoy.
        const PosInfo place =
            getTrackPositionWithAngle(kPi / 2 + static_cast<float>(i) * kEnemyGapArc / kOuterLaneRadius, true);
        enemy->setPosition(place.position);
        enemy->setRotation(place.rotation);
        addChild(enemy);
        enemy->setTag(kFirstEnemyTag + i);
        // At the top an enemy is turned by 180 degrees; the vertical flip sets it upright again,
        // so that it ends up as a mirror image facing its own direction.
        enemy->setFlippedY(true);
        m_enemyCars[static_cast<std::size_t>(i)] = enemy;
    }
}

void CrashCarGameLayer::onEnter() {
    // The base's entering step gives the game its back key.
    GameLayerBase::onEnter();
    addOwnTouchListener(this, &CrashCarGameLayer::touchBegan, &CrashCarGameLayer::touchMoved,
                        &CrashCarGameLayer::touchEnded);
}

void CrashCarGameLayer::onExit() { GameLayerBase::onExit(); }

bool CrashCarGameLayer::touchBegan(engine::Touch*, engine::Event*) {
    // This touch only starts the run; it does not change the lane.
    if (GuideNode::s_showing) {
        engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
        startRun();
        return false;
    }
    // m_gameOver keeps taps from steering the player while it falls.
    if (m_gameOver || !m_started) return false;
    m_playerCar->changeTrackAction();
    m_playerCar->shouldChangeTrack(true);
    MusicManager::getInstance()->playEffect(EFFECT_KICK, false);
    // The tap is complete once it begins, so the touch is never claimed and its moves and end are
    // of no interest.
    return false;
}

void CrashCarGameLayer::touchMoved(engine::Touch*, engine::Event*) {}

void CrashCarGameLayer::touchEnded(engine::Touch*, engine::Event*) {}

void CrashCarGameLayer::startRun() {
    if (m_started) return;
    m_started = true;
    startRunForPlayerCar();
    startRunForEnemyCars();
    // Runs about once a frame; stop removes it together with the layer's other callbacks.
    schedule([this](float dt) { checkCollision(dt); },
             static_cast<float>(engine::Director::getInstance()->getAnimationInterval()), kCheckKey);
}

void CrashCarGameLayer::startRunForPlayerCar() {
    m_playerCar->runAnim();
    m_playerCar->runCircle([](engine::Node*) {}, nullptr);
}

void CrashCarGameLayer::startRunForEnemyCars() {
    auto onEnemyEntered = [](engine::Node* node) {
        // The callback looks the game up instead of holding a pointer to it, so a late call finds
        // null once the layer is gone. The cast holds because only enemies are given this
        // callback.
        if (CrashCarGameLayer* game = shareCrashCarGameLayer()) game->enemyEntered(static_cast<CCCarSprite*>(node));
    };
    auto onFormation = [](engine::Node*) {
        if (CrashCarGameLayer* game = shareCrashCarGameLayer()) game->formationEntered();
    };
    for (int i = 0; i < kEnemyCount; ++i) {
        CCCarSprite* enemy = m_enemyCars[static_cast<std::size_t>(i)];
        enemy->runAnim();
        // Only the last enemy carries the formation callback, so the paces of all three are set
        // once per half lap of enemy 2 and not three times.
        enemy->runCircle(onEnemyEntered, i == kEnemyCount - 1 ? TrackInfo::EnterCallback(onFormation) : nullptr);
    }
}

void CrashCarGameLayer::enemyEntered(CCCarSprite* car) {
    engine::log("car tag:%d", car->getTag());
    ++m_entryCount;
    // Entries 1, 4 and 7 are group steps and raise the level to 0, 1 and 2.
    if (m_entryCount % kEntriesPerGroupStep == 1) {
        ++m_level;
        upgrade();
        // Levels 0 to 5 are stage 0, levels 6 to 11 stage 1. The stage keeps growing, and
        // changeCarsLinkType wraps it into a formation.
        const int stage = m_level / kLevelsPerFormation;
        if (stage != m_formationStage) {
            m_formationStage = stage;
            changeCarsLinkType();
        }

        bool wishes[kEnemyCount] = {false, false, false};
        // Level 0 and the first level of each formation draw no lane changes; on the latter the
        // enemies are still regrouping.
        if (m_level > 0 && m_level % kLevelsPerFormation != 0) {
            switch (m_formation) {
                case FORMATION_CONVOY:
                    // The members of a group share one draw, so a convoy or a pair changes lane as
                    // a whole and does not break up.
                    if (drawOdd()) wishes[0] = wishes[1] = wishes[2] = true;
                    break;
                case FORMATION_PAIR_AND_SINGLE:
                    if (drawOdd()) wishes[1] = wishes[2] = true;
                    if (drawOdd()) wishes[0] = true;
                    break;
                default:
                    for (bool& wish : wishes) wish = drawOdd();
                    break;
            }
        }
        if (m_level > 0) {
            // True at levels 17, 35 and 53. The drawn wishes are then ignored and only enemies off
            // the outer lane change, so the convoy of the next level gathers in a single lane.
            const bool returnToOuter = m_level % kLevelsPerBlock == kReturnLevel;
            for (int i = 0; i < kEnemyCount; ++i) {
                CCCarSprite* enemy = m_enemyCars[static_cast<std::size_t>(i)];
                const bool change = returnToOuter ? enemy->getTrackType() != CCCarSprite::TRACK_START_LANE
                                                  : wishes[i];
                enemy->shouldChangeTrack(change);
            }
        }
    }

    // Reached at every entry, not only at group steps: each enemy starts its lane change at its
    // own entry.
    if (car->getTrackType() != car->getPreTrackType()) {
        if (TrackAction* lap = car->getTrackAction()) {
            // The time is divided by the pace: 0.2 at pace 1, 0.25 at pace 0.8.
            lap->changeRadius(kEnemyLaneSeconds / car->getSpeedAction()->getSpeed());
        }
    }
}

void CrashCarGameLayer::formationEntered() {
    // Holds at levels 6, 12, 18 and so on; level 0 is left out because the enemies already start
    // as a convoy.
    if (m_level % kLevelsPerFormation == 0 && m_level >= 1) {
        const double* arcs = kFormationArcs[m_formation];
        for (int i = 0; i < kEnemyCount; ++i) {
            const auto arc = static_cast<float>(arcs[i]);
            // Enemy 2 keeps pace 1 as the reference while the others gain or lose ground on it. At
            // level 6 the formation is 1 and enemy 0 gets 978.3 / 1476.5, about 0.66. Over the
            // half lap it loses 498.3 units, which with the 240 it already trailed by puts it a
            // quarter lap behind enemy 2, while enemy 1 stays 120 behind.
            m_enemyCars[static_cast<std::size_t>(i)]->getSpeedAction()->setSpeed(arc / kHalfLapArc);
        }
    } else if (m_level % kLevelsPerFormation == 1) {
        // One level later the regrouping is over, and equal paces hold the new gaps.
        for (CCCarSprite* enemy : m_enemyCars) enemy->getSpeedAction()->setSpeed(kNormalPace);
    }
}

void CrashCarGameLayer::upgrade() {
    const int n = m_level;
    // The integer divisions make steps. Level 7 gives 1 + 0 + 0.05 + 0.05 = 1.10, and level 17
    // gives 1 + 0 + 0.10 + 0.25 = 1.35. The speed drops when a formation begins, from 1.25 at
    // level 5 to 1.05 at level 6. Level 53 would give 1.55 and is held at 1.5.
    float scale = kScaleBase + kScalePerBlock * static_cast<float>(n / kLevelsPerBlock) +
                  kScalePerFormation * static_cast<float>((n % kLevelsPerBlock) / kLevelsPerFormation) +
                  kScalePerLevel * static_cast<float>(n % kLevelsPerFormation);
    engine::log("upgrade 当前速度:%f", static_cast<double>(scale));
    if (scale >= kScaleCap) scale = kScaleCap;
    // The scale applies to the director's scheduler as a whole, so the player and the timers speed
    // up along with the enemies.
    engine::Director::getInstance()->getScheduler()->setTimeScale(scale);
}

void CrashCarGameLayer::changeCarsLinkType() { m_formation = m_formationStage % kFormationCount; }

// Passing a group earns one point per group and not per enemy: one for the convoy, two for the
// pair and the single, three when all run apart.
bool CrashCarGameLayer::countsForScore(int enemy) const {
    switch (m_formation) {
        case FORMATION_CONVOY: return enemy == 0;
        case FORMATION_PAIR_AND_SINGLE: return enemy == 0 || enemy == 2;
        default: return true;
    }
}

void CrashCarGameLayer::checkCollision(float) {
    if (m_gameOver) return;
    const engine::Rect playerBox = m_playerCar->getWorldBoundBox();
    const float halfHeight = engine::Director::getInstance()->getVisibleSize().height / 2;
    for (int i = 0; i < kEnemyCount; ++i) {
        CCCarSprite* enemy = m_enemyCars[static_cast<std::size_t>(i)];
        // Tested before the score filter, since an enemy that earns no point can still be hit.
        if (playerBox.intersectsRect(enemy->getWorldBoundBox())) {
            MusicManager::getInstance()->playEffect(EFFECT_HIT, false);
            // Must come before the fall, because stop ends the player's actions and would cut off
            // any that the fall had started.
            stop();
            m_playerCar->dropDown([] {
                if (CrashCarGameLayer* game = shareCrashCarGameLayer()) game->gameover();
            });
            return;
        }
        if (!countsForScore(i)) continue;
        const engine::Vec2 p = m_playerCar->getPosition();
        const engine::Vec2 e = enemy->getPosition();
        float distance = 0;
        bool passed = false;
        // Running clockwise, the player moves left in the lower half of the ring and right in the
        // upper half, so a pass is judged in opposite directions.
        if (p.y < halfHeight) {
            // Falls to zero once the player's right edge has reached the enemy's left edge. With
            // the enemy at x 400, a player going from 310 to 295 takes it from 10 to -5, which is
            // a pass.
            distance = (p.x + kPassMargin) - (e.x - kPassMargin);
            passed = distance <= 0 && enemy->getPreDistance() > 0;
        } else {
            distance = (p.x - kPassMargin) - (e.x + kPassMargin);
            // A point needs a change of sign since the previous check, so one pass counts once.
            // The initial distance of 0 is neither above nor below zero, so the first check cannot
            // score.
            passed = distance >= 0 && enemy->getPreDistance() < 0;
        }
        if (passed) m_gameScoreNode->addScore(1);
        enemy->setPreDistance(distance);
    }
}

void CrashCarGameLayer::stop() {
    m_playerCar->stopAllActions();
    for (CCCarSprite* enemy : m_enemyCars) enemy->stopAllActions();
    unscheduleAllCallbacks();
    m_gameOver = true;
}

void CrashCarGameLayer::gameover() {
    unscheduleAllCallbacks();
    // Stored before the switch, while the score node still exists to be read.
    GlobalData::getInstance()->m_lastScore = m_gameScoreNode->getCurrentScore();
    // The wait runs on the scheduler that upgrade has sped up, so at scale 1.25 the half second
    // lasts 0.4 seconds of real time.
    scheduleOnce(
        [this](float) {
            unscheduleAllCallbacks();
            gotoGameoverLayer(kGameOverDelay);
        },
        kGameOverWait, kGameOverKey);
}
