// The joint angles of every frame of every animation.
#pragma once

#include <string>

#include "Skeleton.h"

namespace figures {

// A pose and where it sits in its frame: on the frame's ground line, or with the near hand on a given
// point (fractions of the frame from its lower left corner), as the hanging figure is held by its hands.
struct FramePose {
    Pose pose;
    bool heldByHand = false;
    Point hand;
};

// `kind` is the animation's name ("run", "walkup", "fight_stand", ...), `frame` counts from 1 and
// `frames` is how many the animation has. False for a kind without poses.
bool posesFor(const std::string& kind, int frame, int frames, FramePose& out);

}  // namespace figures
