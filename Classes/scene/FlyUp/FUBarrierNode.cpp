// One fly up barrier.
#include "scene/FlyUp/FUBarrierNode.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "scene/FlyUp/FURoleSprite.h"
#include "scene/FlyUp/FlyUpGameLayer.h"
#include "scene/Global/GLSPrite.h"
#include "scene/ScoreNode.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

constexpr const char* kBarFile = "fu_bar2.png";
constexpr const char* kStickFile = "fu_stick4.png";
constexpr int kTypeCount = 5;
constexpr int kNoType = -1;
// The bars reach 0.75 W out from the gap's edges at +-W/4.
constexpr float kBarLengthFraction = 0.75f;
// A bar covers the range from W/4 to W on its side. Moved in by W/4 it still ends at 0.75 W,
// beyond the window's edge at W/2, so no hole opens on the outside.
constexpr float kGapHalfFraction = 0.25f;
// Type 0: each bar moves W/4 in and back, 0.5 s each way.
constexpr float kBarMoveSeconds = 0.5f;
// The stick length, from half the gap, halved again, times 0.9, averaged with itself.
constexpr double kStickLengthFactor = 0.9;

// Speeds in degrees a second, normal and reversed, of the stick types.
constexpr float kTwoSticksSpeed = 230, kTwoSticksReversed = -230;
constexpr float kThreeSticksSpeed = 120, kThreeSticksReversed = -150;
constexpr float kFourSticksSpeed = 60, kFourSticksReversed = -80;
constexpr float kSwingSpeed = 150, kSwingReversed = -150;
constexpr float kSwingSweep = 150;

// Shared by all barriers, so two barriers built one after the other differ in type. kNoType
// matches no type, which leaves the first choice free.
int g_previousType = kNoType;

engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }

// A node's position is in its parent's space, so the parent does the conversion. Without a parent
// the position is returned as it is.
engine::Vec2 worldOf(const engine::Node* node) {
    const engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

}  // namespace

// For a window 800 wide this gives 800 / 4 * 0.9 = 180. The pivots are 400 apart, so two sticks
// pointing at each other leave 40 between their tips.
double FUBarrierNode::stickLength() {
    const double quarter = static_cast<double>(window().width) / 2 / 2 * kStickLengthFactor;
    return (quarter + quarter) / 2;
}

int FUBarrierNode::previousType() { return g_previousType; }
void FUBarrierNode::setPreviousType(int type) { g_previousType = type; }

bool FUBarrierNode::init() {
    if (!engine::Node::init()) return false;
    const engine::Size win = window();
    const float gapHalf = win.width * kGapHalfFraction;
    m_leftBar = GLSPrite::create(kBarFile);
    m_rightBar = GLSPrite::create(kBarFile);
    if (!m_leftBar || !m_rightBar) {
        engine::log("FUBarrierNode::init: no picture %s", kBarFile);
        return false;
    }
    const float barWidth = m_leftBar->getContentSize().width;
    // The bar is scaled as a whole, its height included. A picture without width keeps scale 1 to
    // avoid dividing by zero.
    const float barScale = barWidth > 0 ? win.width * kBarLengthFraction / barWidth : 1.0f;
    // Anchored at its right end, the left bar reaches outward from the gap's edge, so its position
    // is that of its inner end. The right bar mirrors this.
    m_leftBar->setAnchorPoint(engine::Vec2(1, 0.5f));
    m_leftBar->setPosition(engine::Vec2(-gapHalf, 0));
    m_leftBar->setScale(barScale);
    m_rightBar->setAnchorPoint(engine::Vec2(0, 0.5f));
    m_rightBar->setPosition(engine::Vec2(gapHalf, 0));
    m_rightBar->setScale(barScale);
    // The sticks hang from plain nodes at the bars' inner ends and not from the bars, so they
    // don't inherit the bars' scale.
    m_leftPivot = engine::Node::create();
    m_leftPivot->setPosition(engine::Vec2(-gapHalf, 0));
    m_rightPivot = engine::Node::create();
    m_rightPivot->setPosition(engine::Vec2(gapHalf, 0));
    addChild(m_leftBar);
    addChild(m_rightBar);
    addChild(m_leftPivot);
    addChild(m_rightPivot);
    return true;
}

