// The jump cloud game.
#include "scene/JumpCloud/JumpCloudGameLayer.h"

#include "GlobalData.h"
#include "MusicManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerPhysicsContact.h"
#include "scene/GuideNode.h"
#include "scene/JumpCloud/JCJumper.h"
#include "scene/JumpCloud/JCPowerNode.h"
#include "scene/JumpCloud/JCSky.h"
#include "scene/ScoreNode.h"

namespace {

constexpr float kGuideFontSize = 60;
constexpr const char* kGuidePicture = "guide_5.png";
// The guide picture stands on this point above the figure.
const engine::Vec2 kGuidePictureAboveFigure(0, 110);
// Bottom centre, so the picture extends upward from its point whatever its height.
const engine::Vec2 kGuidePictureAnchor(0.5f, 0);
constexpr float kGameOverDelay = 0.5f;

}  // namespace

JumpCloudGameLayer* JumpCloudGameLayer::instance = nullptr;

JumpCloudGameLayer::~JumpCloudGameLayer() {
    // A newer layer may already have stored itself here in init(); the check keeps this destructor
    // from clearing that pointer.
    if (instance == this) instance = nullptr;
}

JumpCloudGameLayer* JumpCloudGameLayer::shareJumpCloudGameLayer() { return instance; }

bool JumpCloudGameLayer::init() {
    if (!GameLayerBase::init()) return false;
    // Set before the children are built, so code that asks for the layer while they are created
    // finds it; getters for children not built yet return null.
    instance = this;
    m_over = false;
    addGameBackground();
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();

    m_sky = JCSky::create();
    if (!m_sky) return false;
    addChild(m_sky);
    m_jumper = JCJumper::create();
    if (!m_jumper) return false;
    addChild(m_jumper);
    m_powerNode = JCPowerNode::create();
    if (!m_powerNode) return false;
    const engine::Size figure = m_jumper->getFactSize(true);
    // A point in the figure's own space, because the node rides on it: a 100 x 140 figure gives
    // (50, 70).
    m_powerNode->setPosition(engine::Vec2(figure.width / 2, figure.height / 2));
    m_jumper->addChild(m_powerNode);

    addScoreNode();
    // Required, unlike the guide below: gameover() reads the score through this pointer.
    if (!m_scoreNode) return false;
    m_scoreNode->setSoundId(EFFECT_SCORE);

    addGuide(engine::Vec2(win.width / 2, win.height / 2), kGuideFontSize);
    if (m_guideNode) {
        engine::Sprite* picture =
            m_guideNode->addSprite(kGuidePicture, m_jumper->getPosition() + kGuidePictureAboveFigure);
        if (picture) picture->setAnchorPoint(kGuidePictureAnchor);
    }
    m_jumper->startGame();
    return true;
}

void JumpCloudGameLayer::onEnter() {
    GameLayerBase::onEnter();
    m_eventDispatcher->addEventListenerWithSceneGraphPriority(engine::EventListenerPhysicsContact::create(), this);
}

void JumpCloudGameLayer::onExit() {
    GameLayerBase::onExit();
    // Pairs with onEnter(), which adds a listener at each entry; without this they would pile up.
    m_eventDispatcher->removeEventListenersForTarget(this);
}

void JumpCloudGameLayer::gameover() {
    if (m_over) return;
    m_over = true;
    m_jumper->unscheduleAllCallbacks();
    // Read before the delay, so the stored score is the one at the moment the game ended.
    GlobalData::getInstance()->m_lastScore = m_scoreNode->getCurrentScore();
    runAction(engine::Sequence::create(engine::DelayTime::create(kGameOverDelay), engine::CallFunc::create([this] {
                                           unscheduleAllCallbacks();
                                           gotoGameoverLayer(0);
                                       })));
}
