// The sharing kit's native interface, answered by the stand-in.
#include "platform/C2DXShareSDK.h"

#include "platform/ShareKit.h"

namespace cn::sharesdk {

// Forwards the game's sharing calls to the single ShareKit instance, which keeps them; nothing is
// shown or sent from here.
void C2DXShareSDK::open(const std::string& appKey, bool useAppTrusteeship) {
    platform::ShareKit::getInstance().onOpen(appKey, useAppTrusteeship);
}

void C2DXShareSDK::setPlatformConfig(int platformType, const C2DXDictionary& config) {
    platform::ShareKit::getInstance().onSetPlatformConfig(platformType, config);
}

void C2DXShareSDK::showShareMenu(const C2DXPlatTypeList* platforms, const C2DXDictionary& content,
                                 const engine::Vec2& point, int arrowDirection, C2DXShareResultEvent resultHandler) {
    platform::ShareKit::Menu menu;
    // Null leaves the optional unset, which differs from an empty list. A given list is copied, so
    // the record does not depend on the caller's pointer.
    if (platforms) menu.platforms = *platforms;
    menu.content = content;
    menu.point = point;
    menu.arrowDirection = arrowDirection;
    menu.resultHandler = resultHandler;
    platform::ShareKit::getInstance().onShowShareMenu(std::move(menu));
}

}  // namespace cn::sharesdk
