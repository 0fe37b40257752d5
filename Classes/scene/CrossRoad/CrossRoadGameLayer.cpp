// The road-crossing game layer.
#include "scene/CrossRoad/CrossRoadGameLayer.h"

#include <string>

#include "DeviceLanguage.h"
#include "MusicManager.h"
#include "Notifications.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/NotificationCenter.h"
#include "scene/CrossRoad/CR2RoadGroup.h"
#include "scene/CrossRoad/CR2RoleSprite.h"
#include "scene/Global/GLViewUtil.h"
#include "scene/GuideNode.h"
#include "scene/OwnTouchListener.h"
#include "scene/ScoreNode.h"

namespace {

// Turns finger presses into a run mode that drives the figures, the road column and the score
// together. Every press, release and change of followers ends in applyRunMode(), because the score
// rate depends on both the mode and the number of figures. The road collision checks call back
// through the shared instance to add or drop followers and to stop the game.
constexpr float kGuideHeightFraction = 0.75f;
constexpr float kGuideSize = 60;
constexpr float kSpeedUpTarget = 1.5f;
constexpr float kSpeedUpSeconds = 120;
constexpr int kRunningPointsPerFigure = 5;
constexpr int kWalkingPointsPerFigure = 1;
constexpr float kScoreInterval = 0.1f;
constexpr float kStepSoundInterval = 0.15f;
// The followers stand in a column below the player.
constexpr float kBrotherSpacing = 120;
constexpr const char* kRatioTextChinese = "分数 x";
constexpr const char* kRatioTextEnglish = "Score x";

engine::Size windowSize() { return engine::Director::getInstance()->getVisibleSize(); }

}  // namespace

CrossRoadGameLayer* CrossRoadGameLayer::instance = nullptr;

CrossRoadGameLayer::~CrossRoadGameLayer() {
    // A newer layer may have taken over instance before this one is destroyed; clearing it then
    // would cut the new game's roads off from their layer.
    if (instance == this) instance = nullptr;
}

bool CrossRoadGameLayer::init() {
    GameLayerBase::init();
    instance = this;
    // The player counts as one figure, so the multiplier starts at 1.
    m_figureCount = 1;
    m_brothers.fill(nullptr);
    addGameBackground();
    m_roadGroup = CR2RoadGroup::create();
    addChild(m_roadGroup, 0);
    m_roleSprite = CR2RoleSprite::create();
    addChild(m_roleSprite, 0);
    addScoreNode();
    const engine::Size win = windowSize();
    addGuide(engine::Vec2(win.width / 2, kGuideHeightFraction * win.height), kGuideSize);
    return true;
}

void CrossRoadGameLayer::onEnter() {
    GameLayerBase::onEnter();
    // A finger the platform takes away has let go as well.
    m_touchListener = addOwnTouchListener(this, &CrossRoadGameLayer::onTouchBegan, &CrossRoadGameLayer::onTouchMoved,
                                          &CrossRoadGameLayer::onTouchEnded);
}

void CrossRoadGameLayer::onExit() {
    // The base's exit drops every listener of this layer, the touch listener with the back key's.
    GameLayerBase::onExit();
    // The pointer owns nothing; left set, it would make a later stopGame() remove a listener that
    // is already gone.
    m_touchListener = nullptr;
}

// An index out of range gives null, just like an empty slot.
CR2RoleSprite* CrossRoadGameLayer::getBrotherRoleSprite(int i) const {
    return i >= 0 && i < kBrotherSlots ? m_brothers[static_cast<std::size_t>(i)] : nullptr;
}

void CrossRoadGameLayer::startGame() { startSpeedUp(kSpeedUpTarget, kSpeedUpSeconds); }

bool CrossRoadGameLayer::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    // The press that finds the guide showing starts the game and goes on to start the run as well,
    // so no second press is needed.
    if (GuideNode::s_showing) {
        engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
        startGame();
    }
    runFast();
    startRunSteSound();
    touchBegan(touch, event);
    return true;
}

void CrossRoadGameLayer::onTouchMoved(engine::Touch* touch, engine::Event* event) { touchMoved(touch, event); }

void CrossRoadGameLayer::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    runSlow();
    startWalkStepSound();
    touchEnded(touch, event);
}

void CrossRoadGameLayer::runFast() { applyRunMode(RUN_FAST); }

