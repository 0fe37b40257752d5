// The SDL2_mixer audio back end and the factory the host uses to install it.
#include "MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Plays music and effects through SDL2_mixer. Sounds are loaded on first use, cached under the
// name the caller gave, and a name that fails is remembered so that it is neither retried nor
// logged again. Effects get ids that are matched to mixer channels through m_channelOwner.
// createMixerAudioBackend() falls back to a recording back end when the device does not open.
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkSize = 1024;
constexpr int kMixingChannels = 32;

// Maps 0..1 to the mixer's integer range and clamps values outside it: with MIX_MAX_VOLUME at 128,
// 0.5 gives 64 and 3.0 gives 128.
int toMixerVolume(float volume) {
    if (!(volume > 0.0f)) return 0;  // also NaN
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

void MixerAudioBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
void MixerAudioBackend::MusicDeleter::operator()(_Mix_Music* music) const { Mix_FreeMusic(music); }

std::shared_ptr<MixerAudioBackend> MixerAudioBackend::open(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSize) != 0) {
        why = Mix_GetError();
        // Undoes the successful SDL_InitSubSystem above, since no object exists yet whose
        // destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Decoders that fail to start show up as sounds that cannot be loaded, logged per name.
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    // One entry per channel the mixer really allocated; 0 means that no effect owns the channel.
    backend->m_channelOwner.assign(static_cast<std::size_t>(Mix_AllocateChannels(kMixingChannels)), 0);
    return backend;
}

// The order matters: playback stops before its data is freed, and the sounds are freed before the
// mixer closes. Left to the members' own destructors, the maps would be emptied after
// Mix_CloseAudio().
MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    m_chunks.clear();
    m_music.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::reportOnce(const std::string& file, const std::string& why) {
    // insert() reports whether the name is new, which makes one set serve both as the log filter
    // and as the list of names known to fail.
    if (m_reported.insert(file).second) log("audio: %s %s; it plays nothing", file.c_str(), why.c_str());
}

std::string MixerAudioBackend::resolve(const std::string& file) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) reportOnce(file, "is not found along the search paths");
    return path;
}

Mix_Chunk* MixerAudioBackend::chunkFor(const std::string& file) {
    auto it = m_chunks.find(file);
    if (it != m_chunks.end()) return it->second.get();
    if (m_reported.contains(file)) return nullptr;  // known not to play
    std::string path = resolve(file);
    if (path.empty()) return nullptr;
    // The file is closed here: the mixer leaks it when it cannot decode it.
    Mix_Chunk* chunk = nullptr;
    if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
        chunk = Mix_LoadWAV_RW(rw, SDL_FALSE);
        SDL_RWclose(rw);
    }
    if (!chunk) {
        reportOnce(file, formatString("cannot be loaded (%s)", Mix_GetError()));
        return nullptr;
    }
    // The map's unique_ptr owns the chunk from here on; callers get a plain pointer that stays
    // valid until the back end is destroyed.
    m_chunks.emplace(file, chunk);
    return chunk;
}

_Mix_Music* MixerAudioBackend::musicFor(const std::string& file) {
    auto it = m_music.find(file);
    if (it != m_music.end()) return it->second.get();
    if (m_reported.contains(file)) return nullptr;  // known not to play
    std::string path = resolve(file);
    if (path.empty()) return nullptr;
    // Decoded by its content, not by its extension.
    Mix_Music* music = nullptr;
    // SDL_TRUE hands the stream to the mixer, which reads from it during playback and closes it
    // together with the music.
    if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) music = Mix_LoadMUS_RW(rw, SDL_TRUE);
    if (!music) {
        reportOnce(file, formatString("cannot be loaded (%s)", Mix_GetError()));
        return nullptr;
    }
    m_music.emplace(file, music);
    return music;
}

// A track that cannot be loaded still stops the one playing, so the previous music does not run on
// in its place.
void MixerAudioBackend::playMusic(const std::string& path, bool loop) {
    Mix_Music* music = musicFor(path);
    if (!music) {
        Mix_HaltMusic();
        return;
    }
    // For music the count is the number of plays, so 1 plays it once; Mix_PlayChannel counts extra
    // repeats instead, so effects pass 0 for a single play.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) log("audio: cannot play %s: %s", path.c_str(), Mix_GetError());
}

void MixerAudioBackend::pauseMusic() { Mix_PauseMusic(); }

void MixerAudioBackend::resumeMusic() { Mix_ResumeMusic(); }

void MixerAudioBackend::stopMusic() { Mix_HaltMusic(); }

void MixerAudioBackend::setMusicVolume(float volume) { Mix_VolumeMusic(toMixerVolume(volume)); }

unsigned MixerAudioBackend::playEffect(const std::string& path, bool loop, float, float pan, float gain) {
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        log("audio: no free channel for %s: %s", path.c_str(), Mix_GetError());
        return 0;
    }
    // A channel keeps the volume of its previous effect, so it is set for each new one.
    Mix_Volume(channel, toMixerVolume(gain));
    float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    // The side away from the pan is turned down and the other stays full: pan 0.5 gives left 128
    // and right 255, pan 0 gives 255 on both.
    auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
    auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
    unsigned id = m_nextId++;
    if (static_cast<std::size_t>(channel) >= m_channelOwner.size()) {
        m_channelOwner.resize(static_cast<std::size_t>(channel) + 1, 0);
    }
    // Overwriting the entry retires the id of the effect that used this channel before, so
    // stopEffect() with that older id finds nothing.
    m_channelOwner[static_cast<std::size_t>(channel)] = id;
    return id;
}

void MixerAudioBackend::preloadEffect(const std::string& path) { chunkFor(path); }

void MixerAudioBackend::stopEffect(unsigned id) {
    if (id == 0) return;
    // Only the channel still playing this very effect; a channel reused by a later effect is left alone.
    for (std::size_t channel = 0; channel < m_channelOwner.size(); ++channel) {
        if (m_channelOwner[channel] == id) {
            // An effect that has ended by itself still has its id here, so the channel is halted
            // only if it is playing.
            if (Mix_Playing(static_cast<int>(channel))) Mix_HaltChannel(static_cast<int>(channel));
            m_channelOwner[channel] = 0;
            return;
        }
    }
}

std::shared_ptr<AudioBackend> createMixerAudioBackend() {
    std::string why;
    if (auto mixer = MixerAudioBackend::open(why)) return mixer;
    // Static, so the failure is logged once per process however often the factory is called.
    static bool reported = false;
    if (!reported) {
        reported = true;
        log("audio: cannot open the audio device (%s); sounds are recorded instead of played", why.c_str());
    }
    return std::make_shared<RecordingAudioBackend>();
}

}  // namespace engine
