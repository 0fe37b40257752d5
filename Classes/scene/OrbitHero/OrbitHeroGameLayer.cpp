// The orbit hero game.
#include "scene/OrbitHero/OrbitHeroGameLayer.h"

#include <cmath>
#include <vector>

#include "GlobalData.h"
#include "MusicManager.h"
#include "Notifications.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/NotificationCenter.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "scene/GuideNode.h"
#include "scene/OrbitHero/OHItem.h"
#include "scene/OrbitHero/OHRunner.h"
#include "scene/OwnTouchListener.h"
#include "scene/ScoreNode.h"

namespace {

// The orbit centre sits this far left of the window's middle.
constexpr float kCentreLeftShift = 30;
constexpr const char* kOrbitPicture = "oh_orbit.png";
// The orbit picture is drawn this far below the centre.
constexpr float kOrbitPictureDrop = 18;
constexpr engine::Color3B kScoreColour{65, 59, 71};
constexpr float kScoreFontSize = 60;
constexpr float kScoreTopOffset = 90;
constexpr float kGuideHeightFraction = 0.75f;
constexpr float kGuideFontSize = 60;
// Spawn intervals: 1 s plus a random share of up to 1.5 s more.
constexpr float kShortestInterval = 1;
constexpr float kIntervalSpread = 1.5f;
constexpr int kIntervalAttempts = 5;
// Four are enough: a new interval plus four stored ones comes to at least 5 s, already past the
// avoided band that ends at 4 2/3 s.
constexpr std::size_t kRememberedIntervals = 4;
// No item follows one of the last few by between 4 - 2/3 and 4 + 2/3 s.
constexpr float kAvoidedGap = 4;
constexpr float kAvoidedGapTolerance = 2.0f / 3.0f;
// At most this many items of a kind in a row.
constexpr int kMostBadInARow = 2;
constexpr int kMostGoodInARow = 3;
constexpr int kPointsPerGoodItem = 1;
constexpr float kGameOverDelay = 0.5f;
constexpr const char* kGameOverKey = "OrbitHeroGameOver";

}  // namespace

OrbitHeroGameLayer* OrbitHeroGameLayer::instance = nullptr;

OrbitHeroGameLayer::~OrbitHeroGameLayer() {
    // Another layer's init may have taken the slot before this one is destroyed; clearing it
    // regardless would hide that layer from OHRunner's callbacks.
    if (instance == this) instance = nullptr;
}

OrbitHeroGameLayer* OrbitHeroGameLayer::shareOrbitHeroGameLayer() { return instance; }

// Static, so OHRunner::init can place the figure before it has a parent. In a 1080 by 1920 window
// the centre is (510, 960).
engine::Vec2 OrbitHeroGameLayer::getOrbitCentre() {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    return engine::Vec2(win.width / 2 - kCentreLeftShift, win.height / 2);
}

bool OrbitHeroGameLayer::init() {
    if (!GameLayerBase::init()) return false;
    instance = this;
    m_badCount = 0;
    m_goodCount = 0;
    addGameBackground();
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();

    engine::Sprite* orbit = engine::Sprite::create(kOrbitPicture);
    // Without its picture the game still runs. The figure and the score node are used later with
    // no null check, so init fails without them.
    if (orbit) {
        orbit->setPosition(getOrbitCentre() + engine::Vec2(0, -kOrbitPictureDrop));
        orbit->setScale(1);
        addChild(orbit);
    }
    m_runner = OHRunner::create();
    if (!m_runner) return false;
    addChild(m_runner);
    // The items get a node of their own so that stop() can freeze them together while the figure
    // still plays its fall or its swallowing.
    m_itemContainer = engine::Node::create();
    addChild(m_itemContainer);

    m_gameScoreNode = ScoreNode::create();
    if (!m_gameScoreNode) return false;
    addChild(m_gameScoreNode);
    m_gameScoreNode->setColor(kScoreColour);
    m_gameScoreNode->setFontSize(kScoreFontSize);
    m_gameScoreNode->setPosition(engine::Vec2(win.width / 2, win.height - kScoreTopOffset));
    m_gameScoreNode->setSoundId(EFFECT_SCORE);

    addGuide(engine::Vec2(win.width / 2, kGuideHeightFraction * win.height), kGuideFontSize);
    return true;
}

void OrbitHeroGameLayer::onEnter() {
    // The base's entering step gives the game its back key and enters every part again.
    GameLayerBase::onEnter();
    // Entering again does not double the taps: the helper first drops the one-by-one touch
    // listener this node already had.
    addOwnTouchListener(this, &OrbitHeroGameLayer::touchBegan, &OrbitHeroGameLayer::touchMoved,
                        &OrbitHeroGameLayer::touchEnded);
}

void OrbitHeroGameLayer::onExit() { GameLayerBase::onExit(); }

// The starting touch is not claimed, so its move and lift are not followed. A later touch is
// claimed even when addRadius refuses the push.
bool OrbitHeroGameLayer::touchBegan(engine::Touch*, engine::Event*) {
    if (m_stopped) return false;
    if (!m_started) {
        // Only starts the game; the figure is not pushed out by it.
        if (GuideNode::s_showing) engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
        startRun();
        return false;
    }
    m_runner->addRadius();
    return true;
}

