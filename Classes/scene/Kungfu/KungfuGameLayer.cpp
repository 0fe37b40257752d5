// The four-lane fight game layer.
#include "scene/Kungfu/KungfuGameLayer.h"

#include <array>
#include <numbers>

#include "GlobalData.h"
#include "MusicManager.h"
#include "Notifications.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/NotificationCenter.h"
#include "engine/Random.h"
#include "scene/GuideNode.h"
#include "scene/Kungfu/KFEnemySprite.h"
#include "scene/Kungfu/KFPlayerSprite.h"
#include "scene/OwnTouchListener.h"
#include "scene/ScoreNode.h"

namespace {

// Runs the cross-shaped fight: enemies are spawned by a timer into one of four lane nodes, and
// each touch becomes at most one punch towards an arm. init builds the lines, the clipped play
// square, the lanes, the player and the score, then starts the spawn timer. A touch goes from its
// handler through moveEnd and directionOfSwipe to hitEnemyWithDirection, which looks only at the
// first child of the lane. A lane's child order must therefore stay its arrival order. stopGame
// freezes the lanes and gameover hands the score on.
constexpr float kCellsAcross = 7;
// Lane keys with the z order of their lane node: the player (z 2, added after them) is drawn above the
// enemies of the left, right and top arms and below those of the bottom arm.
constexpr std::array<int, 4> kLaneKeys{KF_DIRECTION_LEFT, KF_DIRECTION_RIGHT, KF_DIRECTION_TOP, KF_DIRECTION_BOTTOM};
constexpr std::array<int, 4> kLaneZOrders{2, 2, 1, 3};
constexpr int kPlayerZOrder = 2;
// The lanes freeze in this order when the game is lost.
constexpr std::array<int, 4> kLaneStopOrder{KF_DIRECTION_BOTTOM, KF_DIRECTION_TOP, KF_DIRECTION_LEFT,
                                            KF_DIRECTION_RIGHT};
// The ticks at cells 3 and 4 would lie on the other lane's borders.
constexpr std::array<int, 6> kTickCells{0, 1, 2, 5, 6, 7};
constexpr engine::Color4F kLineColour(65 / 255.0f, 59 / 255.0f, 71 / 255.0f, 0.5f);
constexpr engine::Color3B kScoreColour{65, 59, 71};
constexpr float kScoreFontSize = 60;
constexpr float kScoreTopOffset = 90;
constexpr float kGuideBelowSquareTop = 200;
constexpr float kGuideFontSize = 60;
constexpr float kDesignHeight = 1920;
constexpr float kSpeedUpTarget = 1.4f;
constexpr float kSpeedUpSeconds = 120;
// An enemy walks one cell in the enemy timer's interval.
constexpr float kWalkCellsPerSecond = 3;
// One draw in eight brings no enemy.
constexpr long kNoEnemyMask = 7;
// Must equal the number of KFDirection values, which run from 0 without a gap, because a random
// remainder is cast straight to the enum.
constexpr long kArmCount = 4;
constexpr float kSwipeDistance = 10;
constexpr int kHitScore = 1;
constexpr float kGameOverDelay = 0;

engine::Size windowSize() { return engine::Director::getInstance()->getVisibleSize(); }

}  // namespace

KungfuGameLayer* KungfuGameLayer::instance = nullptr;

KungfuGameLayer::~KungfuGameLayer() {
    // A newer layer may have registered itself before this one is destroyed; its pointer must then
    // survive.
    if (instance == this) instance = nullptr;
}

float KungfuGameLayer::cellSize() { return windowSize().width / kCellsAcross; }

engine::Vec2 KungfuGameLayer::centre() {
    const engine::Size win = windowSize();
    return {win.width / 2, win.height / 2};
}

engine::Node* KungfuGameLayer::getLaneNode(int direction) const {
    const auto lane = m_lanes.find(direction);
    // find is used rather than the index operator, which would insert a null lane for an unknown
    // direction and leave it in the map.
    return lane == m_lanes.end() ? nullptr : lane->second;
}

