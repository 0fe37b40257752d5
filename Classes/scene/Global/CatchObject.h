// A hit-box sprite with a live or dead status, for pooled items; dead until set live.
#pragma once

#include "scene/Global/GLSPrite.h"

class CatchObject : public GLSPrite {
public:
    static constexpr int kLive = 0;
    static constexpr int kDead = 1;

    virtual void setLive() { m_catchStatus = kLive; }
    virtual void setDead() { m_catchStatus = kDead; }
    virtual int getStatus() const { return m_catchStatus; }

private:
    int m_catchStatus = kDead;
};