// Makes a new or recycled barrier ready: clears the old guard, picks a type and builds its guard.
// The barrier must already stand at its new place, because the pass test starts from the position
// recorded here.
void FUBarrierNode::resetStatus() {
    const engine::Size win = window();
    const float gapHalf = win.width * kGapHalfFraction;
    m_leftPivot->removeAllChildren();
    m_rightPivot->removeAllChildren();
    m_leftBar->stopAllActions();
    m_rightBar->stopAllActions();
    // Closing bars may have been stopped halfway, and their moves are relative, so without this
    // they would go on from a shifted place.
    m_leftBar->setPosition(engine::Vec2(-gapHalf, 0));
    m_rightBar->setPosition(engine::Vec2(gapHalf, 0));

    // The pass test compares the last check's height with the current one, so the old height from
    // before the move must not remain.
    m_worldPosition = worldOf(this);
    m_passed = false;

    do {
        // Draws again until the type differs from the last one chosen: after type 3 only 0, 1, 2
        // and 4 can come.
        m_type = static_cast<int>(engine::random::lrand48() % kTypeCount);
    } while (m_type == g_previousType);
    g_previousType = m_type;

    // Each bar travels W/4, its distance from the centre, so the two meet in the middle once a
    // second and part again. This type has no sticks and returns before they are linked.
    if (m_type == TYPE_CLOSING_BARS) {
        const float d = gapHalf;
        auto closing = [](float dx) {
            return engine::RepeatForever::create(
                engine::Sequence::create({engine::MoveBy::create(kBarMoveSeconds, engine::Vec2(dx, 0)),
                                          engine::MoveBy::create(kBarMoveSeconds, engine::Vec2(-dx, 0))}));
        };
        m_leftBar->runAction(closing(d));
        m_rightBar->runAction(closing(-d));
        return;
    }

    const bool reversed = engine::random::lrand48() % 2 == 1;
    switch (m_type) {
        case TYPE_TWO_STICKS: {
            const float g = reversed ? kTwoSticksReversed : kTwoSticksSpeed;
            for (float a : {0.0f, 180.0f}) linkStick03(m_leftPivot, a, g);
            // The right side mirrors the left: an angle a on the left becomes 180 - a on the
            // right, and the opposite speed keeps the two sides mirrored as they turn.
            for (float a : {180.0f, 360.0f}) linkStick03(m_rightPivot, a, -g);
            break;
        }
        case TYPE_THREE_STICKS: {
            const float g = reversed ? kThreeSticksReversed : kThreeSticksSpeed;
            for (float a : {0.0f, 120.0f, 240.0f}) linkStick03(m_leftPivot, a, g);
            // 420 is the same direction as 60, so these three angles mirror 0, 120 and 240.
            for (float a : {180.0f, 300.0f, 420.0f}) linkStick03(m_rightPivot, a, -g);
            break;
        }
        case TYPE_FOUR_STICKS: {
            const float g = reversed ? kFourSticksReversed : kFourSticksSpeed;
            for (float a : {0.0f, 90.0f, 180.0f, 270.0f}) linkStick03(m_leftPivot, a, g);
            for (float a : {0.0f, 90.0f, 180.0f, 270.0f}) linkStick03(m_rightPivot, a, -g);
            break;
        }
        default: {
            const float g = reversed ? kSwingReversed : kSwingSpeed;
            // The two left sticks swap places between -75 and 75 and cross at 0, pointing into the
            // gap. The right pair does the same between 105 and 255 and crosses at 180. A sweep of
            // 150 at speed 150 takes 1 s each way.
            linkStick02(m_leftPivot, -75, kSwingSweep, g);
            linkStick02(m_leftPivot, 75, -kSwingSweep, g);
            linkStick02(m_rightPivot, 255, -kSwingSweep, g);
            linkStick02(m_rightPivot, 105, kSwingSweep, g);
            break;
        }
    }
}

// Builds a stick at rest for both link methods, which add the motion. Returns null when the
// picture is missing, and the callers then go on without that stick.
static GLSPrite* addStick(engine::Node* pivot, float angle) {
    GLSPrite* stick = GLSPrite::create(kStickFile);
    if (!stick) {
        engine::log("FUBarrierNode: no picture %s", kStickFile);
        return nullptr;
    }
    stick->setPosition(engine::Vec2::ZERO);
    // The anchor is close to one end of the picture, so a rotation swings the stick about the
    // pivot and not about its own middle.
    stick->setAnchorPoint(engine::Vec2(FUBarrierNode::kStickAnchorX, 0.5f));
    stick->setRotation(angle);
    const float width = stick->getContentSize().width;
    // Scales the picture so that its displayed width is the stick length, whatever its size in
    // pixels.
    if (width > 0) stick->setScale(static_cast<float>(FUBarrierNode::stickLength() / width));
    // Only a quarter of the length counts for hits. hits() uses the same factor to move that box
    // along the stick.
    stick->setScaleFactorX(FUBarrierNode::kStickHitFactorX);
    pivot->addChild(stick);
    return stick;
}

