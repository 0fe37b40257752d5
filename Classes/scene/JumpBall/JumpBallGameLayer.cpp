// The jump ball cloud-climbing game.
#include "scene/JumpBall/JumpBallGameLayer.h"

#include "GlobalData.h"
#include "Notifications.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "scene/GuideNode.h"
#include "scene/JumpBall/JBBallGroup.h"
#include "scene/JumpBall/JBBallSprite.h"
#include "scene/JumpBall/JBJumpSprite.h"
#include "scene/JumpBall/JBScoreNode.h"
#include "scene/OwnTouchListener.h"

namespace {

// Builds the cloud-climbing scene and passes touches on to the figure. The ground line, the figure
// and the clouds hang on one world node that moveGame() scrolls, while the score hangs on the
// layer itself and so stays put. A touch steers the figure and, when it stands on the ground, also
// starts a jump. gameover() shuts off the touches and the cloud check first and changes the screen
// only after a delay.
constexpr int kBallGroupZOrder = 1;
constexpr int kJumpSpriteZOrder = 2;
const engine::Color3B kScoreColor(65, 59, 71);
constexpr float kScoreFontSize = 60;
// The score sits this far below the window's top.
constexpr float kScoreTopOffset = 90;
// The rule shows at (W/2, 3H/4).
constexpr float kGuideHeightFraction = 0.75f;
constexpr float kGuideFontSize = 60;
constexpr float kGameOverDelay = 0.5f;
constexpr float kStandingOffset = JBJumpSprite::kFigureHeight / 2;

}  // namespace

JumpBallGameLayer* JumpBallGameLayer::instance = nullptr;

JumpBallGameLayer::JumpBallGameLayer() : m_touchPoint(0, 0) {}

JumpBallGameLayer::~JumpBallGameLayer() {
    // A newer layer may already have taken the pointer, so a layer clears it only while it still
    // points to itself.
    if (instance == this) instance = nullptr;
}

JumpBallGameLayer* JumpBallGameLayer::shareJumpBallGameLayer() { return instance; }

float JumpBallGameLayer::groundLevel() {
    // A 640 x 1136 window gives (1136 - 640) / 2 = 248, and standingY() then puts the figure's
    // centre at 308.
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    return (win.height - win.width) / 2;
}

float JumpBallGameLayer::standingY() { return groundLevel() + kStandingOffset; }

bool JumpBallGameLayer::init() {
    if (!GameLayerBase::init()) return false;
    // Set before the children are built, because they find the layer only through this pointer.
    // Until each part is created below, its getter returns null.
    instance = this;
    m_touchEnabled = true;
    m_touchBall = false;
    // The count is static and outlives the layer, so it returns to zero before the group below
    // brings in its clouds.
    JBBallSprite::s_BallNumber = 0;
    addGameBackground();

    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    m_worldNode = engine::Node::create();
    addChild(m_worldNode);

    if (engine::Sprite* groundLine = engine::Sprite::create("gl_ground_line.png")) {
        groundLine->setPosition(engine::Vec2(win.width / 2, groundLevel()));
        const float lineWidth = groundLine->getContentSize().width;
        // One factor serves both axes, so a 320 wide picture in a 640 wide window also doubles in
        // height. A missing picture only leaves the line out, whereas a missing figure, cloud
        // group or score fails the set-up.
        if (lineWidth > 0) groundLine->setScale(win.width / lineWidth);
        m_worldNode->addChild(groundLine);
    } else {
        engine::log("JumpBallGameLayer::init: no ground line picture");
    }

    m_jumpSprite = JBJumpSprite::create();
    if (!m_jumpSprite) {
        engine::log("JumpBallGameLayer::init: the figure failed to build");
        return false;
    }
    m_worldNode->addChild(m_jumpSprite, kJumpSpriteZOrder);

    m_ballGroup = JBBallGroup::create();
    if (!m_ballGroup) {
        engine::log("JumpBallGameLayer::init: the clouds failed to build");
        return false;
    }
    m_worldNode->addChild(m_ballGroup, kBallGroupZOrder);

    m_jbScoreNode = JBScoreNode::create();
    if (!m_jbScoreNode) return false;
    addChild(m_jbScoreNode);
    m_jbScoreNode->setColor(kScoreColor);
    m_jbScoreNode->setFontSize(kScoreFontSize);
    m_jbScoreNode->setPosition(engine::Vec2(win.width / 2, win.height - kScoreTopOffset));

    addGuide(engine::Vec2(win.width / 2, win.height * kGuideHeightFraction), kGuideFontSize);
    // Comes last, so that the figure, the clouds and the score exist before the first check.
    m_ballGroup->start();
    return true;
}

void JumpBallGameLayer::onEnter() {
    GameLayerBase::onEnter();
    // After the end the listener claims and ignores every touch.
    addOwnTouchListener(this, &JumpBallGameLayer::touchBegan, &JumpBallGameLayer::touchMoved,
                        &JumpBallGameLayer::touchEnded);
}

void JumpBallGameLayer::onExit() {
    GameLayerBase::onExit();
    // Undoes the registration made in onEnter(), so entering again does not leave two listeners.
    m_eventDispatcher->removeEventListenersForTarget(this);
}

bool JumpBallGameLayer::touchBegan(engine::Touch* touch, engine::Event*) {
    if (!m_touchEnabled) return true;
    if (GuideNode::s_showing) engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
    m_touchPoint = touch->getLocation();
    // Steering also works in the air; only the jump needs the ground. The window's x can serve as
    // the world's x because moveGame() shifts the world only vertically.
    m_jumpSprite->moveX(m_touchPoint.x);
    if (m_jumpSprite->getOnGround()) m_jumpSprite->jump(JBJumpSprite::JUMP_FROM_GROUND);
    return true;
}

void JumpBallGameLayer::touchMoved(engine::Touch*, engine::Event*) {}

void JumpBallGameLayer::touchEnded(engine::Touch*, engine::Event*) {}

// The children keep their own coordinates: after moveGame(-50) a figure at y 700 is still at 700
// in the world but shows 50 lower.
void JumpBallGameLayer::moveGame(float dy) { m_worldNode->setPositionY(m_worldNode->getPositionY() + dy); }

void JumpBallGameLayer::gameover() {
    // The figure's two moves can both find it out of view in one frame: the game ends once.
    if (m_over) return;
    m_over = true;
    m_jumpSprite->onExit();
    m_touchEnabled = false;
    // A cloud meeting the frozen figure would relaunch it and give the touches back.
    m_ballGroup->unscheduleAllCallbacks();
    GlobalData::getInstance()->m_lastScore = m_jbScoreNode ? m_jbScoreNode->getCurrentScore() : 0;
    // The delay runs on the layer, since the figure has just been halted.
    runAction(engine::Sequence::create(engine::DelayTime::create(kGameOverDelay), engine::CallFunc::create([this] {
                                           unscheduleAllCallbacks();
                                           gotoGameoverLayer(0);
                                       })));
}
