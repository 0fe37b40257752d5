// The gap-jump game layer.
#include "scene/JumpingFool/JumpingFoolGameLayer.h"

#include "GlobalData.h"
#include "MusicManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "scene/Global/GLLandscapeView.h"
#include "scene/Global/JFBottom.h"
#include "scene/Global/ScrollImage.h"
#include "scene/JumpingFool/JFJumper.h"
#include "scene/JumpingFool/JFPowerNode.h"
#include "scene/JumpingFool/JFSingleStick.h"
#include "scene/JumpingFool/JFStickNode.h"
#include "scene/ScoreNode.h"

namespace {

// The ground line's share of the window height; the world shows only above it.
constexpr float kGroundShare = 0.35f;
constexpr float kLandscapeDepth = 0;
// Share of the world's scroll that the landscape follows. In a window 1080 wide the world moves
// 432 a second and the landscape 172.8, so it looks farther away than the sticks, which follow in
// full.
const engine::Vec2 kLandscapeRatio(0.4f, 1.0f);
constexpr int kStickDepth = 2;
const engine::Vec2 kStickRatio(1.0f, 0.0f);
constexpr int kGroundStripDepth = 4;
const engine::Vec2 kGroundStripRatio(1.0f, 1.0f);
// The ground strip's tiles squeeze their light strips into this band height.
constexpr float kGroundStripBand = 672;
// The world and the ground strip scroll this share of the window width a second.
constexpr float kScrollShareOfWidth = 0.4f;
constexpr float kScrollStepSeconds = 1;
constexpr float kFirstPairDelay = 0.1f;
// A new pair starts this far beyond the right edge, centred half a stick further.
constexpr float kPairStartBeyondEdge = 5;
// The rule shows 100 above three quarters of the height.
constexpr float kGuideHeightShare = 0.75f;
constexpr float kGuideAbove = 100;
constexpr float kGuideFontSize = 60;
constexpr float kGameOverDelay = 0.2f;
constexpr float kNoFurtherDelay = 0;

engine::Size windowSize() { return engine::Director::getInstance()->getVisibleSize(); }

engine::Action* scrollForever(float width) {
    return engine::RepeatForever::create(
        engine::MoveBy::create(kScrollStepSeconds, engine::Vec2(-kScrollShareOfWidth * width, 0)));
}

}  // namespace

JumpingFoolGameLayer* JumpingFoolGameLayer::instance = nullptr;

JumpingFoolGameLayer::~JumpingFoolGameLayer() {
    // Clears the pointer only if it is still this layer's; a newer layer may have replaced it.
    if (instance == this) instance = nullptr;
}

JumpingFoolGameLayer* JumpingFoolGameLayer::shareJumpingFoolGameLayer() { return instance; }

bool JumpingFoolGameLayer::init() {
    if (!GameLayerBase::init()) return false;
    instance = this;
    m_over = false;
    const engine::Size win = windowSize();
    const float ground = kGroundShare * win.height;
    engine::log("dwinsize width:%f %f bottom,%f", win.width, win.height, ground);
    addGameBackground();

    // Everything in the world shows only above the ground line.
    addClipAreaWithRect(engine::Rect(0, ground, win.width, win.height - ground), false, nullptr);
    m_world = engine::ParallaxNode::create();
    // Inside the clip node because the lower sticks reach far below the ground line: each is 1024
    // long, and only the end that rises above the line may show.
    m_clipNode->addChild(m_world, 0);
    addBottomLine(ground);

    GLLandscapeView* landscape = GLLandscapeView::create(0, ScrollImage::DIRECTION_HORIZONTAL, false);
    m_world->addChild(landscape, kLandscapeDepth, kLandscapeRatio, engine::Vec2::ZERO);
    landscape->addGroundView(ground);
    landscape->addCloudView();
    landscape->addStarView();

    // Holds the pairs at one depth, so its children stay in the order they were added;
    // shouldGenerateNextOne() relies on that.
    m_stickContainer = engine::Node::create();
    m_world->addChild(m_stickContainer, kStickDepth, kStickRatio, engine::Vec2::ZERO);

    // A child of the layer, not of the clipped world, so it can show below the ground line and has
    // a scroll of its own.
    m_groundStrip = engine::ParallaxNode::create();
    addChild(m_groundStrip, 0);
    JFBottom* firstTile = JFBottom::create(kGroundStripBand);
    JFBottom* secondTile = JFBottom::create(kGroundStripBand);
    ScrollImage* strip = ScrollImage::create({firstTile, secondTile}, firstTile->getContentSize().width, false,
                                             ScrollImage::DIRECTION_HORIZONTAL);
    m_groundStrip->addChild(strip, kGroundStripDepth, kGroundStripRatio, engine::Vec2::ZERO);
    strip->start();

    m_jumper = JFJumper::create();
    m_powerNode = JFPowerNode::create();
    // Both are needed from here on: the contact rule and shouldGenerateNextOne() use the figure
    // without checking it.
    if (!m_jumper || !m_powerNode) {
        engine::log("JumpingFoolGameLayer::init: the figure or the touch receiver failed to build");
        return false;
    }
    addChild(m_jumper, 0);
    addChild(m_powerNode, 0);

    addScoreNode();
    if (m_scoreNode) m_scoreNode->setSoundId(EFFECT_SCORE);
    addGuide(engine::Vec2(win.width / 2, kGuideHeightShare * win.height + kGuideAbove), kGuideFontSize);

    // Same speed for both, so the sticks and the ground move together.
    m_world->runAction(scrollForever(win.width));
    m_groundStrip->runAction(scrollForever(win.width));
    // Fires once, for the first pair. Later pairs come from JFJumper::land(), so a figure that
    // stays on the ground brings no new ones.
    scheduleOnce(&JumpingFoolGameLayer::start, kFirstPairDelay);
    return true;
}

