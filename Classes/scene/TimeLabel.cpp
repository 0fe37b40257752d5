// The elapsed-time clock.
#include "scene/TimeLabel.h"

#include <algorithm>
#include <climits>

#include "Notifications.h"
#include "Util.h"
#include "engine/Clock.h"
#include "engine/NotificationCenter.h"
#include "scene/GameFont.h"

namespace {

constexpr float kFontSize = 60;

}  // namespace

// Pauses are counted from construction on, so startCount knows whether it begins inside one.
TimeLabel::TimeLabel() {
    auto* center = engine::NotificationCenter::getInstance();
    center->addObserver(this, [this](engine::Ref* object) { eventPause(object); }, kEventPause, nullptr, this);
    center->addObserver(this, [this](engine::Ref* object) { eventResume(object); }, kEventResume, nullptr, this);
}

// The observers capture this label, so they must be gone before it is.
TimeLabel::~TimeLabel() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

bool TimeLabel::init() {
    m_label = engine::Label::createWithTTF("00:00", gameFontName(), kFontSize);
    if (!m_label) return false;
    m_label->setPosition(engine::Vec2::ZERO);
    m_label->setColor(engine::Color3B::WHITE);
    addChild(m_label);
    return true;
}

int64_t TimeLabel::now() const { return engine::Clock::get().nowMillis(); }

// Counts from zero again but keeps the pause depth, because the resumes of open pauses are still
// to come.
void TimeLabel::startCount() {
    m_startTime = now();
    m_pausedTotal = 0;
    // A count started during a pause leaves out only the rest of that pause.
    if (m_pauseDepth > 0) m_pauseMoment = m_startTime;
    scheduleUpdate();
}

// The last elapsed time stays readable after the stop, as of the latest update.
void TimeLabel::stopCount() { unscheduleUpdate(); }

void TimeLabel::refreshElapsed() {
    const int64_t moment = now();
    int64_t paused = m_pausedTotal;
    // A pause still open isn't in the total yet. With a start at 1000, 2000 already left out and a
    // pause since 7000, the moment 8000 gives 8000 - 1000 - 3000 = 4000.
    if (m_pauseDepth > 0) paused += moment - m_pauseMoment;
    // The difference is taken in 64 bits and limited before it is narrowed to int; a negative span
    // counts as 0.
    const int64_t elapsed = std::clamp<int64_t>(moment - m_startTime - paused, 0, INT_MAX);
    m_elapsed = static_cast<int>(elapsed);
}

void TimeLabel::update(float) {
    refreshElapsed();
    if (m_label) m_label->setString(Util::getInstance()->turnToTimeFormat(m_elapsed, false));
}

std::string TimeLabel::getTimeString() const { return Util::getInstance()->turnToTimeFormat(m_elapsed, true); }

void TimeLabel::eventPause(engine::Ref*) {
    // Only the outermost pause sets the moment; overlapping ones just raise the depth.
    if (m_pauseDepth++ == 0) m_pauseMoment = now();
}

void TimeLabel::eventResume(engine::Ref*) {
    // A resume with no pause before it (the label was made during the pause) has nothing to leave out.
    if (m_pauseDepth == 0) return;
    // Pauses at 1000 and 3000 with resumes at 4000 and 6000 add a single span of 5000, at the
    // second resume.
    if (--m_pauseDepth == 0) m_pausedTotal += now() - m_pauseMoment;
}

void TimeLabel::setColor(const engine::Color3B& color) {
    if (m_label) m_label->setColor(color);
}
