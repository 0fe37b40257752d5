// The generated sounds: every name the game plays is found and decodes through SDL2_mixer, effects are
// short and unclipped, tunes loop without a step and sit under the effects, and the output is reproducible.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "MusicManager.h"
#include "Stage.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {

constexpr int kEffectKinds = EFFECT_KEY_TYPE + 1;
constexpr int kTuneKinds = MUSIC_BGM_5 + 1;
constexpr double kFullScale = 32767.0;
constexpr int kDecodeRate = 44100;  // the rate the engine's mixer opens at

std::vector<std::string> effectNames() {
    std::vector<std::string> names;
    for (int kind = 0; kind < kEffectKinds; ++kind) {
        std::string name = MusicManager::getInstance()->getEffectFileName(static_cast<EffectType>(kind));
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return names;
}

std::vector<std::string> tuneNames() {
    std::vector<std::string> names;
    for (int kind = 0; kind < kTuneKinds; ++kind) {
        names.push_back(MusicManager::getInstance()->getMusicFileName(static_cast<MusicType>(kind)));
    }
    return names;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint64_t fnv1a(const std::string& bytes) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

// The engine's log lines while alive.
class LogCapture {
public:
    LogCapture() { m_previous = engine::setLogSink([this](std::string_view line) { lines.emplace_back(line); }); }
    ~LogCapture() { engine::setLogSink(std::move(m_previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<std::string> lines;

private:
    engine::LogSink m_previous;
};

// The game launched, so its own search paths are in force; the names resolve as the game resolves them.
class GameSounds : public ::testing::Test {
protected:
    void SetUp() override { stage.launch(); }
    static std::string pathOf(const std::string& name) {
        return engine::FileUtils::getInstance()->fullPathForFilename(name);
    }
    testkit::Stage stage;
};

struct Decoded {
    std::vector<int16_t> samples;  // mono at kDecodeRate
    double seconds() const { return static_cast<double>(samples.size()) / kDecodeRate; }
    double peak() const {
        int p = 0;
        for (int16_t v : samples) p = std::max(p, std::abs(static_cast<int>(v)));
        return p / kFullScale;
    }
    double rms() const { return rmsOver(0, samples.size()); }
    // How loud a short sound is heard: the largest RMS over 20 ms.
    double loudness() const {
        const std::size_t window = kDecodeRate / 50;
        double loudest = 0.0;
        for (std::size_t at = 0; at + window <= samples.size(); at += window / 4) {
            loudest = std::max(loudest, rmsOver(at, window));
        }
        return samples.size() < window ? rms() : loudest;
    }
    double rmsOver(std::size_t from, std::size_t count) const {
        double sum = 0.0;
        for (std::size_t i = from; i < from + count && i < samples.size(); ++i) {
            sum += static_cast<double>(samples[i]) * samples[i];
        }
        return count == 0 ? 0.0 : std::sqrt(sum / static_cast<double>(count)) / kFullScale;
    }
};

// SDL2_mixer opened on the dummy driver with exactly the format asked for, decoding whole files to chunks.
class MixerDecoding : public GameSounds {
protected:
    void SetUp() override {
        GameSounds::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudioDevice(kDecodeRate, AUDIO_S16SYS, 1, 1024, nullptr, 0), 0) << Mix_GetError();
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        m_open = true;
    }
    void TearDown() override {
        if (!m_open) return;
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    static Decoded decode(const std::string& name) {
        Decoded d;
        std::string path = pathOf(name);
        if (path.empty()) {
            ADD_FAILURE() << name << " is not found";
            return d;
        }
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            ADD_FAILURE() << name << " does not decode: " << Mix_GetError();
            return d;
        }
        const auto* begin = reinterpret_cast<const int16_t*>(chunk->abuf);
        d.samples.assign(begin, begin + chunk->alen / sizeof(int16_t));
        Mix_FreeChunk(chunk);
        return d;
    }

private:
    bool m_open = false;
};

}  // namespace

TEST_F(GameSounds, EveryNameTheGamePlaysIsGeneratedAndPlaysThroughTheEngine) {
    std::vector<std::string> names = effectNames();
    EXPECT_EQ(names.size(), 17u);  // kinds 2 and 3 share the crash
    for (const std::string& name : names) EXPECT_EQ(name.substr(name.size() - 4), ".mp3") << name;
    for (const std::string& name : tuneNames()) EXPECT_EQ(name.substr(name.size() - 4), ".ogg") << name;

    LogCapture log;
    std::shared_ptr<engine::AudioBackend> mixer = engine::createMixerAudioBackend();
    ASSERT_EQ(dynamic_cast<engine::RecordingAudioBackend*>(mixer.get()), nullptr) << "the dummy driver should open";
    for (const std::string& name : names) {
        std::string path = pathOf(name);
        EXPECT_EQ(path.rfind(QV_GENERATED_DIR, 0), 0u) << name << " at '" << path << "'";
        mixer->preloadEffect(name);
        EXPECT_NE(mixer->playEffect(name, false, 1.0f, 0.0f, 1.0f), 0u) << name;
    }
    for (const std::string& name : tuneNames()) {
        std::string path = pathOf(name);
        EXPECT_EQ(path.rfind(QV_GENERATED_DIR, 0), 0u) << name << " at '" << path << "'";
        mixer->playMusic(name, true);
    }
    mixer->stopMusic();
    mixer.reset();
    for (const std::string& line : log.lines) ADD_FAILURE() << line;
}

TEST_F(MixerDecoding, EffectsAreShortDistinctAndUnclipped) {
    std::map<std::string, std::string> byContent;
    for (const std::string& name : effectNames()) {
        Decoded d = decode(name);
        ASSERT_FALSE(d.samples.empty()) << name;
        EXPECT_GE(d.seconds(), 0.02) << name;
        EXPECT_LE(d.seconds(), 1.0) << name;
        EXPECT_LT(d.peak(), 0.95) << name << " comes near clipping";
        EXPECT_GT(d.loudness(), 0.1) << name << " is too quiet";
        // Faded out: nothing stops on a step.
        EXPECT_LT(std::abs(d.samples.back()) / kFullScale, 0.01) << name;
        auto [it, added] = byContent.emplace(readFile(pathOf(name)), name);
        EXPECT_TRUE(added) << name << " is the same sound as " << it->second;
    }
    // The charge tick repeats every 0.05 s and the Chinese letters type a key every 0.1 s.
    EXPECT_LE(decode("gl_kick.mp3").seconds(), 0.05);
    EXPECT_LE(decode("keytype.mp3").seconds(), 0.1);
}

TEST_F(MixerDecoding, TunesLoopWithoutAStepAndSitUnderTheEffects) {
    double quietestEffect = 1.0;
    for (const std::string& name : effectNames()) quietestEffect = std::min(quietestEffect, decode(name).loudness());
    for (const std::string& name : tuneNames()) {
        Decoded d = decode(name);
        ASSERT_GT(d.samples.size(), 2u) << name;
        EXPECT_GE(d.seconds(), 5.0) << name;
        EXPECT_LE(d.seconds(), 40.0) << name;
        // Played again from the start, the first sample follows the last without a step that clicks (what
        // is left is the codec's own error at the stream's edges, a fraction of a percent).
        double seam = std::abs(d.samples.back() - d.samples.front()) / kFullScale;
        EXPECT_LT(seam, 0.02) << name << " steps by " << seam << " at the loop";
        EXPECT_LT(d.peak(), 0.6) << name;
        EXPECT_GT(d.rms(), 0.02) << name << " is nearly silent";
        EXPECT_LT(d.rms(), quietestEffect * 0.7) << name << " is not under every effect";
    }
}

TEST(SoundGenerator, WritesTheSameBytesOnEveryRun) {
    fs::path again = fs::temp_directory_path() / ("qv-sounds-" + std::to_string(::getpid()));
    fs::remove_all(again);
    std::string command = std::string("\"") + QV_SOUND_GENERATOR + "\" \"" + again.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(again)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        fs::path built = fs::path(QV_GENERATED_DIR) / fs::relative(entry.path(), again);
        EXPECT_TRUE(readFile(entry.path()) == readFile(built)) << built << " differs from a second run";
    }
    EXPECT_EQ(files, 23);
    fs::remove_all(again);
    // Without a destination it says how to call it and fails.
    EXPECT_NE(std::system((std::string("\"") + QV_SOUND_GENERATOR + "\" 2>/dev/null").c_str()), 0);
}

TEST_F(GameSounds, StoredChecksumsShowAnUnintendedChange) {
    // FNV-1a of the files. After an intended change of a sound, or a new LAME, libvorbis or C library
    // (their arithmetic is in the bytes too), put the new values printed below here.
    const std::map<std::string, uint64_t> expected = {
        {"button.mp3", 0x73e3e9e8292adcedull},       {"gl_kick.mp3", 0x675d8b22601d5976ull},
        {"gl_newrecord.mp3", 0xfb7122ca3107cb1dull}, {"menu.ogg", 0x5e92320fa514de85ull},
        {"bgm_4.ogg", 0x80dd6926fcc14593ull},
    };
    for (const auto& [name, sum] : expected) {
        std::string path = pathOf(name);
        ASSERT_FALSE(path.empty()) << name;
        EXPECT_EQ(fnv1a(readFile(path)), sum) << name << ": 0x" << std::hex << fnv1a(readFile(path));
    }
}
