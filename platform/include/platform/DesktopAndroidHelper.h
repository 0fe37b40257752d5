// The Java helper class on the desktop: logs every call and does what can be done without a phone
// (multi-touch, quitting, sharing into a folder, the configuration answer from a file).
#pragma once

#include <mutex>
#include <string>
#include <thread>

#include "platform/AndroidHelper.h"

namespace platform {

class DesktopAndroidHelper : public AndroidHelper {
public:
    // In the writable folder: the back end's configuration record, and where shares go.
    static constexpr const char* kRemoteConfigFile = "remote-config.ini";
    static constexpr const char* kSharedFolder = "shared";
    static constexpr const char* kSharedTextFile = "share.txt";
    // Beside it: the version (modification time and size) of the record the back end last answered with.
    static constexpr const char* kAnsweredVersionFile = "remote-config.answered";

    // True when the folder's remote-config.ini is not the version last answered with (edited since, or never
    // answered): the host then lets the game ask again, though it already asked today.
    static bool remoteConfigChangedSinceAnswer(const std::string& folder);

    DesktopAndroidHelper() = default;
    // Waits for a configuration answer still on its way.
    ~DesktopAndroidHelper() override;

    // Blocks until the configuration answer in flight (if any) has been delivered.
    void waitForAnswer();

protected:
    void handle(const JavaCall& call, const std::vector<JavaValue>& args) override;

private:
    void checkGameInfo();
    void handlerMsg(int code);
    void share(const std::string& text, const std::string& picturePath);
    void openStore(const std::string& method, const std::string& target);

    std::mutex m_answerMutex;
    std::thread m_answer;
};

}  // namespace platform
