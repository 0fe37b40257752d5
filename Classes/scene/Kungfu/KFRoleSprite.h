// The common base of the fight game's figures: the in-play status and the spinning knock-away flight.
#pragma once

#include <functional>

#include "engine/Math.h"
#include "scene/Global/GLRoleSprite.h"

class KFRoleSprite : public GLRoleSprite {
public:
    using FlightEnd = std::function<void()>;

    // In play: status 1.
    bool init() override;
    // Out of play (status 0), then an arc bowing to a random side towards the target at one window width a
    // second, spinning, with `onEnd` at the end.
    void flyBezierToTarget(const engine::Vec2& target, const FlightEnd& onEnd);
};
