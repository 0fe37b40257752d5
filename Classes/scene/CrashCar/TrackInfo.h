// One segment of a runner's closed track: its kind, the time it takes and what to call when a runner enters it.
#pragma once

#include <functional>

#include "engine/Ref.h"

namespace engine {
class Node;
}

enum TrackType : int {
    TRACK_STRAIGHT = 0,
    TRACK_CIRCLE = 1,
};

class TrackInfo : public engine::Ref {
public:
    // Called with the node that enters the segment.
    using EnterCallback = std::function<void(engine::Node*)>;

    virtual TrackType getTrackType() const { return m_trackType; }
    virtual float getDuration() const { return m_duration; }
    virtual void setDuration(float duration) { m_duration = duration; }

    const EnterCallback& getFirstEnterCallback() const { return m_onEnter1; }
    const EnterCallback& getSecondEnterCallback() const { return m_onEnter2; }

protected:
    TrackInfo() = default;

    TrackType m_trackType = TRACK_STRAIGHT;
    // Written by the track action that runs the segment.
    float m_duration = 0;
    EnterCallback m_onEnter1;
    EnterCallback m_onEnter2;
};
