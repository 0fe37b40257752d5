// The track action.
#include "scene/CrashCar/TrackAction.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace {

// Where the lookup reports a progress past the last segment.
constexpr const char* kSourceFile = "TrackAction.cpp";
constexpr int kLookupFailedLine = 252;
// A runner above the centre line of a straight runs leftwards, upside down.
constexpr float kUpperStraightRotation = 180;
constexpr float kLowerStraightRotation = 0;
constexpr double kFacingQuarterTurn = 90;
// Float quotients such as 0.05 / (1/60) land a hair below the whole number they stand for.
constexpr float kFrameCountSlack = 1e-4f;

// Returns the seconds a segment takes and, for an arc, also writes the radius, angular speeds and
// start angle that update reads later. The radius is the distance from start to centre, not the
// current lane, so both lanes take the same time: at 900 units a second and radius 470, half a
// turn takes 1.64 seconds.
float segmentDuration(TrackInfo* segment, float speed, float secondSpeed) {
    auto* piece = static_cast<CircleInfo*>(segment);
    if (piece->getTrackType() == TRACK_STRAIGHT) return piece->getStart().distance(piece->getCenter()) / speed;

    const float radius = piece->getStart().distance(piece->getCenter());
    float startSpeed = speed;
    float endSpeed = speed;
    if (piece->getCircleType() == CircleInfo::CIRCLE_SECOND_TO_SPEED) {
        startSpeed = secondSpeed;
    } else if (piece->getCircleType() == CircleInfo::CIRCLE_SPEED_TO_SECOND) {
        endSpeed = secondSpeed;
    }
    const float w0 = startSpeed / radius;
    const float w1 = endSpeed / radius;
    // From w1² - w0² = 2 * wa * angle, the acceleration that reaches the end speed exactly at the
    // end of the arc.
    const float wa = (w1 * w1 - w0 * w0) / 2 / piece->getRadain();
    const engine::Vec2 offset = piece->getStart() - piece->getCenter();
    piece->setRadius(radius);
    piece->setWStart(w0);
    piece->setWa(wa);
    // Multiplied by flip because update multiplies the whole sum by flip again, which restores the
    // true angle. With flip -1 a start at 1.25 is stored as -1.25.
    piece->setStartRadian(static_cast<float>(piece->getFlip()) * std::atan2(offset.y, offset.x));
    // Even speed needs its own case, as the general formula would give 0 / 0.
    return wa == 0 ? piece->getRadain() / w0 : (w1 - w0) / wa;
}

}  // namespace

TrackAction* TrackAction::create(const Segments& segments, float speed, float secondSpeed, float laneRadius) {
    return engine::createRef<TrackAction>(segments, speed, secondSpeed, laneRadius);
}

bool TrackAction::init(const Segments& segments, float speed, float secondSpeed, float laneRadius) {
    m_segments = segments;
    m_speed = speed;
    m_secondSpeed = secondSpeed;
    m_targetRadius = laneRadius;
    m_currentRadius = laneRadius;
    m_currentIndex = -1;
    // Comes last, because it reads the segments and speeds set above.
    claculateTime();
    return true;
}

void TrackAction::claculateTime() {
    float total = 0;
    for (const engine::RefPtr<TrackInfo>& segment : m_segments) {
        float duration = segmentDuration(segment.get(), m_speed, m_secondSpeed);
        // No speed or no length gives no finite time; such a segment is passed at once.
        if (!std::isfinite(duration) || duration < 0) {
            engine::log("TrackAction: a segment has no finite duration (speeds %f, %f), it takes no time", m_speed,
                        m_secondSpeed);
            duration = 0;
        }
        segment->setDuration(duration);
        total += duration;
    }
    // The total becomes the action's own duration, which getIndex needs to turn progress back into
    // seconds.
    initWithDuration(total);
}

void TrackAction::startWithTarget(engine::Node* target) {
    // Makes the first segment count as newly entered on every start; a track of one segment would
    // otherwise call back on its first lap only. The lane radius is not reset, so a lane change
    // carries over into the next lap.
    m_currentIndex = -1;
    engine::ActionInterval::startWithTarget(target);
}

// One of the two must equal the laneRadius given to create, or changeRadius finds no lane to leave
// and does nothing.
void TrackAction::setRadius(float inner, float outer) {
    m_innerRadius = inner;
    m_outerRadius = outer;
}

void TrackAction::changeRadius(float seconds) {
    // A request in the middle of a change is dropped, not queued.
    if (isChangingLane()) return;
    // Exact comparison works here because the target is copied from these radii and never
    // computed.
    if (m_targetRadius == m_innerRadius) {
        m_targetRadius = m_outerRadius;
    } else if (m_targetRadius == m_outerRadius) {
        m_targetRadius = m_innerRadius;
    } else {
        return;
    }
    const auto interval = static_cast<float>(engine::Director::getInstance()->getAnimationInterval());
    const float quotient = seconds / interval;
    // 0.05 seconds at 60 frames a second gives 3 frames, so going from 470 to 352 takes steps of
    // -39.3. A quotient that is not finite, or is below one frame, gives a single step.
    int frames = std::isfinite(quotient) ? static_cast<int>(std::floor(quotient + kFrameCountSlack)) : 1;
    frames = std::max(frames, 1);
    m_laneStep = (m_targetRadius - m_currentRadius) / static_cast<float>(frames);
}

