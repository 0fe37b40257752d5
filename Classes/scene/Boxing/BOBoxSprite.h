// One box of the boxing game's stack, 180 tall, with a barrier that can stick out on either side.
#pragma once

#include "scene/Global/GLSPrite.h"

class BOBoxSprite : public GLSPrite {
public:
    ENGINE_CREATE_FUNC(BOBoxSprite)

    bool init() override;

    void setBarrierStatus(bool enabled, bool left);
    bool isBarrierEnabled() const { return m_barrierEnabled; }
    bool isBarrierLeft() const { return m_barrierLeft; }
    engine::Sprite* getBarrier() const { return m_barrier; }

private:
    // A child of this box; the tree owns it.
    engine::Sprite* m_barrier = nullptr;
    bool m_barrierEnabled = false;
    bool m_barrierLeft = false;
};
