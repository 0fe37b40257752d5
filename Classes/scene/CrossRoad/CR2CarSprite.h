// One occupant of a lane of the road-crossing game: a car, or now and then a running stick figure (a walker)
// that joins the player when touched; it crosses its lane again and again.
#pragma once

#include "scene/Global/GLRoleSprite.h"

class CR2CarSprite : public GLRoleSprite {
public:
    enum : int {
        TYPE_CAR = 0,
        TYPE_WALKER = 1,
    };
    // The last type of the process before any occupant was made.
    static constexpr int kNoType = -1;

    ENGINE_CREATE_FUNC(CR2CarSprite)

    // Draws the type: never two walkers one after the other, in any road of any game.
    bool init() override;
    // Starts the endless crossing of the lane whose centre line is at height y.
    void run(float y);

    virtual int getType() const { return m_type; }

    // The type of the occupant made last in the process.
    static int getLastType();
    static void setLastType(int type);

protected:
    int m_type = TYPE_CAR;
};
