// The host's command line: what it runs (a window or headless), for how long, at what size, in which
// language, with which writable folder, and where the last frame goes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Application.h"

struct HostOptions {
    static constexpr int kWindowWidth = 540;
    static constexpr int kWindowHeight = 960;
    static constexpr int kHeadlessWidth = 1080;
    static constexpr int kHeadlessHeight = 1920;
    static constexpr int kHeadlessFrames = 600;
    static constexpr int kMaxSide = 16384;

    bool headless = false;
    int frames = 0;  // 0: until the game ends or the window closes
    int width = 0;   // pixels
    int height = 0;
    engine::LanguageType language = engine::LanguageType::ENGLISH;
    std::string dataDir;     // the writable folder
    std::string screenshot;  // "" for none
    bool help = false;

    // Looks up an environment variable; null when it is not set.
    using Environment = std::function<const char*(const char*)>;

    // The arguments after the program name; null, with the reason in `error`, when they are wrong. Takes the
    // language (LANGUAGE, then LANG) and the default writable folder (XDG_DATA_HOME, then HOME) from the
    // environment.
    static std::optional<HostOptions> parse(const std::vector<std::string>& args, const Environment& environment,
                                            std::string& error);
    static std::string usage();
    // Whether a screenshot can be written at the path (its folder exists and is writable, and it is not a
    // folder itself); when not, the reason in `error`. Checked before the first frame.
    static bool canWriteScreenshot(const std::string& path, std::string& error);
};