void JumpingFoolGameLayer::onEnter() {
    GameLayerBase::onEnter();
    engine::EventListenerPhysicsContact* listener = engine::EventListenerPhysicsContact::create();
    listener->onContactBegin = [this](engine::PhysicsContact& contact) { return onContactBegin(contact); };
    m_eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
}

void JumpingFoolGameLayer::onExit() {
    GameLayerBase::onExit();
    m_eventDispatcher->removeEventListenersForTarget(this);
}

void JumpingFoolGameLayer::start(float) { generateStick(); }

// The world stays in the tree and is still drawn. With the pairs' updates halted, none can score
// during the crash fall.
void JumpingFoolGameLayer::stop() { m_world->onExit(); }

void JumpingFoolGameLayer::generateStick() {
    JFStickNode* pair = JFStickNode::create();
    const engine::Size win = windowSize();
    // The container has drifted left with the world, so the window point must be converted at the
    // time of birth. At a width of 1080 the point is x = 1164.5, which puts the sticks' left side
    // at 1085; after 10 s of scrolling the container is 4320 to the left and the converted x is
    // 5484.5.
    const engine::Vec2 place = m_stickContainer->convertToNodeSpace(
        engine::Vec2(win.width + kPairStartBeyondEdge + JFSingleStick::kWidth / 2, kGroundShare * win.height));
    // Must come before place(), which records the pair's last seen x in world space and needs the
    // parent chain for that.
    m_stickContainer->addChild(pair);
    pair->place(place);
}

bool JumpingFoolGameLayer::shouldGenerateNextOne() {
    // Pairs remove themselves after leaving the window, so the container can be empty, and back()
    // needs at least one child.
    if (m_stickContainer->getChildren().empty()) return true;
    engine::Node* last = m_stickContainer->getChildren().back();
    // World space, because a pair's own position stays fixed while its container scrolls.
    const float x = last->getParent()->convertToWorldSpace(last->getPosition()).x;
    // Compares the pair's centre with the figure's left side. In a window 1080 wide the figure
    // stands at x = 162, so a figure 100 wide allows the next pair once the last one's centre is
    // at 112 or less.
    return x <= m_jumper->getPositionX() - m_jumper->getFactSize(true).width / 2;
}

bool JumpingFoolGameLayer::onContactBegin(engine::PhysicsContact& contact) {
    // Further contacts during the fall would replay the crash sound and restart the drop.
    if (m_over) return false;
    const engine::Node* a = contact.getNodeA();
    const engine::Node* b = contact.getNodeB();
    if (!a || !b) return false;
    const int tagA = a->getTag();
    const int tagB = b->getTag();
    // The two nodes can arrive in either order, so both are tested; a stick touching another stick
    // has tag 0 on both sides and does not match.
    const bool stickMeetsFigure = (tagA == JFSingleStick::kStickTag && tagB == JFJumper::kJumperTag) ||
                                  (tagA == JFJumper::kJumperTag && tagB == JFSingleStick::kStickTag);
    if (stickMeetsFigure) {
        MusicManager::getInstance()->playEffect(EFFECT_CRASH, false);
        stop();
        // The figure is the layer's child, not the world's, so its fall runs on while the world
        // stands still. The end of that fall calls gameover().
        m_jumper->drop();
        m_over = true;
    }
    // False on every path: the touch is only noticed, with no physical response wanted.
    return false;
}

void JumpingFoolGameLayer::gameover() {
    GlobalData::getInstance()->m_lastScore = m_scoreNode ? m_scoreNode->getCurrentScore() : 0;
    // Run on the layer, since the world's actions are halted by now.
    runAction(engine::Sequence::create(engine::DelayTime::create(kGameOverDelay), engine::CallFunc::create([this] {
                                           unscheduleAllCallbacks();
                                           gotoGameoverLayer(kNoFurtherDelay);
                                       })));
}
