// A pause of the running game as its pause button makes it, a few frames on the pause screen, and the
// resume from that screen, which is then closed.
#pragma once

#include <gtest/gtest.h>

#include "Stage.h"
#include "scene/GameLayerBase.h"
#include "scene/PauseLayer.h"

namespace testkit {

inline void pauseAndResume(Stage& stage, int pausedFrames = 3) {
    GameLayerBase::pauseGame();
    stage.step(pausedFrames);
    PauseLayer* pause = stage.find<PauseLayer>();
    ASSERT_NE(pause, nullptr);
    pause->resumeGame();
    pause->removeFromParent();
}

}  // namespace testkit