void CrossRoadGameLayer::runSlow() { applyRunMode(RUN_SLOW); }

void CrossRoadGameLayer::applyRunMode(RunMode mode) {
    const bool fast = mode == RUN_FAST;
    // Remembered so that updateAndShowScoreRatio() can apply the same mode again when the number
    // of figures changes.
    m_runMode = mode;
    fast ? m_roleSprite->runFast() : m_roleSprite->runSlow();
    for (CR2RoleSprite* brother : m_brothers) {
        if (brother) fast ? brother->runFast() : brother->runSlow();
    }
    fast ? m_roadGroup->runFast() : m_roadGroup->runSlow();
    const int pointsPerFigure = fast ? kRunningPointsPerFigure : kWalkingPointsPerFigure;
    // A player with two followers passes 3 x 5 = 15 points while running and 3 x 1 = 3 while
    // walking.
    getNewScoreNode()->startUpdate(m_figureCount * pointsPerFigure, kScoreInterval);
}

// Takes the first empty slot, so a gap left by a knocked-away follower is filled before the column
// grows longer.
void CrossRoadGameLayer::addBrother() {
    for (int i = 0; i < kBrotherSlots; ++i) {
        if (m_brothers[static_cast<std::size_t>(i)]) continue;
        CR2RoleSprite* brother = CR2RoleSprite::create();
        m_brothers[static_cast<std::size_t>(i)] = brother;
        addChild(brother, 0);
        const engine::Size win = windowSize();
        // Slot 0 stands 150 + 120 = 270 below the middle of the window, slot 2 stands 150 + 360 =
        // 510 below it.
        brother->setPosition(engine::Vec2(
            win.width / 2, win.height / 2 - CR2RoleSprite::kBelowMiddle - kBrotherSpacing * static_cast<float>(i + 1)));
        brother->fadeIn();
        ++m_figureCount;
        break;
    }
    updateAndShowScoreRatio();
}

// Only a figure found in a slot lowers the count, so null or a second removal of the same follower
// changes nothing there. The figure stays a child of the layer; its departure is left to shark().
void CrossRoadGameLayer::removeBrother(CR2RoleSprite* brother) {
    for (CR2RoleSprite*& slot : m_brothers) {
        if (brother && slot == brother) {
            slot = nullptr;
            --m_figureCount;
        }
    }
    updateAndShowScoreRatio();
}

void CrossRoadGameLayer::updateAndShowScoreRatio() {
    const std::string text =
        std::string(isChineseLanguage() ? kRatioTextChinese : kRatioTextEnglish) + std::to_string(m_figureCount);
    const engine::Size win = windowSize();
    GLViewUtil::getInstance()->showRemindText(text, engine::Vec2(win.width * 0.5f, win.height * 0.5f));
    // Gives a new follower the current walk and the score its new rate. The roads take this
    // without speeding up, because they stop their old scrolling before starting again.
    applyRunMode(m_runMode == RUN_FAST ? RUN_FAST : RUN_SLOW);
}

void CrossRoadGameLayer::stopGame() {
    m_stopped = true;
    // Only the touches end; the back key still pauses the game during the wait for the game-over screen.
    if (m_touchListener) {
        m_eventDispatcher->removeEventListener(m_touchListener);
        m_touchListener = nullptr;
    }
    // The group leaves the running state but stays a child of the layer. This call arrives from
    // inside the group's own update(), so the group must outlive it.
    m_roadGroup->onExit();
    m_roleSprite->stopAllActions();
    stopStepSound();
    // The score of the crash is the result: the display stops with it.
    getNewScoreNode()->stopUpdate();
}

void CrossRoadGameLayer::startRunSteSound() {
    // Ends the earlier schedule first, so repeated presses keep a single step timer.
    stopStepSound();
    schedule(&CrossRoadGameLayer::updateStepSound, kStepSoundInterval);
}

// Walking is silent: it only ends the running steps.
void CrossRoadGameLayer::startWalkStepSound() { stopStepSound(); }

void CrossRoadGameLayer::stopStepSound() { unschedule(&CrossRoadGameLayer::updateStepSound); }

void CrossRoadGameLayer::updateStepSound(float) { MusicManager::getInstance()->playEffect(EFFECT_KICK, false); }
