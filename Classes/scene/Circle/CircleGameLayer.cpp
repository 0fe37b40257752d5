// The hoops game.
#include "scene/Circle/CircleGameLayer.h"

#include "GlobalData.h"
#include "MusicManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "scene/Circle/CIJumpSprite.h"
#include "scene/Circle/CIPowerNode.h"
#include "scene/Circle/CIRopeCircleNode.h"
#include "scene/Global/GLLandscapeView.h"
#include "scene/ScoreNode.h"

namespace {

// Runs the rounds of the hoops game: it builds the scene, hangs a hoop on a track the figure can
// really fly, and moves on after a landing beyond it. The figure, the landscape and the hoops sit
// under one base node that moveGameBase shifts as a camera, while the power ring and the score
// stay fixed to the window. Positions therefore pass between parents as world coordinates. A jump
// brings the hoop's right half to the front; gotoNextLevel puts it back, hangs the next hoop one
// window on and scrolls there before touches are accepted again.
constexpr float kGroundPerHeight = 0.35f;
constexpr float kStandingX = 150;
constexpr float kStandingAboveGround = 60;
constexpr int kPowerNodeZ = 4;
constexpr int kHoopsZ = 0;
constexpr int kFigureZ = 1;
// The figure is drawn over the hoops but under this parent, so with the right half moved here it
// appears to pass through the ring.
constexpr int kFrontHalvesZ = 2;
constexpr engine::Color3B kScoreColour{65, 59, 71};
constexpr float kScoreFontSize = 60;
constexpr float kScoreTopOffset = 90;
constexpr float kGuideFontSize = 60;
// Hoops hang on tracks of this power range, between these points of the track.
constexpr float kLeastHoopPower = 0.3f;
constexpr float kHoopPowerRange = 0.7f;
constexpr long kFirstHoopPoint = 10;
constexpr long kHoopPointRange = 30;
// The hoop lies at least this far inside the window's right edge.
constexpr float kRightEdgeMargin = 150;
constexpr float kLeastHoopSize = 230;
constexpr float kHoopSizeRange = 70;
// The ring's bottom stays at least this far above the ground line.
constexpr double kRingAboveGround = 100;
// Short windows have track points too low for any ring: the size draw gives up after this many tries,
// and the track draw after this many tracks.
constexpr int kSizeTries = 1000;
constexpr int kTrackTries = 100;
constexpr int kScorePerHoop = 1;
constexpr float kLevelChangeSeconds = 0.3f;
constexpr float kGameOverDelay = 0.5f;

engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }
float groundHeight() { return kGroundPerHeight * window().height; }

// Moves a node to another parent, keeping where it is in the world.
void reparentKeepingWorldPosition(engine::Node* node, engine::Node* parent) {
    if (!node || !parent || !node->getParent()) return;
    // Leaving the old parent drops its reference, which may be the last one; this one keeps the
    // node alive until it is added again.
    const engine::RefPtr<engine::Node> hold(node);
    const engine::Vec2 world = node->getParent()->convertToWorldSpace(node->getPosition());
    node->removeFromParentAndCleanup(false);
    parent->addChild(node);
    node->setPosition(parent->convertToNodeSpace(world));
}

}  // namespace

CircleGameLayer* CircleGameLayer::instance = nullptr;

CircleGameLayer::~CircleGameLayer() {
    if (instance == this) instance = nullptr;
}

CircleGameLayer* CircleGameLayer::shareCircleGameLayer() { return instance; }

