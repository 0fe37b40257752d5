// The recording audio back end: keeps every call, in order, with the file name as the caller gave it.
#include "engine/AudioEngine.h"

namespace engine {

void RecordingAudioBackend::playMusic(const std::string& path, bool loop) { m_calls.push_back({"playMusic", path, loop}); }

void RecordingAudioBackend::pauseMusic() { m_calls.push_back({"pauseMusic", "", false}); }

void RecordingAudioBackend::resumeMusic() { m_calls.push_back({"resumeMusic", "", false}); }

void RecordingAudioBackend::stopMusic() { m_calls.push_back({"stopMusic", "", false}); }

unsigned RecordingAudioBackend::playEffect(const std::string& path, bool loop, float, float, float) {
    m_calls.push_back({"playEffect", path, loop});
    return m_nextId++;
}

void RecordingAudioBackend::preloadEffect(const std::string& path) { m_calls.push_back({"preloadEffect", path, false}); }

void RecordingAudioBackend::stopEffect(unsigned) { m_calls.push_back({"stopEffect", "", false}); }

}  // namespace engine
