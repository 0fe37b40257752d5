// The no crash game.
#include "scene/NoCrash/NoCrashGameLayer.h"

#include "GlobalData.h"
#include "MusicManager.h"
#include "Notifications.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "scene/NoCrash/NCGameBase.h"
#include "scene/OwnTouchListener.h"
#include "scene/ScoreNode.h"

namespace {

constexpr float kGuideFontSize = 60;
constexpr float kGameOverWait = 0.5f;
constexpr float kGameOverDelay = 0;
constexpr const char* kGameOverKey = "nocrash_gameover";

}  // namespace

NoCrashGameLayer* NoCrashGameLayer::instance = nullptr;

NoCrashGameLayer::~NoCrashGameLayer() {
    // A newer layer may have registered itself before the old one is destroyed, so a layer clears
    // the pointer only while it is still its own.
    if (instance == this) instance = nullptr;
}

NoCrashGameLayer* NoCrashGameLayer::shareNoCrashGameLayer() { return instance; }

bool NoCrashGameLayer::init() {
    if (!GameLayerBase::init()) return false;
    // Set before the halves are created, so that code running during their set-up already finds
    // the layer. The destructor takes it back if a later step fails and the layer is deleted.
    instance = this;
    m_started = false;
    addGameBackground();

    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    m_leftHalf = NCGameBase::create(true);
    m_rightHalf = NCGameBase::create(true);
    if (!m_leftHalf || !m_rightHalf) return false;
    m_leftHalf->setPosition(engine::Vec2::ZERO);
    m_rightHalf->setPosition(engine::Vec2(win.width / 2, 0));
    addChild(m_leftHalf);
    addChild(m_rightHalf);

    // The kit's standard score node (dark grey, size 60, 90 below the top), with the score sound.
    addScoreNode();
    // gameover() reads the score through this pointer without a check, so the set-up must fail
    // when there is no score node.
    if (!m_scoreNode) return false;
    m_scoreNode->setSoundId(EFFECT_SCORE);

    addGuide(engine::Vec2(win.width / 2, win.height / 2), kGuideFontSize);
    return true;
}

void NoCrashGameLayer::onEnter() {
    GameLayerBase::onEnter();
    addOwnTouchListener(this, &NoCrashGameLayer::touchBegan, &NoCrashGameLayer::touchMoved,
                        &NoCrashGameLayer::touchEnded);
}

bool NoCrashGameLayer::touchBegan(engine::Touch* touch, engine::Event*) {
    // Until the game-over screen comes, a tap does nothing.
    if (m_over) return true;
    // The first tap only starts the game: it returns before touchPoint(), so neither runner
    // changes side on it.
    if (!m_started) {
        m_started = true;
        engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
        m_leftHalf->start();
        m_rightHalf->start();
        return true;
    }
    // The centre line belongs to the right half: in a window 1080 wide, x 539 goes to the left
    // half and x 540 to the right.
    const float half = engine::Director::getInstance()->getVisibleSize().width / 2;
    (touch->getLocation().x < half ? m_leftHalf : m_rightHalf)->touchPoint();
    return true;
}

void NoCrashGameLayer::touchMoved(engine::Touch*, engine::Event*) {}

void NoCrashGameLayer::touchEnded(engine::Touch*, engine::Event*) {}

void NoCrashGameLayer::gameover() {
    // Both halves check every frame, and several obstacles can meet a runner at once.
    if (m_over) return;
    m_over = true;
    m_leftHalf->onExit();
    m_rightHalf->onExit();
    GlobalData::getInstance()->m_lastScore = m_scoreNode->getCurrentScore();
    // The wait is scheduled on this layer because the halves have just been taken out of action.
    // m_over stays set meanwhile, so taps and further hits change nothing.
    scheduleOnce(
        [this](float) {
            unscheduleAllCallbacks();
            gotoGameoverLayer(kGameOverDelay);
        },
        kGameOverWait, kGameOverKey);
}