bool CircleGameLayer::init() {
    if (!GameLayerBase::init()) return false;
    // Set before the children are built, because the figure's setPosition already looks the layer
    // up through it.
    instance = this;
    addGameBackground();
    const engine::Size win = window();
    const float ground = groundHeight();
    const engine::Vec2 standing(kStandingX, ground + kStandingAboveGround);
    addBottomLine(ground);

    CIPowerNode* power = CIPowerNode::create();
    if (!power) return false;
    addChild(power, kPowerNodeZ);

    addClipAreaWithBottomHeight(ground, nullptr);
    if (!m_clipNode) return false;
    m_gameBase = engine::Node::create();
    m_clipNode->addChild(m_gameBase);
    m_gameBase->setPosition(engine::Vec2(0, 0));

    m_landscape = GLLandscapeView::create(0, ScrollImage::DIRECTION_HORIZONTAL, false);
    if (!m_landscape) return false;
    m_gameBase->addChild(m_landscape);
    m_landscape->addStarView();
    m_landscape->addCloudView();

    m_jumpSprite = CIJumpSprite::create();
    if (!m_jumpSprite) return false;
    m_gameBase->addChild(m_jumpSprite, kFigureZ);
    m_jumpSprite->setPosition(standing);

    m_ropeCircleParent01 = engine::Node::create();
    m_gameBase->addChild(m_ropeCircleParent01, kHoopsZ);
    m_ropeCircleParent02 = engine::Node::create();
    m_gameBase->addChild(m_ropeCircleParent02, kFrontHalvesZ);

    m_gameScoreNode = ScoreNode::create();
    if (!m_gameScoreNode) return false;
    addChild(m_gameScoreNode);
    m_gameScoreNode->setColor(kScoreColour);
    m_gameScoreNode->setFontSize(kScoreFontSize);
    m_gameScoreNode->setPosition(engine::Vec2(win.width / 2, win.height - kScoreTopOffset));
    m_gameScoreNode->setSoundId(EFFECT_SCORE);

    // Needs the hoop parent created above, and the base node still at 0, where world and window
    // positions agree.
    generateNewCircles(standing);
    addGuide(engine::Vec2(win.width / 2, 3 * win.height / 4), kGuideFontSize);
    return true;
}

void CircleGameLayer::gameover() {
    // A second call during the delay would otherwise store the score and switch screens again.
    if (m_over) return;
    m_over = true;
    GlobalData::getInstance()->m_lastScore = m_gameScoreNode ? m_gameScoreNode->getCurrentScore() : 0;
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kGameOverDelay),
        engine::CallFunc::create([this] {
            unscheduleAllCallbacks();
            gotoGameoverLayer(0);
        }),
    }));
}

void CircleGameLayer::moveGameBase(float dx) {
    // A figure 30 past its limit calls this with -30, which shifts figure, hoops and landscape
    // left together.
    if (m_gameBase) m_gameBase->setPositionX(m_gameBase->getPositionX() + dx);
}

void CircleGameLayer::generateNewCircles(const engine::Vec2& base) {
    const float width = window().width;
    const double lowestBottom = static_cast<double>(groundHeight()) + kRingAboveGround;
    engine::Vec2 centre = base;
    float size = kLeastHoopSize;
    for (int track = 0; track < kTrackTries; ++track) {
        // Powers run from 0.3 to just under 1, so every hoop hangs on a track that a hold can
        // reach.
        const float power = kLeastHoopPower + kHoopPowerRange * engine::random::uniform();
        const engine::PointArray* points = CIJumpSprite::getParaTrack(power);
        engine::Vec2 point;
        do {
            // Picks one of the points 10 to 39 of the track's 50, leaving out both ends, where the
            // track is near the ground. The loop's test uses the standing point instead of base,
            // because the next level's base lies a window further right. In a window 1000 wide, a
            // point may be at most 700 from the start.
            const long index = kFirstHoopPoint + engine::random::lrand48() % kHoopPointRange;
            point = points->getControlPointAtIndex(static_cast<std::ptrdiff_t>(index));
        } while (point.x + kStandingX > width - kRightEdgeMargin);
        centre = base + point;
        // A point too low for the smallest ring takes a new track rather than drawing sizes for ever.
        if ((static_cast<double>(centre.y) - kLeastHoopSize / 2) - lowestBottom < 0) continue;
        // With the lowest bottom at 450 and the centre at 580, this is 2 * 130 = 260. A drawn size
        // of 250 ends at 455 and is kept, while 280 would end at 440 and is drawn again.
        const float largestFit = static_cast<float>(2 * (static_cast<double>(centre.y) - lowestBottom));
        for (int tries = 0; tries < kSizeTries; ++tries) {
            size = kLeastHoopSize + kHoopSizeRange * engine::random::uniform();
            if ((static_cast<double>(centre.y) - size / 2) - groundHeight() >= kRingAboveGround) break;
            // Reached only when the last draw failed too. The test above the loop ensures that
            // this size is not below the smallest ring.
            if (tries + 1 == kSizeTries) size = largestFit;
        }
        addNewCircle(centre, size);
        return;
    }
    engine::log("CircleGameLayer: no track point leaves room for a ring above the ground; the smallest ring hangs low");
    // The centre is still the point drawn from the last track.
    addNewCircle(centre, kLeastHoopSize);
}

