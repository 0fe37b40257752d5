// Audio: the recording back end through the audio engine, and the SDL2_mixer back end on the dummy driver.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Stage.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Checks sound playback at two levels: calls through the audio engine, which the stage records as
// a list of operations, and calls made directly on the mixer back end, which opens real files.
// put16() and put32() write numbers low byte first, as RIFF/WAVE needs, and tinyWave() builds the
// test sound with them. Sounds writes that sound to disk, points the search paths at its folder
// and collects log lines, so the mixer tests can judge the outcome by returned ids and by what was
// logged.
void put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

// Low half first, to keep the whole number little-endian: 0x11223344 becomes 44 33 22 11.
void put32(std::string& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xffff));
    put16(out, static_cast<uint16_t>(v >> 16));
}

// A tenth of a second of 16-bit mono silence as a RIFF/WAVE file; the mixer decodes by content, so it
// also stands in for the game's ".ogg" tunes and ".mp3" effects.
std::string tinyWave() {
    const uint32_t rate = 22050, samples = rate / 10;
    std::string w = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus 2205
    // samples of 2 bytes give 4446.
    put32(w, 36 + samples * 2);
    w += "WAVEfmt ";
    // Length of the six format fields that follow: 2 + 2 + 4 + 4 + 2 + 2.
    put32(w, 16);
    put16(w, 1);  // PCM
    put16(w, 1);  // mono
    put32(w, rate);
    // Bytes per second, then bytes per sample, then bits per sample.
    put32(w, rate * 2);
    put16(w, 2);
    put16(w, 16);
    w += "data";
    put32(w, samples * 2);
    w.append(samples * 2, '\0');
    return w;
}

struct Sounds {
    testkit::Stage stage;
    std::vector<std::string> logged;

