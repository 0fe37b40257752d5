// The Ninja game.
#include "scene/Ninja/NinjaGameLayer.h"

#include "GlobalData.h"
#include "MusicManager.h"
#include "Notifications.h"
#include "scene/Global/GLLandscapeView.h"
#include "scene/GuideNode.h"
#include "scene/Ninja/NIRole.h"
#include "scene/Ninja/NIRunner.h"
#include "scene/Ninja/NIStickGroup.h"
#include "scene/OwnTouchListener.h"
#include "scene/ScoreNode.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/NotificationCenter.h"

namespace {

// Builds the field with its platforms, figure, landscape and score, then waits: the first tap
// removes the guide, sets the platforms going and makes the figure jump. Later taps only ask for a
// jump, until the figure is dead or the run is over. The run ends through gameover(), which
// freezes the field, stores the score and leaves for the next screen after a delay. The other
// classes find the layer through the static instance.
constexpr float kLandscapeSpeed = 600;
constexpr engine::Color3B kScoreColour{65, 59, 71};
constexpr float kScoreFontSize = 60;
constexpr float kScoreTopOffset = 90;
constexpr float kGroundFactor = 0.25f;
constexpr float kGuideAboveGround = 600;
constexpr float kRankListAboveGround = 400;
constexpr float kGuideFontSize = 60;
constexpr float kTargetTimeScale = 1.5f;
constexpr float kSpeedUpSeconds = 120;

}  // namespace

NinjaGameLayer* NinjaGameLayer::instance = nullptr;

NinjaGameLayer::~NinjaGameLayer() {
    // A newer layer may already have taken the pointer when an older one is destroyed, so only its
    // own entry is cleared.
    if (instance == this) instance = nullptr;
}

NinjaGameLayer* NinjaGameLayer::shareNinjaGameLayer() { return instance; }

bool NinjaGameLayer::init() {
    if (!GameLayerBase::init()) return false;
    instance = this;
    // A fresh rank-to-look order for every game, even right after the ready screen showed one.
    NIRunner::shuffleRanks();
    addGameBackground();
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();

    m_landscapeView = GLLandscapeView::create(kLandscapeSpeed, static_cast<ScrollImage::Direction>(0), false);
    if (!m_landscapeView) return false;
    // Children added without an order draw in the order they are added: landscape, platforms,
    // figure, score.
    addChild(m_landscapeView);
    m_landscapeView->addStarView();
    m_landscapeView->addCloudView();

    m_stickGroup = NIStickGroup::create();
    if (!m_stickGroup) return false;
    addChild(m_stickGroup);
    m_role = NIRole::create();
    if (!m_role) return false;
    addChild(m_role);
    m_gameScoreNode = ScoreNode::create();
    if (!m_gameScoreNode) return false;
    addChild(m_gameScoreNode);
    m_gameScoreNode->setColor(kScoreColour);
    m_gameScoreNode->setFontSize(kScoreFontSize);
    m_gameScoreNode->setPosition(engine::Vec2(win.width / 2, win.height - kScoreTopOffset));
    m_gameScoreNode->setSoundId(EFFECT_SCORE);

    m_started = false;
    // Guide heights are measured from a quarter of the window: at a height of 1136 that is 284, so
    // the guide sits at 884 and the rank figures at 684.
    const float ground = win.height * kGroundFactor;
    addGuide(engine::Vec2(win.width / 2, ground + kGuideAboveGround), kGuideFontSize);
    if (m_guideNode) {
        // Reads the rank table, so the shuffle above has to come first.
        m_guideNode->addNode(NIRunner::generateListRankNode(),
                             engine::Vec2(win.width / 2, ground + kRankListAboveGround));
    }
    startSpeedUp(kTargetTimeScale, kSpeedUpSeconds);
    return true;
}

void NinjaGameLayer::onEnter() {
    GameLayerBase::onEnter();
    // Keeps a repeated entry from registering a second listener, which would turn one tap into two
    // jumps.
    if (m_touchListener) return;
    m_touchListener = addOwnTouchListener(this, &NinjaGameLayer::touchBegan, &NinjaGameLayer::touchMoved,
                                          &NinjaGameLayer::touchEnded);
}

void NinjaGameLayer::onExit() {
    // The base's exit step removes this layer's listeners, the touch listener included.
    GameLayerBase::onExit();
    // Without this reset the next onEnter() would skip registration and the layer would stay deaf
    // to taps.
    m_touchListener = nullptr;
}

bool NinjaGameLayer::touchBegan(engine::Touch*, engine::Event*) {
    if (m_over) return false;
    if (!m_started) {
        engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
        m_stickGroup->startRun();
        m_started = true;
    }
    if (m_role->getDead()) return false;
    m_role->jump(true);
    // False leaves the touch unclaimed, so no move or end events follow; a tap is complete once it
    // begins.
    return false;
}

void NinjaGameLayer::touchMoved(engine::Touch*, engine::Event*) {}

void NinjaGameLayer::touchEnded(engine::Touch*, engine::Event*) {}

void NinjaGameLayer::stopsticks() {
    // Leaves the figure running and m_over unset, so from here until gameover() only the figure's
    // dead flag turns taps away.
    m_stickGroup->stopRun();
    m_landscapeView->stopAllActions();
}

void NinjaGameLayer::freezeField() {
    m_stickGroup->onExit();
    m_role->onExit();
}

void NinjaGameLayer::gameover(float delay) {
    // Several platforms may end the run in the same frame.
    if (m_over) return;
    // Also read by touchBegan(), which drops taps during the delay.
    m_over = true;
    freezeField();
    GlobalData::getInstance()->m_lastScore = m_gameScoreNode->getCurrentScore();
    // The delay runs on the layer itself, which freezeField() leaves running; on the frozen group
    // or figure it would not advance.
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([this] {
                                           unscheduleAllCallbacks();
                                           gotoGameoverLayer(0);
                                       })));
}
