// A runner on a two-lane circular track: the player's figure or an enemy figure that laps the track's
// centre at a pace of its own, changes lane and falls over at a crash.
#pragma once

#include <functional>

#include "engine/ActionInterval.h"
#include "engine/Ref.h"
#include "scene/CrashCar/CarInfo.h"
#include "scene/CrashCar/TrackInfo.h"
#include "scene/Global/GLRoleSprite.h"

class TrackAction;

class CCCarSprite : public GLRoleSprite {
public:
    enum CarType : int {
        CAR_PLAYER = 0,
        CAR_ENEMY = 1,
    };
    // The lane as the games count it: 0 the one the runner starts on (the outer lane), 1 the other.
    enum TrackType : int {
        TRACK_START_LANE = 0,
        TRACK_OTHER_LANE = 1,
    };

    static constexpr int kFrameAnimationTag = 1;
    static constexpr int kLapTag = 0;

    static CCCarSprite* create(CarType type, const CarInfo& info);
    void init(CarType type, const CarInfo& info);

    virtual CarType getCarType() const { return m_carType; }
    virtual TrackType getTrackType() const { return m_trackType; }
    virtual void setTrackType(TrackType type) { m_trackType = type; }
    virtual TrackType getPreTrackType() const { return m_preTrackType; }
    virtual void setPreTrackType(TrackType type) { m_preTrackType = type; }
    virtual float getPreDistance() const { return m_preDistance; }
    virtual void setPreDistance(float distance) { m_preDistance = distance; }

    void runAnim();
    // Laps the track's centre from where the runner stands, as two half circles that call both callbacks
    // when the runner enters them: counter-clockwise for an enemy, clockwise for the player.
    void runCircle(TrackInfo::EnterCallback onEnter1, TrackInfo::EnterCallback onEnter2);
    void changeTrackAction();
    void shouldChangeTrack(bool change);
    void dropDown(const std::function<void()>& done);

    const CarInfo& getCarInfo() const { return m_carInfo; }
    // The pace of the lap (null before runCircle).
    engine::Speed* getSpeedAction() const { return m_speedAction.get(); }
    // The lap's track action (null before runCircle).
    TrackAction* getTrackAction() const;

private:
    CarType m_carType = CAR_PLAYER;
    TrackType m_trackType = TRACK_START_LANE;
    TrackType m_preTrackType = TRACK_START_LANE;
    float m_preDistance = 0;
    CarInfo m_carInfo;
    engine::RefPtr<engine::Speed> m_speedAction;
};
