// The application base: the four hooks the host calls, and the device language.
#pragma once

#include "engine/GLView.h"

namespace engine {

enum class LanguageType { ENGLISH, CHINESE, OTHER };

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one live application object (the last constructed), or null.
    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    // The device language; the host sets it from the environment or an option, tests set it directly.
    static LanguageType getCurrentLanguage();
    static void setCurrentLanguage(LanguageType language);
};

}  // namespace engine
