// The dialog over a paused game: the word for pause, the game's name, home, resume, and the music and
// sound switches. Resuming posts "EVENT_RESUME" and lets every layer of the scene run again.
#pragma once

#include "scene/WQDialog.h"

class PauseLayer : public WQDialog {
public:
    ENGINE_CREATE_FUNC(PauseLayer)

    bool init() override;
    // Does nothing; the game base pauses.
    void pauseGame() {}
    // Posts "EVENT_RESUME", then runs the enter hook of every direct child of the running scene.
    static void resumeGame();
};
