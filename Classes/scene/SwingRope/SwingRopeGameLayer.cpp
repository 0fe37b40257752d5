// The swing rope game.
#include "scene/OwnTouchListener.h"
#include "scene/SwingRope/SwingRopeGameLayer.h"

#include "GlobalData.h"
#include "MusicManager.h"
#include "Notifications.h"
#include "scene/GuideNode.h"
#include "scene/ScoreNode.h"
#include "scene/SwingRope/SRJumper.h"
#include "scene/SwingRope/SRRopeLine.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/NotificationCenter.h"

namespace {

constexpr engine::Color3B kScoreColour{65, 59, 71};
constexpr float kScoreFontSize = 60;
constexpr float kScoreTopOffset = 90;
constexpr float kGuideFontSize = 60;
constexpr float kGameOverDelay = 0;

}  // namespace

// Not an owner: init() sets it to the newest layer and the destructor clears it, so it can be null
// whenever no layer lives.
SwingRopeGameLayer* SwingRopeGameLayer::instance = nullptr;

SwingRopeGameLayer::~SwingRopeGameLayer() {
    // If another layer has run init() before this one is destroyed, the pointer already belongs to
    // that one and must stay set.
    if (instance == this) instance = nullptr;
}

SwingRopeGameLayer* SwingRopeGameLayer::shareSwingRopeGameLayer() { return instance; }

bool SwingRopeGameLayer::init() {
    if (!GameLayerBase::init()) return false;
    instance = this;
    m_touchEnabled = true;
    addGameBackground();

    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    // The play area is the square of the window's width, centred vertically.
    const float margin = (win.height - win.width) / 2;
    // In a 720 x 1280 window the margin is (1280 - 720) / 2 = 280, so the square runs from y = 280
    // to y = 1000.
    addTopLine(margin);
    addBottomLine(margin);
    addClipArea(margin, nullptr);

    m_ropeLine = SRRopeLine::create();
    if (!m_ropeLine) return false;
    // The ropes go into m_clipNode, so the clip area has to be added before this line.
    m_clipNode->addChild(m_ropeLine);
    // Not clipped: the figure may fly above and below the square.
    m_jumper = SRJumper::create();
    if (!m_jumper) return false;
    addChild(m_jumper);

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

void SwingRopeGameLayer::onEnter() {
    // The base's entering step gives this game the back key that pauses every game.
    GameLayerBase::onEnter();
    addOwnTouchListener(this, &SwingRopeGameLayer::touchBegan, &SwingRopeGameLayer::touchMoved,
                        &SwingRopeGameLayer::touchEnded);
}

void SwingRopeGameLayer::onExit() { GameLayerBase::onExit(); }

// Acts on the press, not the release, which is why the moved and ended handlers are empty. The
// guide is dismissed before the enabled check, so a tap made while touches are off still removes
// it but causes no sound and no jump.
bool SwingRopeGameLayer::touchBegan(engine::Touch*, engine::Event*) {
    if (GuideNode::s_showing) engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
    if (!m_touchEnabled) return false;
    MusicManager::getInstance()->playEffect(EFFECT_KICK, false);
    m_jumper->jump();
    return true;
}

void SwingRopeGameLayer::touchMoved(engine::Touch*, engine::Event*) {}

void SwingRopeGameLayer::touchEnded(engine::Touch*, engine::Event*) {}

// The score is stored before the switch is requested, so the result is in place even with the
// delay of 0. Without a score node the result is 0.
void SwingRopeGameLayer::gameover() {
    GlobalData::getInstance()->m_lastScore = m_gameScoreNode ? m_gameScoreNode->getCurrentScore() : 0;
    gotoGameoverLayer(kGameOverDelay);
}
