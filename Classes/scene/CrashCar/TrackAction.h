// Walks a node around a closed track of arcs and straights at a given speed, on one of two lanes given as
// radii, facing along the track; calls a segment's callbacks when the node enters it and changes lane on
// request by a fixed step each frame.
//
// Inside a repeat-forever, the frame in which a lap ends shows the action twice: the end of the old lap
// (progress 1), then, after the restart, the time left over in the new one. The new lap's first segment is
// entered in that frame, so its callbacks run once per lap there as well. The lane step is counted per frame,
// not per update: it is added at most once in a frame, so a lane change that spans the end of a lap takes
// the same number of frames as any other.
#pragma once

#include <utility>
#include <vector>

#include "engine/ActionInterval.h"
#include "engine/Ref.h"
#include "scene/CrashCar/CircleInfo.h"

class TrackAction : public engine::ActionInterval {
public:
    using Segments = std::vector<engine::RefPtr<TrackInfo>>;

    // Starts on the lane of radius `laneRadius`; the segments' timing comes from the two speeds.
    static TrackAction* create(const Segments& segments, float speed, float secondSpeed, float laneRadius);
    bool init(const Segments& segments, float speed, float secondSpeed, float laneRadius);

    // This action is never copied or reversed.
    virtual TrackAction* clone() const { return nullptr; }
    virtual TrackAction* reverse() const { return nullptr; }
    void startWithTarget(engine::Node* target) override;
    void update(float progress) override;

    // The two lanes; the lane radius stays between them while it changes.
    void setRadius(float inner, float outer);
    // A change to the other lane spread over the whole frames in `seconds` (at least one); ignored while a
    // change runs.
    void changeRadius(float seconds);
    // The segment at that progress and the time already spent in it.
    std::pair<int, float> getIndex(float progress) const;

    const Segments& getSegments() const { return m_segments; }
    float getCurrentRadius() const { return m_currentRadius; }
    float getTargetRadius() const { return m_targetRadius; }
    int getCurrentIndex() const { return m_currentIndex; }
    bool isChangingLane() const { return m_currentRadius != m_targetRadius; }

private:
    void claculateTime();
    void stepLane();

    Segments m_segments;
    float m_speed = 0;
    float m_secondSpeed = 0;
    float m_targetRadius = 0;
    float m_currentRadius = 0;
    float m_laneStep = 0;
    int m_currentIndex = -1;
    float m_innerRadius = 0;
    float m_outerRadius = 0;
    // The frame whose lane step has been taken, plus one (0: none yet).
    unsigned m_laneSteppedFrame = 0;
};