    Sounds() {
        fs::path folder = fs::path(stage.writableFolder()) / "sound";
        fs::create_directories(folder);
        for (const char* name : {"button.mp3", "menu.ogg"}) {
            std::ofstream(folder / name, std::ios::binary) << tinyWave();
        }
        std::ofstream(folder / "broken.mp3", std::ios::binary) << "not a sound";
        std::ofstream(folder / "broken.ogg", std::ios::binary) << "not a tune either";
        FileUtils::getInstance()->setSearchPaths({folder.string()});
        // Installed last, so lines logged during the set-up above are not counted. The sink keeps
        // a pointer to this object, which must therefore stay in place while the sink is set.
        setLogSink([this](std::string_view line) { logged.emplace_back(line); });
    }
    // Runs before the members are destroyed, so a message from the stage's own teardown cannot
    // reach a dead vector.
    ~Sounds() { setLogSink(nullptr); }
    int linesAbout(const std::string& name) const {
        int n = 0;
        for (const auto& l : logged) n += l.find(name) != std::string::npos ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST(Audio, TheStageRecordsEveryCallInOrderWithTheFileAsGiven) {
    testkit::Stage stage;
    auto* audio = SimpleAudioEngine::getInstance();
    audio->preloadEffect("gl_crash.mp3");
    audio->playBackgroundMusic("menu.ogg", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    unsigned first = audio->playEffect("button.mp3");
    unsigned second = audio->playEffect("gl_jump.mp3", true, 1.0f, 0.0f, 1.0f);
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopEffect(second);
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();  // nothing was paused: still not playing
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->setBackgroundMusicVolume(0.5f);  // not a recorded call

    EXPECT_NE(first, second);
    // Calls that take no file name are recorded with an empty one, and the last resumeMusic is
    // listed although it started nothing.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"preloadEffect", "gl_crash.mp3"}, {"playMusic", "menu.ogg"}, {"playEffect", "button.mp3"},
        {"playEffect", "gl_jump.mp3"},     {"pauseMusic", ""},        {"resumeMusic", ""},
        {"stopEffect", ""},                {"stopMusic", ""},         {"resumeMusic", ""},
    };
    // Ends the test on a mismatch, since the loop below indexes both lists.
    ASSERT_EQ(stage.audio().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(stage.audio()[i].op, expected[i].first) << i;
        EXPECT_EQ(stage.audio()[i].file, expected[i].second) << i;
    }
    EXPECT_TRUE(stage.audio()[1].loop);
    EXPECT_FALSE(stage.audio()[2].loop);
    EXPECT_TRUE(stage.audio()[3].loop);
}

TEST(Audio, EachStageStartsWithAFreshRecording) {
    { testkit::Stage stage;
      SimpleAudioEngine::getInstance()->playEffect("a.mp3"); }
    // The inner block has already destroyed the first stage, so its recorded call must not show up
    // here.
    testkit::Stage stage;
    EXPECT_TRUE(stage.audio().empty());
}

TEST(Audio, MixerPlaysFilesFoundAlongTheSearchPaths) {
    Sounds s;
    // Declared after s, so the mixer is destroyed first, while the stage and the log sink still
    // exist.
    std::shared_ptr<AudioBackend> mixer = createMixerAudioBackend();
    ASSERT_EQ(dynamic_cast<RecordingAudioBackend*>(mixer.get()), nullptr) << "the dummy audio driver should open";
    mixer->preloadEffect("button.mp3");
    unsigned a = mixer->playEffect("button.mp3", false, 1.5f, -1.0f, 0.5f);
    unsigned b = mixer->playEffect("button.mp3", true, 1.0f, 0.3f, 1.0f);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    mixer->stopEffect(b);
    // Stopping the same id a second time must be accepted quietly; the empty log at the end covers
    // this.
    mixer->stopEffect(b);
    mixer->playMusic("menu.ogg", true);
    mixer->setMusicVolume(0.3f);
    mixer->pauseMusic();
    mixer->resumeMusic();
    mixer->stopMusic();
    mixer->playMusic("menu.ogg", false);  // the data stayed loaded
    mixer->stopMusic();
    // The message is built only when the check fails, so front() is never called on an empty
    // vector.
    EXPECT_TRUE(s.logged.empty()) << s.logged.front();
}

TEST(Audio, MixerPlaysNothingForAMissingOrBrokenFileAndLogsOncePerName) {
    Sounds s;
    std::shared_ptr<AudioBackend> mixer = createMixerAudioBackend();
    ASSERT_EQ(dynamic_cast<RecordingAudioBackend*>(mixer.get()), nullptr);
    // The preload and the two plays that follow are three attempts on one missing file, yet just
    // one line may be logged.
    mixer->preloadEffect("gl_missing.mp3");
    EXPECT_EQ(mixer->playEffect("gl_missing.mp3", false, 1, 0, 1), 0u);
    EXPECT_EQ(mixer->playEffect("gl_missing.mp3", false, 1, 0, 1), 0u);
    EXPECT_EQ(mixer->playEffect("broken.mp3", false, 1, 0, 1), 0u);
    EXPECT_EQ(mixer->playEffect("broken.mp3", false, 1, 0, 1), 0u);
    mixer->playMusic("bgm_5.ogg", true);
    mixer->playMusic("bgm_5.ogg", true);
    mixer->playMusic("broken.ogg", true);
    mixer->playMusic("broken.ogg", true);
    // 0 is what a failed playEffect() returns, so passing it on must add no log line.
    mixer->stopEffect(0);
    EXPECT_EQ(s.linesAbout("gl_missing.mp3"), 1);
    EXPECT_EQ(s.linesAbout("broken.mp3"), 1);
    EXPECT_EQ(s.linesAbout("bgm_5.ogg"), 1);
    EXPECT_EQ(s.linesAbout("broken.ogg"), 1);
    EXPECT_EQ(s.logged.size(), 4u);
    EXPECT_NE(mixer->playEffect("button.mp3", false, 1, 0, 1), 0u);  // others still play
}

TEST(Audio, WithoutAnAudioDeviceTheMixerFallsBackToRecordingAndSaysSoOnce) {
    Sounds s;
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::shared_ptr<AudioBackend> first = createMixerAudioBackend();
    std::shared_ptr<AudioBackend> second = createMixerAudioBackend();
    EXPECT_NE(dynamic_cast<RecordingAudioBackend*>(first.get()), nullptr);
    EXPECT_NE(dynamic_cast<RecordingAudioBackend*>(second.get()), nullptr);
    // Both creations together may log just one line about the device.
    EXPECT_EQ(s.linesAbout("audio device"), 1);
    EXPECT_EQ(s.logged.size(), 1u);
}
