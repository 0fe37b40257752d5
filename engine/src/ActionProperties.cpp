// Interval actions on scale, rotation, opacity, colour and visibility.
#include <algorithm>
#include <cmath>

#include "engine/ActionInterval.h"
#include "engine/Node.h"

namespace engine {
namespace {

// Animates node properties over an interval: startWithTarget reads the node's current value, and
// update works out the new one from that start and the progress, not from the update before. Eases
// may push progress outside 0 to 1, so channel rounds and clamps opacity and colour to 0 to 255
// before the cast to a byte, while scale and rotation are free to overshoot. Blink differs: it
// saves the visibility and derives shown or hidden from the progress.
uint8_t channel(float value) { return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

float lerp(float from, float to, float p) { return from + (to - from) * p; }

}  // namespace

// --- ScaleTo, ScaleBy ---

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    m_endScaleX = scaleX;
    m_endScaleY = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startScaleX = target->getScaleX();
    m_startScaleY = target->getScaleY();
    m_deltaX = m_endScaleX - m_startScaleX;
    m_deltaY = m_endScaleY - m_startScaleY;
}

void ScaleTo::update(float p) {
    if (!m_target) return;
    m_target->setScaleX(m_startScaleX + m_deltaX * p);
    m_target->setScaleY(m_startScaleY + m_deltaY * p);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The base start has set the change towards an absolute scale, but here the end values are
    // factors. From scale 2 with factor 3 the change is 2 * 3 - 2 = 4, ending at 6.
    m_deltaX = m_startScaleX * m_endScaleX - m_startScaleX;
    m_deltaY = m_startScaleY * m_endScaleY - m_startScaleY;
}

// --- RotateTo, RotateBy ---

bool RotateTo::init(float duration, float degrees) {
    m_endAngle = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startAngle = target->getRotation();
    // Takes the shorter way round: from 350 to 10 the difference is -340, which becomes 20, so the
    // node turns on to 370 and not back. A difference of exactly 180 either way is left as it is.
    m_diffAngle = std::fmod(m_endAngle - m_startAngle, 360.0f);
    if (m_diffAngle > 180.0f) m_diffAngle -= 360.0f;
    if (m_diffAngle < -180.0f) m_diffAngle += 360.0f;
}

void RotateTo::update(float p) {
    if (m_target) m_target->setRotation(m_startAngle + m_diffAngle * p);
}

bool RotateBy::init(float duration, float deltaDegrees) {
    m_delta = deltaDegrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startAngle = target->getRotation();
}

void RotateBy::update(float p) {
    if (m_target) m_target->setRotation(m_startAngle + m_delta * p);
}

// --- FadeTo, TintTo, TintBy ---

bool FadeTo::init(float duration, uint8_t opacity) {
    m_toOpacity = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_fromOpacity = target->getOpacity();
}

void FadeTo::update(float p) {
    if (m_target) m_target->setOpacity(channel(lerp(m_fromOpacity, m_toOpacity, p)));
}

bool TintTo::init(float duration, const Color3B& color) {
    m_to = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}

void TintTo::update(float p) {
    if (!m_target) return;
    m_target->setColor(Color3B(channel(lerp(m_from.r, m_to.r, p)), channel(lerp(m_from.g, m_to.g, p)),
                               channel(lerp(m_from.b, m_to.b, p))));
}

bool TintBy::init(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    m_deltaR = deltaRed;
    m_deltaG = deltaGreen;
    m_deltaB = deltaBlue;
    return initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}

void TintBy::update(float p) {
    if (!m_target) return;
    // The sum is clamped at each update, not the delta in advance: red 200 with a delta of 100
    // gives 250 half way and 255 at the end, where the sum is 300.
    m_target->setColor(Color3B(channel(m_from.r + m_deltaR * p), channel(m_from.g + m_deltaG * p),
                               channel(m_from.b + m_deltaB * p)));
}

// --- Blink ---

bool Blink::init(float duration, int blinks) {
    // A negative count becomes 0, for which update keeps the original visibility and skips the
    // division by m_times.
    m_times = std::max(blinks, 0);
    return initWithDuration(duration);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_originalVisible = target->isVisible();
}

void Blink::stop() {
    if (m_target) m_target->setVisible(m_originalVisible);
    ActionInterval::stop();
}

void Blink::update(float p) {
    if (!m_target) return;
    if (p >= 1.0f || m_times == 0) {
        m_target->setVisible(m_originalVisible);
        return;
    }
    float slice = 1.0f / static_cast<float>(m_times);
    // Each slice starts hidden and ends shown: with 2 blinks a slice is 0.5, so the node is hidden
    // up to 0.25 and visible from there to 0.5.
    float m = std::fmod(p, slice);
    m_target->setVisible(m > slice / 2.0f);
}

}  // namespace engine
