// The built host run headless: it stops after the frames asked for, saves its last frame, and refuses a bad
// command line with exit code 2; run in a window (on SDL's dummy drivers) it plays the sounds.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Texture2D.h"

namespace {

namespace fs = std::filesystem;

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp() replaces the X characters in place, so this has to be a writable string.
        std::string pattern = (fs::temp_directory_path() / "qv-host-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw when the removal fails.
        fs::remove_all(folder, ec);
    }

    // The host's exit code; its output goes to a file in the folder.
    int host(const std::string& args, const std::string& environment = {}) {
        std::string command = environment + " '" + QV_HOST_EXECUTABLE + "' " + args + " > '" +
                              (folder / "out.txt").string() + "' 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string output() {
        std::ifstream in(folder / "out.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path folder;
};

// Width and height from a PNG file's header, or 0 x 0.
std::pair<unsigned, unsigned> pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // A file shorter than 24 bytes leaves the stream in a failed state and counts as no PNG.
    if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
    auto word = [&](int at) {
        // PNG stores numbers with the high byte first: 00 00 01 0E is 256 + 14 = 270.
        return (unsigned(header[at]) << 24) | (unsigned(header[at + 1]) << 16) | (unsigned(header[at + 2]) << 8) |
               unsigned(header[at + 3]);
    };
    return {word(16), word(20)};
}

TEST_F(HeadlessRun, RunsTheFramesAndSavesTheLastOne) {
    fs::path shot = folder / "shot.png";
    fs::path data = folder / "data";
    int code = host("--headless --frames 30 --size 270x480 --lang zh --data '" + data.string() + "' --screenshot '" +
                    shot.string() + "'");
    EXPECT_EQ(code, 0) << output();
    EXPECT_NE(output().find("stopped after 30 frames"), std::string::npos) << output();
    EXPECT_EQ(pngSize(shot), std::make_pair(270u, 480u)) << output();
    // The test did not create this folder, so the host must have.
    EXPECT_TRUE(fs::is_directory(data));
}

TEST_F(HeadlessRun, RefusesABadCommandLineWithExitCodeTwo) {
    EXPECT_EQ(host("--headless --frames none"), 2);
    EXPECT_NE(output().find("bad value 'none' for --frames"), std::string::npos) << output();
    EXPECT_EQ(host("--no-such-option"), 2);
    EXPECT_NE(output().find("unknown option '--no-such-option'"), std::string::npos) << output();
    EXPECT_EQ(host("--help"), 0);
    EXPECT_NE(output().find("--screenshot FILE"), std::string::npos);
}

// The screenshot holds what the player sees: every pixel fully opaque.
TEST_F(HeadlessRun, SavesAnOpaqueScreenshot) {
    fs::path shot = folder / "menu.png";
    ASSERT_EQ(host("--headless --frames 100 --size 216x384 --data '" + (folder / "data").string() +
                   "' --screenshot '" + shot.string() + "'"),
              0)
        << output();
    engine::Texture2D* picture = engine::TextureCache::getInstance()->addImage(shot.string());
    ASSERT_TRUE(picture && !picture->isPlaceholder());
    int translucent = 0;
    for (int y = 0; y < picture->getPixelsHigh(); ++y) {
        for (int x = 0; x < picture->getPixelsWide(); ++x) translucent += picture->getPixel(x, y).a != 255 ? 1 : 0;
    }
    EXPECT_EQ(translucent, 0);
}

TEST_F(HeadlessRun, RefusesAScreenshotTargetItCannotWriteBeforeTheFirstFrame) {
    fs::create_directories(folder / "a-folder.png");
    for (const std::string& target :
         {(folder / "no-such-folder" / "shot.png").string(), (folder / "a-folder.png").string()}) {
        EXPECT_EQ(host("--headless --frames 30 --data '" + (folder / "data").string() + "' --screenshot '" + target +
                       "'"),
                  2)
            << target;
        EXPECT_NE(output().find("cannot write the screenshot"), std::string::npos) << output();
        EXPECT_EQ(output().find("host:"), std::string::npos) << output();  // nothing started
    }
}

// The game asks for the configuration once a day; an edit to the file since the last answer is asked for again
// at the next start, an unchanged file is not.
TEST_F(HeadlessRun, AnEditedConfigurationIsAskedForAgainAtTheNextStart) {
    const fs::path data = folder / "data";
    fs::create_directories(data);
    const std::string run = "--headless --frames 100 --size 108x192 --data '" + data.string() + "'";
    std::ofstream(data / "remote-config.ini") << "ad_turn = 4\n";
    ASSERT_EQ(host(run), 0) << output();
    EXPECT_NE(output().find("checkGameInfo answers: turn 4"), std::string::npos) << output();

    ASSERT_EQ(host(run), 0) << output();
    EXPECT_EQ(output().find("checkGameInfo answers"), std::string::npos) << output();  // asked today already

    std::ofstream(data / "remote-config.ini") << "ad_turn = 6\n# edited\n";
    ASSERT_EQ(host(run), 0) << output();
    EXPECT_NE(output().find("changed since the back end last answered"), std::string::npos) << output();
    EXPECT_NE(output().find("checkGameInfo answers: turn 6"), std::string::npos) << output();

    ASSERT_EQ(host(run), 0) << output();
    EXPECT_EQ(output().find("checkGameInfo answers"), std::string::npos) << output();
}

TEST_F(HeadlessRun, InAWindowTheSoundsPlayThroughTheMixer) {
    // Past the loading screen, which preloads every effect; a sound that cannot play would be logged.
    const std::string args = "--frames 120 --size 270x480 --data '" + (folder / "data").string() + "'";
    EXPECT_EQ(host(args), 0) << output();
    EXPECT_EQ(output().find("audio:"), std::string::npos) << output();
    // That the window's run opens the mixer shows when no audio device can be had.
    EXPECT_EQ(host(args, "SDL_AUDIODRIVER=no-such-driver"), 0) << output();
    EXPECT_NE(output().find("sounds are recorded instead of played"), std::string::npos) << output();
}

}  // namespace
