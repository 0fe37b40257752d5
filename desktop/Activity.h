// The host's part of the phone's Java activity: starts the game library, forwards the window's input and
// state changes to it, and steps its frame loop, in a window or headless.
#pragma once

#include <memory>

#include "HostOptions.h"
#include "engine/Application.h"
#include "engine/Renderer.h"
#include "engine/Window.h"
#include "platform/DesktopAndroidHelper.h"

class Activity {
public:
    static constexpr float kMaxFrameTime = 0.1f;  // a longer stall is not made up for in one step
    static constexpr int kBackgroundWaitMs = 100;
    static constexpr const char* kLeaderboardFile = "leaderboard.txt";
    // The window's title (the game names its view "My Game", a name no player sees on the phone).
    static constexpr const char* kWindowTitle = "Quorvantic 3";
    // The game's stored day of its last daily configuration check.
    static constexpr const char* kConfigCheckDayKey = "UserDataKey2";

    explicit Activity(HostOptions options);
    ~Activity();
    Activity(const Activity&) = delete;
    Activity& operator=(const Activity&) = delete;

    // Runs until the game ends, the window closes or the frames are done; the process exit code.
    int run();

private:
    bool prepareFolders();
    void letTheGameAskForAnEditedConfiguration();
    bool startApplication();
    bool openSurface();
    void forwardInput();
    void runWindowed();
    void runHeadless();
    bool saveScreenshot();

    HostOptions m_options;
    std::shared_ptr<platform::DesktopAndroidHelper> m_java;
    std::unique_ptr<engine::Application> m_testScene;  // only while no game start entry is linked
    engine::Application* m_application = nullptr;      // owned by the game library or m_testScene
    std::unique_ptr<engine::Window> m_window;
    std::shared_ptr<engine::Renderer> m_renderer;
    bool m_quit = false;
};