std::pair<int, float> TrackAction::getIndex(float progress) const {
    const float elapsed = getDuration() * progress;
    float before = 0;
    for (std::size_t i = 0; i < m_segments.size(); ++i) {
        const float duration = m_segments[i]->getDuration();
        // A time exactly on a border still belongs to the earlier segment. With two halves of 1.64
        // seconds, progress 0.75 is 2.46 seconds in, which gives segment 1 at 0.82 seconds.
        if (elapsed <= before + duration) return {static_cast<int>(i), elapsed - before};
        before += duration;
    }
    engine::reportFailedCheck("segment found", "no segment at this progress, the last one is used at its end",
                              kSourceFile, "getIndex", kLookupFailedLine);
    // Index -1 tells update that there is nothing to place.
    if (m_segments.empty()) return {-1, 0};
    const auto last = static_cast<int>(m_segments.size()) - 1;
    return {last, m_segments.back()->getDuration()};
}

void TrackAction::stepLane() {
    if (!isChangingLane()) return;
    const unsigned frame = engine::Director::getInstance()->getTotalFrames() + 1;
    // Steps are counted in frames, so a second update within one frame, as when a lap ends and the
    // next begins, must not move the runner twice.
    if (frame == m_laneSteppedFrame) return;
    m_laneSteppedFrame = frame;
    // Sorted first because std::clamp needs its lower bound before its upper one.
    const float low = std::min(m_innerRadius, m_outerRadius);
    const float high = std::max(m_innerRadius, m_outerRadius);
    float radius = std::clamp(m_currentRadius + m_laneStep, low, high);
    // The last step lands on the lane itself, whatever the rounding of the steps before it.
    if ((m_laneStep > 0 && radius >= m_targetRadius) || (m_laneStep < 0 && radius <= m_targetRadius)) {
        radius = m_targetRadius;
    }
    m_currentRadius = radius;
}

void TrackAction::update(float progress) {
    if (!m_target) return;
    // Done before the callbacks, so a lane change requested by one of them starts moving at a
    // later update.
    stepLane();
    const auto [index, time] = getIndex(progress);
    if (index < 0) return;

    // Holds the node for the rest of the call, since a callback may remove it.
    engine::RefPtr<engine::Node> target(m_target);
    if (index != m_currentIndex) {
        m_currentIndex = index;
        // The callbacks may stop this action; the segment list stays as it is while they run.
        engine::RefPtr<TrackInfo> entered = m_segments[static_cast<std::size_t>(index)];
        if (entered->getFirstEnterCallback()) entered->getFirstEnterCallback()(target.get());
        if (entered->getSecondEnterCallback()) entered->getSecondEnterCallback()(target.get());
        // A callback that stopped the action has cleared the target; going on would still move the
        // runner.
        if (!m_target) return;
    }

    auto* piece = static_cast<CircleInfo*>(m_segments[static_cast<std::size_t>(index)].get());
    if (piece->getTrackType() == TRACK_STRAIGHT) {
        const float duration = piece->getDuration();
        // A straight that takes no time puts the runner at its end.
        const float f = duration > 0 ? time / duration : 1.0f;
        const engine::Vec2 start = piece->getStart();
        const bool upper = start.y > piece->getRadain();
        // The start height only decides the side; the lane radius sets the distance. With the
        // centre line at 300 and radius 100, y is 400 above and 200 below.
        const float y = upper ? piece->getRadain() + m_currentRadius : piece->getRadain() - m_currentRadius;
        const engine::Vec2 along = (piece->getCenter() - start) * f;
        target->setPosition(engine::Vec2(start.x + along.x, y + along.y));
        target->setRotation(upper ? kUpperStraightRotation : kLowerStraightRotation);
        return;
    }

    const double t = time;
    // Start angle plus w * t plus half of wa * t², turned clockwise when flip is -1.
    const double theta = piece->getFlip() * (static_cast<double>(piece->getWStart()) * t +
                                             static_cast<double>(piece->getWa()) * t * t / 2 +
                                             static_cast<double>(piece->getStartRadian()));
    const engine::Vec2 centre = piece->getCenter();
    // Uses the current lane radius, so a lane change moves the runner inwards or outwards without
    // altering its angle.
    target->setPosition(engine::Vec2(centre.x + m_currentRadius * static_cast<float>(std::cos(theta)),
                                     centre.y + m_currentRadius * static_cast<float>(std::sin(theta))));
    const double degrees = -theta * 180.0 / std::numbers::pi;
    target->setRotation(static_cast<float>(piece->getFlip() > 0 ? degrees - kFacingQuarterTurn
                                                                : degrees + kFacingQuarterTurn));
}
