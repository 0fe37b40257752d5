// The Java helper class for tests: keeps every call in order, and can answer a call the way the phone would.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "platform/AndroidHelper.h"

namespace platform {

class RecordingAndroidHelper : public AndroidHelper {
public:
    // The calls so far, oldest first (a copy: calls may arrive from other threads).
    std::vector<JavaCall> calls() const;
    void clear();
    // Runs after each call is recorded, on the calling thread (for example to answer "checkGameInfo").
    void setResponder(std::function<void(const JavaCall&)> responder);

protected:
    void handle(const JavaCall& call, const std::vector<JavaValue>& args) override;

private:
    mutable std::mutex m_mutex;
    std::vector<JavaCall> m_calls;
    std::function<void(const JavaCall&)> m_responder;
};

}  // namespace platform
