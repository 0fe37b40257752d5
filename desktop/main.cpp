// The desktop host: reads the command line and plays the phone's activity for the game library.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "Activity.h"
#include "HostOptions.h"

// Parses the arguments, answers --help, checks the screenshot path and hands the rest to Activity.
// Exit code 2 means a wrong command line or screenshot path; otherwise the code is 0 for help or
// the activity's own result.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<HostOptions> options =
        HostOptions::parse(args, [](const char* name) { return std::getenv(name); }, error);
    if (!options) {
        std::fprintf(stderr, "quorvantic3: %s\nTry 'quorvantic3 --help'.\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(HostOptions::usage().c_str(), stdout);
        return 0;
    }
    // Checked before the activity exists, so a long run is not spent on a picture that cannot be
    // saved.
    if (!options->screenshot.empty() && !HostOptions::canWriteScreenshot(options->screenshot, error)) {
        std::fprintf(stderr, "quorvantic3: %s\n", error.c_str());
        return 2;
    }
    Activity activity(*options);
    return activity.run();
}
