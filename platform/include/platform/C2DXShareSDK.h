// The sharing kit's native interface, as the kit publishes it (namespace cn::sharesdk).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace cn::sharesdk {

// The kit's dictionaries: text keys and text values.
using C2DXDictionary = std::map<std::string, std::string>;
using C2DXPlatTypeList = std::vector<int>;

// Result states: 0 began, 1 succeeded, 2 failed, 3 cancelled.
typedef void (*C2DXShareResultEvent)(int state, int platformType, const C2DXDictionary& userInfo,
                                     const C2DXDictionary& error);

class C2DXShareSDK {
public:
    static void open(const std::string& appKey, bool useAppTrusteeship);
    static void setPlatformConfig(int platformType, const C2DXDictionary& config);
    // A null platform list shows the kit's default targets.
    static void showShareMenu(const C2DXPlatTypeList* platforms, const C2DXDictionary& content,
                              const engine::Vec2& point, int arrowDirection, C2DXShareResultEvent resultHandler);
};

}  // namespace cn::sharesdk
