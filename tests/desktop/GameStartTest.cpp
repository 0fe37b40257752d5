// The built host starts the game library itself: the loading screen preloads, then the main menu opens
// (and asks the Java side for the day's configuration).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The host's output after a headless run of `frames` frames on a fresh writable folder.
std::string runHost(int frames) {
    std::string pattern = (fs::temp_directory_path() / "qv-game-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return {};
    const fs::path folder = pattern;
    const fs::path out = folder / "out.txt";
    const std::string command = std::string("'") + QV_HOST_EXECUTABLE + "' --headless --frames " +
                                std::to_string(frames) + " --data '" + (folder / "data").string() + "' > '" +
                                out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(out);
    std::string text(std::istreambuf_iterator<char>(in), {});
    std::error_code ec;
    fs::remove_all(folder, ec);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : "exit status " + std::to_string(status) + "\n" + text;
}

TEST(GameStart, TheHostShowsTheLoadingScreenThenTheMainMenu) {
    const std::string early = runHost(20);
    EXPECT_NE(early.find("cocos_android_app_init"), std::string::npos) << early;
    EXPECT_EQ(early.find("animmanager"), std::string::npos) << "the last step ran before the splash's half second";
    EXPECT_EQ(early.find("checkGameInfo"), std::string::npos) << early;

    const std::string later = runHost(120);
    // The last preloading step builds the animations; the main menu's opening asks for the configuration.
    const std::size_t lastStep = later.find("animmanager 0");
    const std::size_t menu = later.find("AndroidHelper.checkGameInfo");
    ASSERT_NE(lastStep, std::string::npos) << later;
    ASSERT_NE(menu, std::string::npos) << later;
    EXPECT_LT(lastStep, menu);
    EXPECT_NE(later.find("stopped after 120 frames"), std::string::npos);
}

}  // namespace