bool KungfuGameLayer::init() {
    GameLayerBase::init();
    instance = this;
    addGameBackground();
    const engine::Size win = windowSize();
    const float W = win.width;
    const float H = win.height;

    drawGrids();

    // Enemies, the player and the effects show only inside the play square; the lines are not clipped.
    addClipAreaWithRect(engine::Rect(0, (H - W) / 2, W, W), false, nullptr);
    // Everything that must be cut at the square's border goes under this node, so the clip area
    // has to exist first.
    m_contentNode = engine::Node::create();
    m_clipNode->addChild(m_contentNode);

    for (std::size_t i = 0; i < kLaneKeys.size(); ++i) {
        engine::Node* lane = engine::Node::create();
        m_lanes[kLaneKeys[i]] = lane;
        m_contentNode->addChild(lane, kLaneZOrders[i]);
    }

    m_playerSprite = KFPlayerSprite::create();
    m_playerSprite->setPosition(centre());
    m_contentNode->addChild(m_playerSprite, kPlayerZOrder);

    // The square's top and bottom borders: in a 1080 by 1920 window they lie at y 1500 and y 420.
    drawNode(engine::Vec2(0, (H + W) / 2), engine::Vec2(W, (H + W) / 2));
    drawNode(engine::Vec2(0, (H - W) / 2), engine::Vec2(W, (H - W) / 2));

    m_ownScoreNode = ScoreNode::create();
    addChild(m_ownScoreNode);
    m_ownScoreNode->setColor(kScoreColour);
    m_ownScoreNode->setFontSize(kScoreFontSize);
    m_ownScoreNode->setPosition(engine::Vec2(W / 2, H - kScoreTopOffset));

    // Enemies come at once, while the rule is still shown.
    startGame();
    // The offset below the square's top is given for a height of 1920 and scales with the window:
    // at 1080 by 1920 the guide sits at y 1500 - 200 = 1300.
    addGuide(engine::Vec2(W / 2, (H + W) / 2 - kGuideBelowSquareTop * H / kDesignHeight), kGuideFontSize);
    startSpeedUp(kSpeedUpTarget, kSpeedUpSeconds);
    return true;
}

void KungfuGameLayer::onEnter() {
    GameLayerBase::onEnter();
    // Added on each enter and removed on each exit, so leaving and entering again does not stack a
    // second set of listeners that would punch twice per touch.
    addOwnTouchListener(this, &KungfuGameLayer::onTouchBegan, &KungfuGameLayer::onTouchMoved,
                        &KungfuGameLayer::onTouchEnded);
}

void KungfuGameLayer::onExit() {
    GameLayerBase::onExit();
    m_eventDispatcher->removeEventListenersForTarget(this);
}

void KungfuGameLayer::drawNode(const engine::Vec2& from, const engine::Vec2& to) {
    engine::DrawNode* line = engine::DrawNode::create();
    line->drawLine(from, to, kLineColour);
    addChild(line);
}

// The horizontal lane spans the window and the vertical one only the square, which is as high as
// the window is wide. Short ticks across both lanes then mark the cells.
void KungfuGameLayer::drawGrids() {
    const engine::Size win = windowSize();
    const float W = win.width;
    const float H = win.height;
    const float c = cellSize();

    drawNode(engine::Vec2(0, H / 2 + c / 2), engine::Vec2(W, H / 2 + c / 2));
    drawNode(engine::Vec2(0, H / 2 - c / 2), engine::Vec2(W, H / 2 - c / 2));
    drawNode(engine::Vec2(W / 2 - c / 2, H / 2 + W / 2), engine::Vec2(W / 2 - c / 2, H / 2 - W / 2));
    drawNode(engine::Vec2(W / 2 + c / 2, H / 2 + W / 2), engine::Vec2(W / 2 + c / 2, H / 2 - W / 2));
    for (int j : kTickCells) {
        const float x = static_cast<float>(j) * c;
        drawNode(engine::Vec2(x, H / 2 + c / 2), engine::Vec2(x, H / 2 - c / 2));
    }
    for (int k : kTickCells) {
        // Rows count downwards from the square's top: with W 700 and H 1200 a cell is 100, row 0
        // is at y 950 and row 5 at y 450.
        const float y = H / 2 + W / 2 - static_cast<float>(k) * c;
        drawNode(engine::Vec2(W / 2 - c / 2, y), engine::Vec2(W / 2 + c / 2, y));
    }
}

void KungfuGameLayer::startGame() {
    const float c = cellSize();
    // The cell size cancels out, leaving a third of a second in any window. Since an enemy walks
    // one cell in that time, two enemies of the same arm start at least a cell apart.
    schedule(&KungfuGameLayer::generateEnemy, c / (kWalkCellsPerSecond * c));
}

void KungfuGameLayer::stopGame() {
    unschedule(&KungfuGameLayer::generateEnemy);
    for (int key : kLaneStopOrder) {
        engine::Node* lane = getLaneNode(key);
        if (!lane) continue;
        // The exit hook is called directly, so the lane's enemies stop but stay in the tree and
        // remain visible.
        lane->onExit();
        // Resuming after a pause runs the enter hook of the whole game again, which would let the frozen
        // enemies walk on and knock the flying player away a second time: their walks end here for good.
        for (engine::Node* enemy : lane->getChildren()) enemy->stopAllActions();
    }
}