void FUBarrierNode::linkStick03(engine::Node* pivot, float angle, float speed) {
    GLSPrite* stick = addStick(pivot, angle);
    if (!stick) return;
    // A turn by `speed` degrees takes one second and repeats, so the value is the speed in degrees
    // a second and its sign the direction.
    stick->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, speed)));
}

void FUBarrierNode::linkStick02(engine::Node* pivot, float angle, float sweep, float speed) {
    GLSPrite* stick = addStick(pivot, angle);
    if (!stick) return;
    // Only the whole, unsigned part of the speed sets the timing; the direction of the swing comes
    // from the sign of the sweep. The division below needs this value to be other than zero.
    const float wholeSpeed = std::fabs(std::trunc(speed));
    if (wholeSpeed == 0) return;  // a stick that cannot swing stands still
    const float t = std::fabs(std::trunc(sweep)) / wholeSpeed;
    stick->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::RotateBy::create(t, sweep), engine::RotateBy::create(t, -sweep)})));
}

bool FUBarrierNode::hits(GLSPrite* part, const engine::Rect& figure) const {
    engine::Rect box = part->getWorldBoundBox();
    const double shift = stickLength() * (1.0 - static_cast<double>(part->getScaleFactorX()));
    // Rotation counts clockwise in degrees, while cos and sin expect counterclockwise radians,
    // hence the minus. A stick rotated by 90 points down: a is -pi/2 and the whole shift goes to
    // -y. The pivots themselves are not rotated, so the stick's own rotation is enough.
    const double a = -static_cast<double>(part->getRotation()) * std::numbers::pi / 180.0;
    box.origin.x += static_cast<float>(std::cos(a) * shift);
    box.origin.y += static_cast<float>(std::sin(a) * shift);
    return box.intersectsRect(figure);
}

// To be called once per frame. It settles the score first and the contact after it, and returns
// true when the figure was hit. Without a live layer or a figure it does nothing and returns
// false.
bool FUBarrierNode::checkCollision() {
    FlyUpGameLayer* layer = FlyUpGameLayer::shareFlyUpGameLayer();
    if (!layer || !layer->getRoleSprite()) return false;
    FURoleSprite* figure = layer->getRoleSprite();
    const engine::Vec2 here = worldOf(this);
    const engine::Vec2 f = figure->getWorldPosition();

    // Half the barrier's height: that of the bar as displayed when only the bars guard the gap,
    // otherwise the full reach of a stick pointing straight up.
    const double half = m_type == TYPE_CLOSING_BARS
                            ? static_cast<double>(m_leftBar->getContentSize().height * m_leftBar->getScaleY()) / 2
                            : stickLength();
    // Scores when the barrier's top was above the figure's centre at the last check and is now
    // level with it or below. With a half height of 180 and the figure at 500, going from 330 to
    // 310 moves the top from 510 to 490 and counts. m_passed keeps a figure that falls back and
    // rises again from scoring twice, until resetStatus() clears it.
    if (static_cast<double>(m_worldPosition.y) + half > f.y && static_cast<double>(here.y) + half <= f.y &&
        !m_passed) {
        m_passed = true;
        if (ScoreNode* score = layer->getNewScoreNode()) score->addScore(1);
    }
    // Updated only after the test, which would otherwise compare the height with itself. It
    // happens on every check, scored or not.
    m_worldPosition = here;

    const engine::Rect figureBox = figure->getWorldBoundBox();
    // Each side's bar is tested before the sticks on its pivot. The cast below relies on the
    // pivots holding only sticks made by addStick().
    for (auto [bar, pivot] : {std::pair{m_leftBar, m_leftPivot}, std::pair{m_rightBar, m_rightPivot}}) {
        bool hit = hits(bar, figureBox);
        if (!hit) {
            for (engine::Node* child : pivot->getChildren()) {
                if (hits(static_cast<GLSPrite*>(child), figureBox)) {
                    hit = true;
                    break;
                }
            }
        }
        if (hit) {
            figure->crash();
            return true;
        }
    }
    return false;
}
