// A coloured figure of the spin colour game: it hangs under the ceiling, drops onto the wheel, stands on it
// or dies there. Its colour comes from a bag dealt three of each colour per turn.
#pragma once

#include <vector>

#include "scene/Global/GLRoleSprite.h"

class AARoleSprite : public GLRoleSprite {
public:
    // Deals the next colour of the bag and builds the figure.
    static AARoleSprite* create();
    // Refills the bag once and reshuffles it; the next figure takes its first colour.
    static void shuffleRoleIds();

    bool init() override;
    virtual int getRoleId() const { return m_roleId; }

    void dropToTarget();
    void dropEnd();
    void runStand();
    void runDead(bool withGameOver);

    static std::vector<int> s_vRoleIds;
    static int s_curIndex;

    AARoleSprite();

private:
    int m_roleId = 0;
};
