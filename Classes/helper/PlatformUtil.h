// The facade to the platform. For now only the requests the scene flow makes, each logged; to be completed
// with the Java calls, the ad and offer decisions, sharing and scores.
#pragma once

#include "engine/Ref.h"

class PlatformUtil : public engine::Ref {
public:
    static PlatformUtil* getInstance();

    // The daily remote-configuration check; the scene flow asks for it whenever the main menu opens.
    void readyCheckGameInfo();
    // The banner request at every game start.
    void readyShowBanner();
    void removeBanner();
    void setMultTouchEnabled(bool enabled);
    // An analytics event code.
    void event(int code);
    // Asks the application to quit (the back key on the main menu).
    void quitGame();

private:
    PlatformUtil();
    void dosomeinit() {}
};
