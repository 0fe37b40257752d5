// The countdown bar.
#include "scene/RZTimeProgress.h"

#include <algorithm>
#include <cmath>

#include "DeviceLanguage.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "scene/GameFont.h"

namespace {

// Counts a duration down in whole ticks and shows what is left as the percentage of a bar.
// Starting or resuming sets the tick counters and schedules update, which takes one tick off,
// redraws the level and, at zero, unschedules itself before announcing the end. The counters drive
// the bar while it runs, but resuming goes the other way and derives the ticks from the level
// shown. A second, lighter bar follows the level of the first.
constexpr float kFull = 100;
constexpr uint8_t kLightOpacity = 150;
constexpr float kTimeOverFontSize = 150;
constexpr float kTimeOverStartScale = 3;
constexpr float kTimeOverShrinkSeconds = 0.2f;
constexpr float kBlinkSeconds = 0.1f;
constexpr float kTurnedDegrees = 90;

engine::ProgressTimer* makeBar(engine::Sprite* image) {
    engine::ProgressTimer* timer = engine::ProgressTimer::create(image);
    if (!timer) return nullptr;
    timer->setType(engine::ProgressTimer::Type::BAR);
    // Only the height follows the percentage; the width stays whole. With the midpoint at the
    // bottom edge, the level sinks from the top.
    timer->setBarChangeRate(engine::Vec2(0, 1));
    timer->setMidpoint(engine::Vec2(0, 0));
    timer->setPercentage(kFull);
    return timer;
}

}  // namespace

RZTimeProgress* RZTimeProgress::create(float height, Direction direction, float seconds,
                                       const std::function<void()>& onTimeOver) {
    auto* bar = new RZTimeProgress();
    bar->init(height, direction, seconds, onTimeOver);
    bar->autorelease();
    return bar;
}

bool RZTimeProgress::init(float height, Direction direction, float seconds, const std::function<void()>& onTimeOver) {
    m_timeOver = false;
    m_duration = seconds;
    m_onTimeOver = onTimeOver;

    engine::Sprite* background = engine::Sprite::create("bo_timelinebg.png");
    if (background) {
        background->setPosition(engine::Vec2::ZERO);
        addChild(background);
        const float backgroundHeight = background->getContentSize().height;
        // Fits the picture to the wanted height: 500 for a picture 250 high gives scale 2. Width
        // and the bars added below scale with it.
        if (backgroundHeight > 0) setScale(height / backgroundHeight);
    } else {
        engine::log("RZTimeProgress: no picture bo_timelinebg.png, the bar keeps scale 1");
    }
    const engine::Vec2 place = background ? background->getPosition() : engine::Vec2::ZERO;

    m_barImage = engine::Sprite::create("bo_timeline.png");
    m_barTimer = m_barImage ? makeBar(m_barImage) : nullptr;
    if (m_barTimer) {
        m_barTimer->setPosition(place);
        addChild(m_barTimer);
    }

    m_lightImage = engine::Sprite::create("bo_timelinelight.png");
    if (m_lightImage) m_lightImage->setOpacity(kLightOpacity);
    m_lightTimer = m_lightImage ? makeBar(m_lightImage) : nullptr;
    if (m_lightTimer) {
        m_lightTimer->setPosition(place);
        addChild(m_lightTimer);
        m_lightTimer->setVisible(false);
    }

    if (direction == TURNED) setRotation(kTurnedDegrees);
    return true;
}

float RZTimeProgress::tickInterval() const {
    return static_cast<float>(engine::Director::getInstance()->getAnimationInterval());
}

int RZTimeProgress::ticksOfDuration() const {
    // In double with the engine's own interval: a 10 s bar at 60 frames a second has 600 ticks, where the
    // single-precision quotient falls just short and would truncate to 599.
    const double interval = engine::Director::getInstance()->getAnimationInterval();
    // Avoids a division by zero; the countdown then counts as having no ticks.
    if (interval <= 0) return 0;
    return static_cast<int>(std::max(0.0, std::trunc(static_cast<double>(m_duration) / interval)));
}

void RZTimeProgress::setLevel(float percentage) {
    if (m_barTimer) m_barTimer->setPercentage(std::clamp(percentage, 0.0f, kFull));
    // Reads the clamped value back from the main bar, so both show the same level.
    if (m_lightTimer) m_lightTimer->setPercentage(m_barTimer ? m_barTimer->getPercentage() : percentage);
}

