// The SDL2_mixer audio back end: music streamed from ".ogg"/".mp3" files, effects from cached chunks.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/AudioEngine.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class MixerAudioBackend : public AudioBackend {
public:
    // Opens the audio device; null, with the reason in `why`, when it cannot be opened.
    static std::shared_ptr<MixerAudioBackend> open(std::string& why);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    // Returns 0 when nothing plays (missing file, no free channel).
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void preloadEffect(const std::string& path) override;
    void stopEffect(unsigned id) override;

private:
    struct ChunkDeleter { void operator()(Mix_Chunk* chunk) const; };
    struct MusicDeleter { void operator()(_Mix_Music* music) const; };

    MixerAudioBackend() = default;
    // The full path of a sound, or "" when it is missing (logged once per name).
    std::string resolve(const std::string& file);
    // Logs a sound that cannot be played, once per name.
    void reportOnce(const std::string& file, const std::string& why);
    Mix_Chunk* chunkFor(const std::string& file);
    _Mix_Music* musicFor(const std::string& file);

    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> m_chunks;
    std::unordered_map<std::string, std::unique_ptr<_Mix_Music, MusicDeleter>> m_music;
    std::unordered_set<std::string> m_reported;
    std::vector<unsigned> m_channelOwner;  // the id of the effect last started on each channel
    unsigned m_nextId = 1;
};

}  // namespace engine
