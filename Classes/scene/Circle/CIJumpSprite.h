// The figure of the hoops game: it jumps along a parabola set by the charged power, lands or falls, and
// pulls the camera along when it flies too far right.
#pragma once

#include "engine/ActionCatmullRom.h"
#include "scene/Global/GLRoleSprite.h"

class CIJumpSprite : public GLRoleSprite {
public:
    enum Status : int {
        STATUS_JUMPING = 0,
        STATUS_STANDING = 1,
        STATUS_NONE = 2,
    };

    ENGINE_CREATE_FUNC(CIJumpSprite)

    bool init() override;
    void setPosition(const engine::Vec2& position) override;
    using engine::Node::setPosition;

    virtual float getPrePosX() const { return m_prePosX; }
    virtual void setPrePosX(float x) { m_prePosX = x; }
    virtual int getJumpTimes() const { return m_jumpTimes; }
    virtual void setJumpTimes(int times) { m_jumpTimes = times; }

    void changeStatus(Status status);
    // The 50 points of the track of a jump of power p, relative to its start; the last is where it lands.
    static engine::PointArray* getParaTrack(float p);
    void jump(float p);
    void jumpend();
    // The fall after a bad crossing; it ends the game.
    void drop();

private:
    float m_prePosX = 0;
    int m_jumpTimes = 0;
};
