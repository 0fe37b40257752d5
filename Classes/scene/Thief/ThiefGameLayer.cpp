// The thief double-jump runner.
#include "scene/OwnTouchListener.h"
#include "scene/Thief/ThiefGameLayer.h"

#include "GlobalData.h"
#include "MusicManager.h"
#include "Notifications.h"
#include "scene/GuideNode.h"
#include "scene/ScoreNode.h"
#include "scene/Thief/THRoleSprite.h"
#include "scene/Thief/THStageGroup.h"
#include "scene/Thief/THStageNode.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"

namespace {

// The rule shows at (W/2, 3H/4).
constexpr float kGuideHeightFraction = 0.75f;
constexpr float kGuideFontSize = 60;
constexpr float kGameOverDelay = 0;

}  // namespace

ThiefGameLayer* ThiefGameLayer::instance = nullptr;

ThiefGameLayer::~ThiefGameLayer() {
    // A newer layer may have replaced the pointer in its init(); only the layer it still points to
    // may clear it.
    if (instance == this) instance = nullptr;
}

ThiefGameLayer* ThiefGameLayer::shareThiefGameLayer() { return instance; }

bool ThiefGameLayer::init() {
    if (!GameLayerBase::init()) return false;
    instance = this;
    m_acceptingTouches = true;
    addGameBackground();

    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    // The stages come before the figure because the figure's starting height is read from the
    // first of them.
    m_stageGroup = THStageGroup::create();
    if (!m_stageGroup) {
        engine::log("ThiefGameLayer::init: the stages failed to build");
        return false;
    }
    addChild(m_stageGroup);

    m_roleSprite = THRoleSprite::create();
    if (!m_roleSprite) {
        engine::log("ThiefGameLayer::init: the figure failed to build");
        return false;
    }
    addChild(m_roleSprite);
    // The first stage's content height serves as the floor's top. For a height of 440 the figure's
    // y becomes 440 + 120 / 2 = 500.
    m_roleSprite->setPositionWithBottomY(m_stageGroup->getFirstStageNode()->getContentSize().height);

    // The kit's score node in the games' usual place and colour, scoring with a sound.
    addScoreNode();
    // The base creates the node in addScoreNode(), so this copy has to be taken after that call.
    m_gameScoreNode = m_scoreNode;
    if (!m_gameScoreNode) return false;
    m_gameScoreNode->setSoundId(EFFECT_SCORE);

    addGuide(engine::Vec2(win.width / 2, win.height * kGuideHeightFraction), kGuideFontSize);
    return true;
}

void ThiefGameLayer::onEnter() {
    GameLayerBase::onEnter();
    // After a stop the listener comes back with a resume, but it refuses every touch.
    addOwnTouchListener(this, &ThiefGameLayer::touchBegan);
}

void ThiefGameLayer::onExit() { GameLayerBase::onExit(); }

// The tap that finds the guide showing removes it, starts the scrolling and also makes the figure
// jump. Once touches are refused, a tap does not even remove the guide.
bool ThiefGameLayer::touchBegan(engine::Touch*, engine::Event*) {
    if (!m_acceptingTouches) return false;
    if (GuideNode::s_showing) {
        engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
        start();
    }
    // Called for every accepted tap; the figure itself ignores a third one in the same flight.
    m_roleSprite->jump(true);
    return true;
}

void ThiefGameLayer::start() { m_stageGroup->startRun(); }

// The cleared flag also makes THRoleSprite::crash() return early, so one crash cannot follow
// another. The figure's own actions keep running, which lets its drop finish and call gameover().
// Calling this twice is harmless.
void ThiefGameLayer::stop() {
    m_acceptingTouches = false;
    m_stageGroup->unscheduleAllCallbacks();
    m_stageGroup->stopAllActions();
}

void ThiefGameLayer::gameover() {
    // Both a flight without a landing and the end of a crash drop lead here; once the game has
    // ended, a further call must not store the score or switch screens again.
    if (isGameEnded()) return;
    GlobalData::getInstance()->m_lastScore = m_gameScoreNode ? m_gameScoreNode->getCurrentScore() : 0;
    stop();
    gotoGameoverLayer(kGameOverDelay);
}
