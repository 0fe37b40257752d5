// The remote configuration and the confirmation of ratings and shares. For now only what the launch and
// the scene flow use: the singleton and the clearing of pending attempts; to be completed with the stored
// configuration, its getters and the background and foreground observers.
#pragma once

#include "engine/Ref.h"

class GameController : public engine::Ref {
public:
    static GameController* getInstance();

    // Forgets a pending rating or share attempt.
    void clearCountDatas();

private:
    GameController();

    int m_readyComentCount = 0;
    int m_readyShareCount = 0;
};
