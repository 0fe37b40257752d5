// The platforms of the Ninja game.
#include "scene/Ninja/NIStickGroup.h"

#include "scene/Ninja/NIStick.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

// Keeps an endless course going with four platforms. The inner node slides left and carries them,
// while update() takes a platform that is far enough behind and hands it to resetStickStatus(),
// which places it after m_lastStick and makes it the new last one. init() lays the first chain
// through the same method. startRun() and stopRun() switch the sliding and the recycling; the
// platforms' own frame updates go on regardless.
constexpr float kScrollSpeed = 600;
constexpr float kStartX = -100;
constexpr float kSlotWidthFactor = 0.375f;
constexpr float kStartWidthInSlots = 4;
constexpr float kGapInSlots = 0.6f;
constexpr float kTopFactor = 0.25f;
constexpr float kTopStep = 70;
constexpr long kTopChoices = 3;
constexpr long kEnemyChoices = 4;
constexpr float kFigureX = 200;

engine::Size windowSize() { return engine::Director::getInstance()->getVisibleSize(); }

}  // namespace

bool NIStickGroup::init() {
    if (!engine::Node::init()) return false;
    m_lastStick = nullptr;
    m_innerNode = engine::Node::create();
    addChild(m_innerNode);
    for (int i = 0; i < kStickCount; ++i) {
        NIStick* stick = NIStick::create();
        if (!stick) return false;
        // The platform needs its parent before the reset, which takes world boxes.
        m_innerNode->addChild(stick);
        resetStickStatus(stick);
    }
    return true;
}

NIStick* NIStickGroup::getStick(int index) const {
    const auto& children = m_innerNode->getChildren();
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return static_cast<NIStick*>(children[static_cast<std::size_t>(index)]);
}

// To be called once per run: a second call would add another move on top of the first. The game
// layer ensures this with its started flag.
void NIStickGroup::startRun() {
    m_innerNode->runAction(
        engine::RepeatForever::create(engine::MoveBy::create(1, engine::Vec2(-kScrollSpeed, 0))));
    scheduleUpdate();
}

void NIStickGroup::stopRun() {
    m_innerNode->stopAllActions();
    unscheduleAllCallbacks();
}

void NIStickGroup::resetStickStatus(NIStick* stick) {
    const engine::Size win = windowSize();
    const float slot = win.width * kSlotWidthFactor;
    const float baseTop = win.height * kTopFactor;
    engine::Size size;
    int count = 0;
    if (!m_lastStick) {
        // The opening platform has no enemies and lies under the figure: in a window 800 wide it
        // is 1200 long and reaches from -100 to 1100.
        stick->setPosition(engine::Vec2(kStartX, 0));
        size = engine::Size(slot * kStartWidthInSlots, baseTop);
    } else {
        // Positions are relative to the sliding node, so the scrolled distance needs no
        // correction. With slots of 300 the gap is 180.
        const float x = m_lastStick->getPositionX() + m_lastStick->getSize().width + slot * kGapInSlots;
        stick->setPosition(engine::Vec2(x, 0));
        const long top = engine::random::lrand48() % kTopChoices;
        // In a window 768 high the tops are 192, 262 or 122, each equally likely.
        const float height = top == 1 ? baseTop + kTopStep : top == 2 ? baseTop - kTopStep : baseTop;
        count = static_cast<int>(engine::random::lrand48() % kEnemyChoices) + 1;
        // One slot for each enemy, so their spacing stays the same on short and long platforms.
        size = engine::Size(slot * static_cast<float>(count), height);
    }
    stick->resetStatus(size, count);
    m_lastStick = stick;
}

void NIStickGroup::update(float) {
    const float width = windowSize().width;
    for (int i = 0; i < kStickCount; ++i) {
        NIStick* stick = getStick(i);
        const engine::Rect box = stick->getWorldBoundBox();
        // Waits until the right end is a whole window width beyond the left edge. The leftmost
        // platform gets there first, so the chain keeps its order.
        if (box.getMaxX() < -width) resetStickStatus(stick);
    }
}

// kFigureX must equal the figure's x in NIRole. Over a gap no platform spans it; the failure is
// reported, and NIRole::crash() turns the null into a plain drop.
NIStick* NIStickGroup::getCurStick() const {
    for (int i = 0; i < kStickCount; ++i) {
        NIStick* stick = getStick(i);
        const engine::Rect box = stick->getWorldBoundBox();
        if (box.getMinX() <= kFigureX && box.getMaxX() >= kFigureX) return stick;
    }
    ::engine::reportFailedCheck("stick", "", "jni/../../Classes/scene/Ninja/NIStickGroup", "getCurStick", 115);
    return nullptr;
}
