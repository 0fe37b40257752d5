// The native start entry: creates the one GameApplication of the process.
#include "main.h"

#include <memory>

#include "GameApplication.h"
#include "engine/Log.h"

namespace {

// The Android log's debug priority under a tag, until the platform's log takes these lines.
void logDebug(const char* tag, const char* line) { engine::log("D/%s: %s", tag, line); }

}  // namespace

extern "C" void cocos_android_app_init(JNIEnv* /*env*/, jobject /*thiz*/) {
    logDebug("main", "cocos_android_app_init: creating the application");
    // The engine keeps the application object for the whole process; a second call keeps the first one.
    static std::unique_ptr<GameApplication> application;
    if (!application) application = std::make_unique<GameApplication>();
}
