// The boxing game's time bar.
#include "scene/Boxing/BOTimeProgress.h"

#include <algorithm>

#include "MusicManager.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "scene/Boxing/BoxingGameLayer.h"
#include "scene/RZTimeProgress.h"

namespace {

constexpr float kBarHeight = 350;
constexpr float kStartPercentage = 50;
constexpr float kFull = 100;
constexpr uint8_t kLightOpacity = 150;
// A full bar in ticks of the animation interval: 6.4 s of game time. The bar drains by the scaled time, so
// the speed-up makes it run out sooner in real time.
constexpr double kFullBarSeconds = 6.4;
// Time within this share of a tick counts as the whole tick (float frame times add up slightly short).
constexpr double kTickTolerance = 1e-4;
constexpr float kRewardFraction = 0.025f;

engine::ProgressTimer* makeBar(engine::Sprite* image) {
    engine::ProgressTimer* bar = engine::ProgressTimer::create(image);
    if (!bar) return nullptr;
    bar->setType(engine::ProgressTimer::Type::BAR);
    // Only the height changes, and the midpoint at the bottom makes the bar drain downwards.
    bar->setBarChangeRate(engine::Vec2(0, 1));
    bar->setMidpoint(engine::Vec2(0, 0));
    bar->setPercentage(kStartPercentage);
    return bar;
}

}  // namespace

bool BOTimeProgress::init() {
    engine::Sprite* background = engine::Sprite::create("bo_timelinebg.png");
    engine::Vec2 place = engine::Vec2::ZERO;
    if (background) {
        background->setPosition(engine::Vec2::ZERO);
        addChild(background);
        place = background->getPosition();
        const float height = background->getContentSize().height;
        // Scales the whole node, so the bar and its light shrink or grow with the background.
        if (height > 0) setScale(kBarHeight / height);
    } else {
        engine::log("BOTimeProgress: no picture bo_timelinebg.png, the bar keeps scale 1");
    }

    m_barSprite = engine::Sprite::create("bo_timeline.png");
    m_bar = m_barSprite ? makeBar(m_barSprite) : nullptr;
    if (m_bar) {
        m_bar->setPosition(place);
        addChild(m_bar);
    }
    m_lightSprite = engine::Sprite::create("bo_timelinelight.png");
    if (m_lightSprite) m_lightSprite->setOpacity(kLightOpacity);
    m_light = m_lightSprite ? makeBar(m_lightSprite) : nullptr;
    if (m_light) {
        m_light->setPosition(place);
        addChild(m_light);
        m_light->setVisible(false);
    }
    return true;
}

void BOTimeProgress::startCount() {
    stopCount();
    const double interval = engine::Director::getInstance()->getAnimationInterval();
    // A hair above the quotient: 6.4 s over 1/60 s is 384 ticks, which the double quotient may miss by an ulp.
    m_totalTicks = interval > 0 ? static_cast<int>(kFullBarSeconds / interval + 1e-9) : 0;
    m_remainingTicks = m_totalTicks / 2;
    if (m_totalTicks <= 0) {
        engine::log("BOTimeProgress::startCount: no animation interval, the bar does not count");
        return;
    }
    m_counting = true;
    m_tickSeconds = interval;
    m_carry = 0;
    scheduleUpdate();
}

void BOTimeProgress::stopCount() {
    m_counting = false;
    unscheduleUpdate();
}

void BOTimeProgress::update(float dt) {
    // Whole ticks of the scaled time that passed, the rest kept for the next frame.
    m_carry += static_cast<double>(dt) / m_tickSeconds;
    const auto ticks = static_cast<int>(m_carry + kTickTolerance);
    if (ticks <= 0) return;
    m_carry -= ticks;
    m_remainingTicks = std::max(m_remainingTicks - ticks, 0);
    const float percentage =
        m_totalTicks > 0 ? static_cast<float>(m_remainingTicks) * kFull / static_cast<float>(m_totalTicks) : 0.0f;
    if (m_bar) m_bar->setPercentage(percentage);
    if (m_light) m_light->setPercentage(m_bar ? m_bar->getPercentage() : percentage);
    if (m_remainingTicks > 0) return;
    stopCount();
    timeover();
    MusicManager::getInstance()->playEffect(EFFECT_DIE, false);
    if (BoxingGameLayer* layer = BoxingGameLayer::shareBoxingGameLayer()) layer->stop();
}

// With 384 ticks a reward is 9.6: from 192 it gives 201.6, cut to 201. From 380 it would reach
// 389, so it is held at 384. The bar shows the gain at the next update.
void BOTimeProgress::rewardValue() {
    const float refilled = static_cast<float>(m_remainingTicks) + static_cast<float>(m_totalTicks) * kRewardFraction;
    m_remainingTicks = std::min(static_cast<int>(refilled), m_totalTicks);
}

void BOTimeProgress::timeover() { RZTimeProgress::showTimeOverText(); }
