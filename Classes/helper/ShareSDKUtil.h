// The sharing kit's own share menu, as an alternative to sharing through the Java side: opens the kit with
// the app's key, configures its two chat targets, and turns the kit's results into share confirmations.
#pragma once

#include <string>

#include "platform/C2DXShareSDK.h"

class ShareSDKUtil {
public:
    ShareSDKUtil();

    void init();
    // Shows the kit's share menu for a text and a picture.
    void share(const std::string& text, const std::string& imagePath);
};

// The kit's result: 0 began, 1 succeeded, 2 failed, 3 cancelled. Called where the kit calls it; the
// confirmation runs on the main thread.
void shareResultHandler(int state, int platformType, const cn::sharesdk::C2DXDictionary& userInfo,
                        const cn::sharesdk::C2DXDictionary& error);
