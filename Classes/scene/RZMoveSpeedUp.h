// A straight move with constant acceleration (a fall from rest, a rise that slows to a stop, or an even
// glide), along X, Y or both, with callbacks at its start and at its end.
#pragma once

#include <functional>

#include "engine/ActionInterval.h"
#include "engine/Math.h"

class RZMoveSpeedUp : public engine::ActionInterval {
public:
    enum MoveType : int {
        MOVE_SPEED_UP = 0,    // from rest (or the given speed), accelerating
        MOVE_SPEED_DOWN = 1,  // from twice the mean speed down to rest
        MOVE_UNIFORM = 2,
    };
    enum PosType : int {
        POS_X = 0,   // only X is set; Y stays free for other moves
        POS_Y = 1,   // only Y is set
        POS_XY = 2,  // along the straight line
    };

    // startSpeed -1: the move type decides the speed at the start.
    static RZMoveSpeedUp* create(float duration, const engine::Vec2& endPoint, const MoveType& type,
                                 const std::function<void()>& onEnd, const std::function<void()>& onStart,
                                 float startSpeed, PosType axis);
    bool init(float duration, const engine::Vec2& endPoint, MoveType type, const std::function<void()>& onEnd,
              const std::function<void()>& onStart, float startSpeed, PosType axis);

    // Takes effect at the next start: the kinematics are worked out when the move starts.
    void changeEndpointAndDuration(engine::Vec2 endPoint, float duration);

    // This move is never copied or reversed.
    virtual RZMoveSpeedUp* clone() const { return nullptr; }
    virtual RZMoveSpeedUp* reverse() const { return nullptr; }
    void startWithTarget(engine::Node* target) override;
    void update(float p) override;
    // Units per second along the path at the last step.
    virtual float getCurVelocity() const { return m_curVelocity; }

private:
    engine::Vec2 m_startPosition;
    engine::Vec2 m_endPoint;
    engine::Vec2 m_delta;
    float m_durationCopy = 0;
    float m_acceleration = 0;
    float m_startSpeed = 0;
    float m_givenStartSpeed = 0;
    MoveType m_moveType = MOVE_SPEED_UP;
    std::function<void()> m_onEnd;
    std::function<void()> m_onStart;
    PosType m_axis = POS_XY;
    float m_curVelocity = 0;
};
