// The application the host runs while the game library provides no start entry: a coloured layer with a few
// moving squares, a marker that follows the touches, and the back key to leave.
#pragma once

#include "engine/Application.h"

class TestSceneApplication : public engine::Application {
public:
    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
