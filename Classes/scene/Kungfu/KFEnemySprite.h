// An enemy of the fight game: it walks in along one arm of the cross from four cells out, is knocked back
// along its arm when punched, and knocks the player out of the square when it reaches the centre.
#pragma once

#include "engine/Math.h"
#include "scene/Kungfu/KFDirection.h"
#include "scene/Kungfu/KFRoleSprite.h"

class KFEnemySprite : public KFRoleSprite {
public:
    static KFEnemySprite* createWithDirection(KFDirection direction);

    virtual bool initWithDirection(KFDirection direction);
    // Where its walk began (set by startWalk).
    virtual engine::Vec2 getStartPoint() const { return m_startPoint; }

    // From four cells out to 40 units from the centre at three cells a second, then walkEnd.
    void startWalk();
    void walkEnd();
    void hitOut();

    KFDirection getDirection() const { return m_direction; }
    // Where the walk of that arm ends.
    static engine::Vec2 walkTarget(KFDirection direction);
    static engine::Vec2 walkStart(KFDirection direction);

private:
    KFDirection m_direction = KF_DIRECTION_LEFT;
    engine::Vec2 m_startPoint;
};
