// The application object: launching, the moves to the background and back, and the GL context attributes.
#pragma once

#include "engine/Application.h"

class GameApplication : public engine::Application {
public:
    GameApplication() = default;
    ~GameApplication() override = default;

    // Frame rate, search paths by language, a first design resolution, the loading screen, GameController.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop and the music, then posts "EVENT_PAUSE" and "EVENT_ENTERBACKGROUND".
    void applicationDidEnterBackground() override;
    // Starts them again, then posts "EVENT_RESUME" and "EVENT_ENTERFOREGROUND".
    void applicationWillEnterForeground() override;
    // RGBA 8 bits each, depth 24, stencil 8.
    void initGLContextAttrs() override;
};
