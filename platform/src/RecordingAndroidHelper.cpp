// The recording Java helper class.
#include "platform/RecordingAndroidHelper.h"

namespace platform {

// Keeps a list of the Java calls it receives and can answer them through a responder; one mutex
// guards both.
std::vector<JavaCall> RecordingAndroidHelper::calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

void RecordingAndroidHelper::clear() {
    std::lock_guard lock(m_mutex);
    m_calls.clear();
}

void RecordingAndroidHelper::setResponder(std::function<void(const JavaCall&)> responder) {
    std::lock_guard lock(m_mutex);
    m_responder = std::move(responder);
}

void RecordingAndroidHelper::handle(const JavaCall& call, const std::vector<JavaValue>&) {
    std::function<void(const JavaCall&)> responder;
    {
        std::lock_guard lock(m_mutex);
        m_calls.push_back(call);
        responder = m_responder;
    }
    // Runs after the lock is released, so the responder may itself call calls(), clear() or
    // setResponder() without blocking on m_mutex.
    if (responder) responder(call);
}

}  // namespace platform
