// The easing curves and the ease wrapper.
#include "engine/ActionEase.h"

#include <cmath>

#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/Math.h"

namespace engine {
namespace tweenfunc {

// Shapes the progress of an action: the curves in tweenfunc are pure functions of a time from 0 to
// 1, and ActionEase runs an inner action through one of them. The wrapper takes over the inner
// action's duration and keeps the clock, while the inner action gets only eased values through
// update and is not stepped here. Starting goes wrapper first, stopping goes inner first. init
// must have succeeded before that, since m_inner is then used unchecked.
float easeIn(float t, float rate) { return std::pow(t, rate); }

float easeOut(float t, float rate) { return std::pow(t, 1.0f / rate); }

float easeInOut(float t, float rate) {
    // Each half is an ease-in squeezed into half the range, the second one mirrored. With rate 2,
    // t = 0.25 becomes 0.5 and gives 0.125, while 0.75 becomes 1.5 and gives 0.875.
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * std::pow(t, rate);
    return 1.0f - 0.5f * std::pow(2.0f - t, rate);
}

float sineEaseIn(float t) { return 1.0f - std::cos(t * kPi / 2.0f); }

float sineEaseOut(float t) { return std::sin(t * kPi / 2.0f); }

float sineEaseInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1.0f); }

// The power never reaches 0: at t = 0 it would give 2^-10, about 0.001, so the start is set
// exactly.
float expoEaseIn(float t) { return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)); }

float expoEaseOut(float t) { return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }

float expoEaseInOut(float t) {
    if (t == 0.0f || t == 1.0f) return t;
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f));
    return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (t - 1.0f)));
}

float backEaseIn(float t) {
    const float s = kBackOvershoot;
    return t * t * ((s + 1.0f) * t - s);
}

float backEaseOut(float t) {
    const float s = kBackOvershoot;
    t -= 1.0f;
    return t * t * ((s + 1.0f) * t + s) + 1.0f;
}

float backEaseInOut(float t) {
    const float s = kBackOvershoot * 1.525f;
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
    t -= 2.0f;
    return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
}

float bounceEaseOut(float t) {
    // The arcs are pieces of one parabola, and 2.75 squared is 7.5625: the first hits 1 at t = 1 /
    // 2.75, the second dips to 0.75 at 1.5 / 2.75 and is back at 1 by 2 / 2.75.
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float bounceEaseIn(float t) { return 1.0f - bounceEaseOut(1.0f - t); }

float bounceEaseInOut(float t) {
    if (t < 0.5f) return 0.5f * bounceEaseIn(t * 2.0f);
    return 0.5f * bounceEaseOut(t * 2.0f - 1.0f) + 0.5f;
}

float elasticEaseIn(float t, float period) {
    if (t == 0.0f || t == 1.0f) return t;
    // A quarter period of shift puts the sine at -1 when t is 1, so the curve runs into 1 without
    // a jump.
    const float s = period / 4.0f;
    t -= 1.0f;
    return -std::pow(2.0f, 10.0f * t) * std::sin((t - s) * 2.0f * kPi / period);
}

float elasticEaseOut(float t, float period) {
    if (t == 0.0f || t == 1.0f) return t;
    const float s = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) + 1.0f;
}

float elasticEaseInOut(float t, float period) {
    if (t == 0.0f || t == 1.0f) return t;
    const float s = period / 4.0f;
    t = t * 2.0f - 1.0f;
    if (t < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * 2.0f * kPi / period);
    return 0.5f * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) + 1.0f;
}

float quadraticIn(float t) { return t * t; }

float quadraticOut(float t) { return -t * (t - 2.0f); }

float quadraticInOut(float t) {
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * t * t;
    t -= 1.0f;
    return -0.5f * (t * (t - 2.0f) - 1.0f);
}

float cubicEaseIn(float t) { return t * t * t; }

float cubicEaseOut(float t) {
    t -= 1.0f;
    return t * t * t + 1.0f;
}

float cubicEaseInOut(float t) {
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * t * t * t;
    t -= 2.0f;
    return 0.5f * (t * t * t + 2.0f);
}

}  // namespace tweenfunc

bool ActionEase::init(ActionInterval* action) {
    if (!action) {
        ENGINE_CHECK(action, "an ease of a null action");
        return false;
    }
    m_inner = action;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float p) {
    float eased = 1.0f;
    if (p < 1.0f) {
        eased = p <= 0.0f ? 0.0f : ease(p);
        // Back and elastic curves may leave the range 0 to 1, and those values pass through. Only
        // an exact 1 before the end is replaced, since inner actions such as Blink and Animate
        // take 1 as the finish.
        if (eased == 1.0f) eased = kProgressBelowOne;
    }
    m_inner->update(eased);
}

}  // namespace engine