void KungfuGameLayer::generateEnemy(float) {
    const long draw = engine::random::lrand48();
    // Only the low three bits count: a draw of 16 brings nothing, a draw of 17 an enemy. On
    // average that makes about 2.6 enemies a second.
    if ((draw & kNoEnemyMask) == 0) return;
    // A fresh draw keeps the arms equally likely. The first draw's low bits are 1 to 7 here, and
    // their remainders by 4 would give 0 only once but 1, 2 and 3 twice each.
    const auto direction = static_cast<KFDirection>(engine::random::lrand48() % kArmCount);
    KFEnemySprite* enemy = KFEnemySprite::createWithDirection(direction);
    getLaneNode(direction)->addChild(enemy);
    enemy->startWalk();
}

bool KungfuGameLayer::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    touchBegan(touch, event);
    if (GuideNode::s_showing) engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
    const bool inPlay = m_playerSprite->getGLStatus() != GLSPrite::GL_STATUS_0;
    // The sound depends only on whether the player is still in play, not on whether the punch will
    // reach an enemy.
    MusicManager::getInstance()->playEffect(inPlay ? EFFECT_KICK : EFFECT_TOUCH_FAIL, false);
    m_touchStart = touch->getLocation();
    m_swipeHandled = false;
    // Claiming the touch is what brings its move and end events here.
    return true;
}

void KungfuGameLayer::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    touchMoved(touch, event);
    const engine::Vec2 location = touch->getLocation();
    // Punches as soon as the finger is 10 units away, without waiting for the release. From (100,
    // 100) to (106, 108) is exactly 10 and counts; its angle of about 53 degrees punches upwards.
    if (!m_swipeHandled && m_touchStart.distance(location) >= kSwipeDistance) moveEnd(location);
}

void KungfuGameLayer::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    touchEnded(touch, event);
    // A touch that never got 10 units away punches on release, by whatever small movement it made.
    if (!m_swipeHandled) moveEnd(touch->getLocation());
}

KFDirection KungfuGameLayer::directionOfAngle(double angle) {
    constexpr double pi = std::numbers::pi;
    // The right sector wraps around zero, so it needs two tests and comes first; after it, each
    // remaining sector needs only its upper bound. An angle of exactly pi/4 goes to the top.
    if (angle >= 7 * pi / 4 || angle < pi / 4) return KF_DIRECTION_RIGHT;
    if (angle < 3 * pi / 4) return KF_DIRECTION_TOP;
    if (angle < 5 * pi / 4) return KF_DIRECTION_LEFT;
    return KF_DIRECTION_BOTTOM;
}

KFDirection KungfuGameLayer::directionOfSwipe(const engine::Vec2& movement) {
    float angle = movement.getAngle();
    // A straight swipe down has the angle -pi/2, which becomes 3pi/2 and so the bottom arm. A tiny
    // negative angle may round to a full turn, which directionOfAngle still takes as right.
    if (angle < 0) angle = static_cast<float>(angle + 2 * std::numbers::pi);
    return directionOfAngle(angle);
}

void KungfuGameLayer::moveEnd(const engine::Vec2& location) {
    hitEnemyWithDirection(directionOfSwipe(location - m_touchStart));
    // Set even when the punch hits nothing, so a touch cannot punch again until the next one
    // begins.
    m_swipeHandled = true;
}

void KungfuGameLayer::hitEnemyWithDirection(int direction) {
    if (m_playerSprite->getGLStatus() == GLSPrite::GL_STATUS_0) return;
    // Comes before the search for a target, so a miss shows the punch too.
    m_playerSprite->shootEnegy(direction);
    engine::Node* lane = getLaneNode(direction);
    if (!lane || lane->getChildren().empty()) return;
    // Only the earliest arrival still walking on that arm can be reached.
    auto* front = dynamic_cast<KFEnemySprite*>(lane->getChildren().front());
    // A first child that is no longer in status 1 ends the search: the enemies behind it are not
    // tried.
    if (!front || front->getGLStatus() != GLSPrite::GL_STATUS_1) return;
    // The reach is one cell. At a width of 1080 that is about 154 units, and an enemy walking at
    // its plain speed crosses from there to its end 40 units from the centre in about a quarter of
    // a second.
    if (front->getPosition().distance(centre()) > cellSize()) return;
    front->hitOut();
    m_ownScoreNode->addScore(kHitScore);
    MusicManager::getInstance()->playEffect(EFFECT_HIT, false);
}

void KungfuGameLayer::gameover() {
    // Stored before the change of layer, and taken from this game's own score node because the
    // base's stays empty.
    GlobalData::getInstance()->m_lastScore = m_ownScoreNode->getCurrentScore();
    gotoGameoverLayer(kGameOverDelay);
}
