// The sharing kit's stand-in behind C2DXShareSDK: it records what the game hands it and lets a test fire the
// share result, with any state, from any thread.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/C2DXShareSDK.h"

namespace platform {

class ShareKit {
public:
    struct Open {
        std::string appKey;
        bool useAppTrusteeship = false;
    };
    struct PlatformConfig {
        int platformType = 0;
        cn::sharesdk::C2DXDictionary config;
    };
    struct Menu {
        std::optional<cn::sharesdk::C2DXPlatTypeList> platforms;  // none: the kit's default list
        cn::sharesdk::C2DXDictionary content;
        engine::Vec2 point;
        int arrowDirection = 0;
        cn::sharesdk::C2DXShareResultEvent resultHandler = nullptr;
    };

    static ShareKit& getInstance();
    void reset();

    std::vector<Open> opens() const;
    std::vector<PlatformConfig> platformConfigs() const;
    std::vector<Menu> menus() const;

    // Calls the result handler of the last menu shown, on the calling thread; false when no menu was shown.
    bool fireResult(int state, int platformType, const cn::sharesdk::C2DXDictionary& userInfo = {},
                    const cn::sharesdk::C2DXDictionary& error = {});

    // What the kit's calls do.
    void onOpen(const std::string& appKey, bool useAppTrusteeship);
    void onSetPlatformConfig(int platformType, const cn::sharesdk::C2DXDictionary& config);
    void onShowShareMenu(Menu menu);

private:
    ShareKit() = default;

    mutable std::mutex m_mutex;
    std::vector<Open> m_opens;
    std::vector<PlatformConfig> m_configs;
    std::vector<Menu> m_menus;
};

}  // namespace platform
