// Reading the host's command line.
#include "HostOptions.h"

#include <unistd.h>

#include <charconv>
#include <filesystem>

namespace {

// Turns the command line and the environment into a filled HostOptions, or into a reason why not.
// parse() takes the language from the environment, walks the arguments once with the small
// checkers above it, and only then fills in defaults, because some depend on options that may come
// later. canWriteScreenshot() is a separate step, as it looks at the disk while parse() looks only
// at its inputs.
bool parseNumber(std::string_view text, int& out) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used: "60fps" stops at the f and is refused, as are an empty text
    // and a number too large for an int. The output is untouched on failure.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

bool parseSize(std::string_view text, int& width, int& height) {
    // Splits at the first x: "540x960" gives 540 and 960, while "1x2x3" fails because "2x3" is no
    // number.
    std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    // The width may already be written when the height turns out wrong; parse() then drops the
    // whole result.
    return parseNumber(text.substr(0, x), width) && parseNumber(text.substr(x + 1), height) && width >= 1 &&
           height >= 1 && width <= HostOptions::kMaxSide && height <= HostOptions::kMaxSide;
}

// Ignores the case of ASCII letters in the text, so "a.PNG" ends with ".png". The ending itself
// must be given in lower case.
bool endsWith(const std::string& text, std::string_view ending) {
    if (text.size() < ending.size()) return false;
    std::string tail = text.substr(text.size() - ending.size());
    for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return tail == ending;
}

engine::LanguageType languageFrom(const HostOptions::Environment& environment) {
    std::string language;
    if (const char* value = environment("LANGUAGE")) {
        language = value;
        // LANGUAGE may be a list in order of preference; "zh_CN:en" gives "zh_CN". Without a colon
        // the whole value stays.
        language = language.substr(0, language.find(':'));
    }
    // An empty LANGUAGE, or an empty first entry, counts as not set.
    if (language.empty()) {
        if (const char* value = environment("LANG")) language = value;
    }
    // Tests the start only, so "zh_CN.UTF-8" is Chinese; everything else, including no setting at
    // all, is English.
    return language.rfind("zh", 0) == 0 ? engine::LanguageType::CHINESE : engine::LanguageType::ENGLISH;
}

std::string defaultDataDir(const HostOptions::Environment& environment) {
    const char* xdg = environment("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, and HOME is tried instead.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/quorvantic3";
    const char* home = environment("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/quorvantic3";
    // The last resort is relative to the current folder.
    return "quorvantic3-data";
}

}  // namespace

std::optional<HostOptions> HostOptions::parse(const std::vector<std::string>& args, const Environment& environment,
                                              std::string& error) {
    auto fail = [&error](std::string reason) {
        error = std::move(reason);
        return std::nullopt;
    };
    HostOptions options;
    // Set before the arguments are read, so that --lang overrides it.
    options.language = languageFrom(environment);
    bool sized = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Accepts "--frames=60" as well as "--frames 60". Only names starting with two dashes are
        // split.
        if (std::size_t equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        bool takesValue = name == "--frames" || name == "--size" || name == "--lang" || name == "--data" ||
                          name == "--screenshot";
        if (!takesValue) {
            if (value) return fail("option '" + name + "' takes no value");
            if (name == "--headless") {
                options.headless = true;
            } else if (name == "--help" || name == "-h") {
                // Reading goes on after --help, so a wrong argument later still gives an error.
                options.help = true;
            } else {
                return fail("unknown option '" + name + "'");
            }
            continue;
        }
        if (!value) {
            if (i + 1 >= args.size()) return fail("option '" + name + "' needs a value");
            // The next argument is taken as the value whatever it looks like, and the index moves
            // past it.
            value = args[++i];
        }
        const std::string bad = "bad value '" + *value + "' for " + name;
        if (name == "--frames") {
            // 0 is refused because it stands for "no limit given" inside the options.
            if (!parseNumber(*value, options.frames) || options.frames < 1) {
                return fail(bad + ": a whole number of frames, 1 or more");
            }
        } else if (name == "--size") {
            if (!parseSize(*value, options.width, options.height)) {
                return fail(bad + ": WIDTHxHEIGHT in pixels, each 1 to " + std::to_string(kMaxSide));
            }
            sized = true;
        } else if (name == "--lang") {
            if (*value == "en") {
                options.language = engine::LanguageType::ENGLISH;
            } else if (*value == "zh") {
                options.language = engine::LanguageType::CHINESE;
            } else {
                return fail(bad + ": en or zh");
            }
        } else if (name == "--data") {
            if (value->empty()) return fail(bad + ": a folder");
            options.dataDir = *value;
        } else {
            if (!endsWith(*value, ".png") && !endsWith(*value, ".jpg") && !endsWith(*value, ".jpeg")) {
                return fail(bad + ": a .png, .jpg or .jpeg file");
            }
            options.screenshot = *value;
        }
    }
    // Waits until all arguments are read, so --headless picks its own size wherever it stands, and
    // a given --size wins in both modes.
    if (!sized) {
        options.width = options.headless ? kHeadlessWidth : kWindowWidth;
        options.height = options.headless ? kHeadlessHeight : kWindowHeight;
    }
    // Still 0 only when --frames was not given; a headless run has no window to close, so it gets
    // a limit.
    if (options.headless && options.frames == 0) options.frames = kHeadlessFrames;
    if (options.dataDir.empty()) options.dataDir = defaultDataDir(environment);
    return options;
}

// The frame count and sizes in this text are written out by hand and have to be kept in step with
// the constants in HostOptions.
std::string HostOptions::usage() {
    return "Usage: quorvantic3 [options]\n"
           "Plays the game in a window, or without one.\n"
           "\n"
           "  --headless         no window: software drawing, fixed 1/60 s frames, as fast as possible\n"
           "  --frames N         stop after N frames (headless: 600 unless given)\n"
           "  --size WxH         frame size in pixels (540x960 in a window, 1080x1920 headless)\n"
           "  --lang en|zh       device language (otherwise from LANGUAGE or LANG: zh... is Chinese)\n"
           "  --data DIR         writable folder (default $XDG_DATA_HOME/quorvantic3 or\n"
           "                     ~/.local/share/quorvantic3)\n"
           "  --screenshot FILE  save the last frame (.png, .jpg or .jpeg)\n"
           "  --help             show this text\n"
           "\n"
           "In the window the mouse and touches are fingers, Escape or Backspace is the back key,\n"
           "minimising goes to the background. QV_RESOURCES replaces the resource folder.\n";
}

bool HostOptions::canWriteScreenshot(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    // With an error code these queries do not throw; a path that cannot be examined reads as
    // false.
    std::error_code ec;
    const fs::path target(path);
    if (fs::is_directory(target, ec)) {
        error = "cannot write the screenshot to '" + path + "': it is a folder";
        return false;
    }
    // A bare "shot.png" has no parent path, so the current folder is checked.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) {
        error = "cannot write the screenshot to '" + path + "': no folder '" + folder.string() + "'";
        return false;
    }
    // An existing file must itself be writable. A new one needs write and search permission on its
    // folder.
    const bool writable = fs::exists(target, ec) ? ::access(target.c_str(), W_OK) == 0
                                                 : ::access(folder.c_str(), W_OK | X_OK) == 0;
    if (!writable) {
        error = "cannot write the screenshot to '" + path + "': permission denied";
        return false;
    }
    return true;
}