void OrbitHeroGameLayer::touchMoved(engine::Touch*, engine::Event*) {}

void OrbitHeroGameLayer::touchEnded(engine::Touch*, engine::Event*) {}

void OrbitHeroGameLayer::startRun() {
    if (m_started) return;
    m_started = true;
    m_runner->startRun();
    // Called directly, so the first interval is drawn at once and the first item comes 1 to 2.5 s
    // after the starting touch.
    tempFunc(0);
    schedule(&OrbitHeroGameLayer::checkCollision, static_cast<float>(engine::Director::getInstance()->getAnimationInterval()));
}

// One half of the spawning loop: it schedules generateItem, which schedules this again.
// Unscheduling the layer's callbacks, as stop() does, breaks the loop at either half.
void OrbitHeroGameLayer::tempFunc(float) {
    float interval = 0;
    for (int attempt = 1; attempt <= kIntervalAttempts; ++attempt) {
        interval = kShortestInterval + kIntervalSpread * engine::random::uniform();
        // The last attempt is taken whatever it gives.
        if (attempt == kIntervalAttempts) break;
        bool accepted = true;
        // Before each stored interval is added, the sum is the gap between the new item and an
        // earlier one. With 2.0, 1.2 and 1.0 stored, oldest first, a draw of 1.5 gives 1.5, 2.5
        // and then 3.7, which is within 2/3 of 4, so another is drawn. With nothing stored the
        // first draw stands.
        float sum = interval;
        for (auto it = m_intervals.rbegin(); it != m_intervals.rend(); ++it) {
            if (std::fabs(sum - kAvoidedGap) < kAvoidedGapTolerance) {
                accepted = false;
                break;
            }
            sum += *it;
        }
        if (accepted) break;
    }
    m_intervals.push_back(interval);
    if (m_intervals.size() > kRememberedIntervals) m_intervals.pop_front();
    scheduleOnce(&OrbitHeroGameLayer::generateItem, interval);
}

void OrbitHeroGameLayer::generateItem(float) {
    OHItem::Type type = OHItem::TYPE_GOOD;
    // The draw is made only when neither run limit decides.
    if (m_badCount >= kMostBadInARow) {
        type = OHItem::TYPE_GOOD;
    } else if (m_goodCount >= kMostGoodInARow) {
        type = OHItem::TYPE_BAD;
    } else {
        type = engine::random::lrand48() % 2 == 1 ? OHItem::TYPE_GOOD : OHItem::TYPE_BAD;
    }
    // Each kind resets the other's count, so at most one is above zero. After two bad items the
    // counts are 2 bad and 0 good; the next item is forced good and they become 0 and 1.
    if (type == OHItem::TYPE_GOOD) {
        m_badCount = 0;
        ++m_goodCount;
    } else {
        ++m_badCount;
        m_goodCount = 0;
    }
    OHItem* item = OHItem::create(type);
    if (item) {
        m_itemContainer->addChild(item);
        item->startRun();
    }
    // Outside the null check, so an item that cannot be made costs one turn instead of ending the
    // spawning.
    scheduleOnce(&OrbitHeroGameLayer::tempFunc, 0);
}

void OrbitHeroGameLayer::checkCollision(float) {
    // A good item leaves the container during the walk.
    std::vector<engine::RefPtr<engine::Node>> items;
    for (engine::Node* child : m_itemContainer->getChildren()) items.emplace_back(child);
    const engine::Rect runnerBox = m_runner->getWorldBoundBox();
    for (const engine::RefPtr<engine::Node>& child : items) {
        auto* item = dynamic_cast<OHItem*>(child.get());
        if (!item || !item->getWorldBoundBox().intersectsRect(runnerBox)) continue;
        if (item->getType() == OHItem::TYPE_BAD) {
            // A second bad item in the same frame finds the game already ending.
            if (m_stopped) continue;
            // Ends the check and the taps before dropDown replaces the spiral, so the figure
            // cannot also be swallowed. The walk goes on, and a good item touched in this frame
            // still scores.
            stop();
            m_runner->dropDown();
            MusicManager::getInstance()->playEffect(EFFECT_HIT, false);
        } else {
            // The copied list holds a reference, so the item outlives its removal until the walk
            // ends. Out of the container, it cannot score again next frame.
            item->removeFromParent();
            m_gameScoreNode->addScoreWithAction(kPointsPerGoodItem, true);
        }
    }
}

// Called for a bad item and by OHRunner::goend. The game is not over yet: the figure's closing
// actions still run, and their last step calls gameover().
void OrbitHeroGameLayer::stop() {
    m_stopped = true;
    m_itemContainer->onExit();
    m_eventDispatcher->removeEventListenersForTarget(this);
    unscheduleAllCallbacks();
}

void OrbitHeroGameLayer::gameover() {
    if (m_over) return;
    m_over = true;
    // Has to come before the scheduleOnce below, which it would otherwise cancel.
    unscheduleAllCallbacks();
    m_runner->onExit();
    GlobalData::getInstance()->m_lastScore = m_gameScoreNode->getCurrentScore();
    scheduleOnce(
        [this](float) {
            unscheduleAllCallbacks();
            gotoGameoverLayer(0);
        },
        kGameOverDelay, kGameOverKey);
}