void CircleGameLayer::addNewCircle(const engine::Vec2& centre, float size) {
    CIRopeCircleNode* hoop = CIRopeCircleNode::create(centre, size);
    m_ropeCircleParent01->addChild(hoop);
    // The hoop parent moves a window left with each level, so a world position must be converted.
    // With windows 1000 wide and the parent at -2000, a world x of 1650 becomes 3650.
    hoop->setPosition(m_ropeCircleParent01->convertToNodeSpace(centre));
}

void CircleGameLayer::changeRightCirlceParent(bool front) {
    const auto& hoops = m_ropeCircleParent01->getChildren();
    if (hoops.empty()) return;
    auto* hoop = static_cast<CIRopeCircleNode*>(hoops.back());
    if (front) {
        // After a landing short of the hoop, the half is still in front and the check still runs,
        // so another jump changes nothing here.
        if (m_ropeCircleParent02->getChildrenCount() > 0) return;
        hoop->startCheckCollection();
        reparentKeepingWorldPosition(hoop->getRightCircle(), m_ropeCircleParent02);
    } else {
        hoop->stopCheckCollection();
        const auto& halves = m_ropeCircleParent02->getChildren();
        if (!halves.empty()) reparentKeepingWorldPosition(halves.back(), hoop);
    }
}

void CircleGameLayer::gotoNextLevel() {
    const engine::Size win = window();
    m_gameScoreNode->addScoreWithAction(kScorePerHoop, true);
    // Must come before the new hoop is added: the current hoop is found as the last child, and
    // afterwards that would be the new one, which would receive the old half.
    changeRightCirlceParent(false);
    generateNewCircles(engine::Vec2(win.width + kStandingX, groundHeight() + kStandingAboveGround));

    const float figureX = m_jumpSprite->getWorldPosition().x;
    // A figure landed at world x 500 moves by 150 - 500 = -350, back to the standing point.
    const engine::Vec2 back(kStandingX - figureX, 0);
    m_jumpSprite->runAction(engine::Sequence::create({
        engine::MoveBy::create(kLevelChangeSeconds, back),
        engine::CallFunc::create([this] {
            // Touches open only once the scroll is over, so no jump starts while the hoops are
            // moving.
            if (CIPowerNode* power = CIPowerNode::shareCIPowerNode()) power->setCanTouch(true);
            const auto& hoops = m_ropeCircleParent01->getChildren();
            // Two hoops exist during the scroll. The first child is the one just passed, now out
            // to the left; the new one remains as the current hoop.
            if (!hoops.empty()) hoops.front()->removeFromParent();
            // The next crossing check then starts from the standing point and not from where the
            // last jump ended.
            m_jumpSprite->setPrePosX(kStandingX);
            m_jumpSprite->setJumpTimes(0);
        }),
    }));
    // The new hoop was placed from a start one window to the right, so a full window's shift
    // brings it to its place relative to the standing figure.
    m_ropeCircleParent01->runAction(engine::MoveBy::create(kLevelChangeSeconds, engine::Vec2(-win.width, 0)));
    m_landscape->runAction(engine::MoveBy::create(kLevelChangeSeconds, back));
}
