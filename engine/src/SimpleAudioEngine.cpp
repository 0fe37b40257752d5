// The audio engine the game calls: forwards every call to the installed back end.
#include "engine/AudioEngine.h"

#include "engine/Log.h"

namespace engine {

// Forwards music and effect calls to a replaceable back end, and keeps two flags that tell whether
// music is playing or paused. The flags follow the calls made here and are not read back from the
// back end. A recording back end is installed at construction and again whenever null is set, so
// the other methods can use the pointer without testing it.
SimpleAudioEngine* SimpleAudioEngine::getInstance() {
    static SimpleAudioEngine* engine = new SimpleAudioEngine();
    return engine;
}

SimpleAudioEngine::SimpleAudioEngine() : m_backend(std::make_shared<RecordingAudioBackend>()) {}

void SimpleAudioEngine::setBackend(std::shared_ptr<AudioBackend> backend) {
    m_backend = backend ? std::move(backend) : std::make_shared<RecordingAudioBackend>();
    // The flags described music started on the previous back end, so the new one begins as neither
    // playing nor paused.
    m_musicPlaying = false;
    m_musicPaused = false;
}

void SimpleAudioEngine::playBackgroundMusic(const char* file, bool loop) {
    if (!file) {
        ENGINE_CHECK(file, "playBackgroundMusic needs a file name");
        return;
    }
    m_backend->playMusic(file, loop);
    m_musicPlaying = true;
    m_musicPaused = false;
}

// The music's data stays loaded either way, so a later play of the same tune starts at once.
void SimpleAudioEngine::stopBackgroundMusic(bool) {
    m_backend->stopMusic();
    m_musicPlaying = false;
    m_musicPaused = false;
}

void SimpleAudioEngine::pauseBackgroundMusic() {
    m_backend->pauseMusic();
    // Only playing music becomes paused; otherwise a pause in silence followed by a resume would
    // mark music as playing.
    if (m_musicPlaying) {
        m_musicPlaying = false;
        m_musicPaused = true;
    }
}

void SimpleAudioEngine::resumeBackgroundMusic() {
    m_backend->resumeMusic();
    if (m_musicPaused) {
        m_musicPlaying = true;
        m_musicPaused = false;
    }
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) { m_backend->setMusicVolume(volume); }

unsigned SimpleAudioEngine::playEffect(const char* file, bool loop, float pitch, float pan, float gain) {
    if (!file) {
        ENGINE_CHECK(file, "playEffect needs a file name");
        // A null name never reaches the back end; the caller gets 0 as the sound id.
        return 0;
    }
    return m_backend->playEffect(file, loop, pitch, pan, gain);
}

void SimpleAudioEngine::preloadEffect(const char* file) {
    if (!file) {
        ENGINE_CHECK(file, "preloadEffect needs a file name");
        return;
    }
    m_backend->preloadEffect(file);
}

void SimpleAudioEngine::stopEffect(unsigned soundId) { m_backend->stopEffect(soundId); }

}  // namespace engine