void RZTimeProgress::startCount() {
    // Drops a countdown still running, so a second start begins again from the full number of
    // ticks.
    stopCount();
    m_totalTicks = ticksOfDuration();
    m_remainingTicks = m_totalTicks;
    if (m_barTimer) m_barTimer->setPercentage(kFull);
    if (m_totalTicks <= 0) {
        // Shorter than one frame: nothing to count down.
        setLevel(0);
        // The time-over callback runs inside this call, before startCount returns, so a caller
        // must be ready for it.
        timeover();
        return;
    }
    schedule(&RZTimeProgress::update, tickInterval());
}

void RZTimeProgress::stopCount() { unschedule(&RZTimeProgress::update); }

void RZTimeProgress::rewardValue(float fraction) {
    // With 600 ticks in total and 100 left, a fraction of 0.25 gives 100 + 150 = 250. With 500
    // left the sum of 650 is cut to 600. The bar shows the gain at the next tick.
    const float refilled = static_cast<float>(m_remainingTicks) + static_cast<float>(m_totalTicks) * fraction;
    m_remainingTicks = std::min(static_cast<int>(refilled), m_totalTicks);
}

void RZTimeProgress::refresh() {
    // Removes every callback scheduled on this node, not just the tick.
    unscheduleAllCallbacks();
    makeFull();
}

void RZTimeProgress::makeFull() {
    // The tick counters stay untouched: a running countdown overwrites this level at its next
    // tick, while resumeCount would start from full.
    if (m_barTimer) m_barTimer->setPercentage(kFull);
    if (m_lightTimer) m_lightTimer->setPercentage(kFull);
}

void RZTimeProgress::restartCount() {
    refresh();
    startCount();
}

void RZTimeProgress::resumeCount() {
    stopCount();
    m_totalTicks = ticksOfDuration();
    const float level = m_barTimer ? m_barTimer->getPercentage() : 0.0f;
    // A bar at 50 percent of 600 ticks resumes with 300. Without a main bar the level counts as 0
    // and nothing is scheduled.
    m_remainingTicks = static_cast<int>(level / kFull * static_cast<float>(m_totalTicks));
    // An empty bar has already announced its time over.
    if (m_remainingTicks <= 0) return;
    schedule(&RZTimeProgress::update, tickInterval());
}

void RZTimeProgress::recoverEffect(float) {
    if (m_lightTimer) m_lightTimer->setVisible(false);
}

void RZTimeProgress::shake() {
    if (!m_barTimer) return;
    // One blink takes 0.2 s, and the blinking goes on until the bar's actions are stopped.
    m_barTimer->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(kBlinkSeconds), engine::FadeIn::create(kBlinkSeconds))));
}

void RZTimeProgress::update(float) {
    // The first tick of 600 leaves 599, a level of about 99.8.
    --m_remainingTicks;
    const float level = m_totalTicks > 0
                            ? static_cast<float>(m_remainingTicks) * kFull / static_cast<float>(m_totalTicks)
                            : 0.0f;
    setLevel(level);
    if (m_remainingTicks <= 0) {
        // Must come before timeover: its callback may start a new countdown, which a later stop
        // would cancel.
        stopCount();
        timeover();
    }
}

void RZTimeProgress::timeover() {
    // Set before the callback, so the game already sees the flag when it is called back.
    m_timeOver = true;
    showTimeOverText();
    if (m_onTimeOver) {
        auto onTimeOver = m_onTimeOver;
        onTimeOver();
    }
}

void RZTimeProgress::showTimeOverText() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    const char* text = isChineseLanguage() ? "时间到" : "Time Over";
    engine::Label* label = engine::Label::createWithTTF(text, gameFontName(), kTimeOverFontSize);
    if (!label || !scene) {
        engine::log("RZTimeProgress: no running scene for the time-over text");
        return;
    }
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    label->setPosition(engine::Vec2(win.width * 0.5f, win.height * 0.5f));
    // Added to the scene rather than to the bar, so the bar's scale and rotation do not affect the
    // text.
    scene->addChild(label);
    label->setColor(engine::Color3B::RED);
    label->setScale(kTimeOverStartScale);
    label->runAction(engine::ScaleTo::create(kTimeOverShrinkSeconds, 1));
}
