// The headless stage every test runs on: a director with a given frame size, a manual clock advanced with
// the frames, a fresh writable folder, touches and keys injected through the real dispatcher, and a fresh
// recording audio back end, recording Java side and phone SDKs. Each stage starts from the process-wide
// state of a fresh start (no random script, fresh generators, time scale 1, the built-in screens), and
// takes its screen off the stage when it goes, so the tests of one program also pass run in one process.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "platform/JavaCall.h"
#include "platform/RecordingAndroidHelper.h"

namespace testkit {

class Stage {
public:
    struct Options {
        int width = 1080;   // window pixels
        int height = 1920;
        bool chinese = false;        // device language
        std::string writableFolder;  // empty: a fresh temporary folder, removed with the stage
    };

    static constexpr float kFrame = 1.0f / 60.0f;

    Stage() : Stage(Options{}) {}
    explicit Stage(Options options);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // The app's start as the phone makes it: the native start entry, the GL context attributes, launch finished.
    void launch();

    // n frames of 1/60 s: the clock and the scheduler advance together.
    void step(int n = 1);
    void runFor(float seconds);

    // Design coordinates.
    void tap(float x, float y);
    void touchDown(int id, float x, float y);
    void touchMove(int id, float x, float y);
    void touchUp(int id, float x, float y);
    // The back key, pressed and released.
    void back();

    engine::Scene* scene() const;
    // The first node of type T in the running scene, depth first in child order.
    template <class T>
    T* find() const {
        return scene() ? findIn<T>(scene()) : nullptr;
    }
    template <class T>
    static T* findIn(engine::Node* node) {
        if (auto* hit = dynamic_cast<T*>(node)) return hit;
        for (engine::Node* child : node->getChildren()) {
            if (T* hit = findIn<T>(child)) return hit;
        }
        return nullptr;
    }

    // The calls the game made to the Java side, oldest first: {cls, method, signature, args}.
    std::vector<platform::JavaCall> javaCalls() const { return m_java->calls(); }
    // The recording Java side itself (to lack a method or answer a call).
    platform::RecordingAndroidHelper& javaSide() { return *m_java; }

    engine::ManualClock& clock() { return *m_clock; }
    const std::string& writableFolder() const { return m_folder; }
    const Options& options() const { return m_options; }
    // The audio calls made since the stage was built: {op, file, loop}, in order.
    const std::vector<engine::AudioCall>& audio() const { return m_audio->calls(); }

private:
    void sendTouch(int phase, int id, float x, float y);

    Options m_options;
    std::shared_ptr<platform::RecordingAndroidHelper> m_java = std::make_shared<platform::RecordingAndroidHelper>();
    std::shared_ptr<engine::ManualClock> m_clock;
    std::string m_folder;
    bool m_ownsFolder = false;
    double m_millisCarry = 0;
    std::shared_ptr<engine::RecordingAudioBackend> m_audio;
    std::set<int> m_fingersDown;
};

}  // namespace testkit
