// Music and effects. One back end plays through SDL2_mixer; the recording back end keeps the calls.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioCall {
    std::string op;  // playMusic, pauseMusic, resumeMusic, stopMusic, playEffect, preloadEffect, stopEffect
    std::string file;
    bool loop = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Stops the music; its data stays loaded.
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void preloadEffect(const std::string& path) = 0;
    virtual void stopEffect(unsigned id) = 0;
};

class SimpleAudioEngine {
public:
    static SimpleAudioEngine* getInstance();

    // The back end gets the file name as given and resolves it along the search paths; a missing file
    // plays nothing and is logged once.
    void playBackgroundMusic(const char* file, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return m_musicPlaying; }
    void setBackgroundMusicVolume(float volume);
    unsigned playEffect(const char* file, bool loop = false, float pitch = 1.0f, float pan = 0.0f, float gain = 1.0f);
    void preloadEffect(const char* file);
    void stopEffect(unsigned soundId);

    // Replaces the back end (the host installs the mixer one; tests and headless runs record). Null puts
    // a fresh recording back end in place.
    void setBackend(std::shared_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return m_backend.get(); }

private:
    SimpleAudioEngine();
    std::shared_ptr<AudioBackend> m_backend;
    bool m_musicPlaying = false;
    bool m_musicPaused = false;
};

// Keeps every call in order; plays nothing.
class RecordingAudioBackend : public AudioBackend {
public:
    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    void setMusicVolume(float) override {}
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void preloadEffect(const std::string& path) override;
    void stopEffect(unsigned id) override;

    const std::vector<AudioCall>& calls() const { return m_calls; }
    void clear() { m_calls.clear(); }

private:
    std::vector<AudioCall> m_calls;
    unsigned m_nextId = 1;
};

// Plays through SDL2_mixer, names resolved along the search paths. When the audio device cannot be opened
// this is logged once and a recording back end is returned instead.
std::shared_ptr<AudioBackend> createMixerAudioBackend();

}  // namespace engine
