// One obstacle of the no crash game: a spinning picture that passes on one side of its half's pole.
#pragma once

#include "scene/Global/GLSPrite.h"

class NCEnemy : public GLSPrite {
public:
    ENGINE_CREATE_FUNC(NCEnemy)

    bool init() override;

    virtual bool getUp() const { return m_up; }
    // true: the obstacle passes on the right side of the pole.
    virtual void setUp(bool up) { m_up = up; }
    void recover() { setUp(true); }
    // Puts the obstacle on its side of the pole, in its column's space; the argument is not used.
    void refreshStatus(bool);

private:
    bool m_up = false;
};
