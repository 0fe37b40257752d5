// A track segment that is either a circular arc or a horizontal straight, with the timing fields the track
// action fills in when it is made.
#pragma once

#include "engine/Math.h"
#include "scene/CrashCar/TrackInfo.h"

class CircleInfo : public TrackInfo {
public:
    // The speed profile along an arc.
    enum CircleType : int {
        CIRCLE_SECOND_TO_SPEED = 0,
        CIRCLE_SPEED_TO_SECOND = 1,
        CIRCLE_CONSTANT = 2,
    };

    // For an arc: `start` gives the start angle and the reference radius around `center`, `radian` the swept
    // angle. For a straight: `center` is the end point and `radian` the height of the track's centre line.
    // `flip` +1 runs counter-clockwise, -1 clockwise.
    static CircleInfo* create(TrackType type, const engine::Vec2& start, const engine::Vec2& center, float radian,
                              CircleType circleType, int flip, EnterCallback onEnter1, EnterCallback onEnter2);
    bool init(TrackType type, const engine::Vec2& start, const engine::Vec2& center, float radian,
              CircleType circleType, int flip, EnterCallback onEnter1, EnterCallback onEnter2);

    virtual engine::Vec2 getStart() const { return m_start; }
    virtual engine::Vec2 getCenter() const { return m_center; }
    virtual float getRadain() const { return m_radian; }
    virtual CircleType getCircleType() const { return m_circleType; }
    virtual int getFlip() const { return m_flip; }
    virtual float getRadius() const { return m_radius; }
    virtual void setRadius(float radius) { m_radius = radius; }
    virtual float getWa() const { return m_wa; }
    virtual void setWa(float wa) { m_wa = wa; }
    virtual float getWStart() const { return m_wStart; }
    virtual void setWStart(float wStart) { m_wStart = wStart; }
    virtual float getStartRadian() const { return m_startRadian; }
    virtual void setStartRadian(float startRadian) { m_startRadian = startRadian; }

private:
    engine::Vec2 m_start;
    engine::Vec2 m_center;
    float m_radian = 0;
    CircleType m_circleType = CIRCLE_SECOND_TO_SPEED;
    int m_flip = 0;
    float m_radius = 0;
    float m_wa = 0;
    float m_wStart = 0;
    float m_startRadian = 0;
};
