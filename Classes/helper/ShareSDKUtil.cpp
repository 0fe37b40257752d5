// The sharing-kit wrapper.
#include "helper/ShareSDKUtil.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "helper/BridgeSettings.h"
#include "helper/GameController.h"
#include "helper/PlatformUtil.h"

namespace {

// The two chat targets of the kit: conversation and moments.
constexpr int kWeChatSessionPlatform = 22;
constexpr int kWeChatTimelinePlatform = 23;
// Appended to the maker's site address to form the link that goes with each share.
constexpr const char* kShareLinkPath = "/zibbet3/share_link";
constexpr int kShareContentType = 2;
constexpr float kMenuPointX = 100.0f;
constexpr float kMenuPointY = 100.0f;
constexpr int kMenuArrowDirection = 2;

enum ShareState { SHARE_BEGAN = 0, SHARE_SUCCEEDED = 1, SHARE_FAILED = 2, SHARE_CANCELLED = 3 };

// The kit may call back on any thread, so the confirmation is queued for the main thread. The flag
// is captured by value because it is read only after this function has returned.
void reportToController(bool succeeded) {
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [succeeded] { GameController::getInstance()->shareReported(succeeded); });
}

}  // namespace

void shareResultHandler(int state, int /*platformType*/, const cn::sharesdk::C2DXDictionary& /*userInfo*/,
                        const cn::sharesdk::C2DXDictionary& /*error*/) {
    // A beginning share is only logged, since its outcome is still open. Failure and cancellation
    // are reported alike as false, and a state outside the four reports nothing.
    switch (state) {
        case SHARE_BEGAN: engine::log("ShareSDKUtil: the share began"); break;
        case SHARE_SUCCEEDED: reportToController(true); break;
        case SHARE_FAILED:
        case SHARE_CANCELLED: reportToController(false); break;
        default: break;
    }
}

ShareSDKUtil::ShareSDKUtil() { init(); }

// Runs from the constructor, so the kit is opened and configured before share() can be called on
// an object. Both chat targets share the same app id.
void ShareSDKUtil::init() {
    using cn::sharesdk::C2DXShareSDK;
    C2DXShareSDK::open(bridgesettings::kShareSdkAppKey, false);
    const cn::sharesdk::C2DXDictionary weChat{{"app_id", bridgesettings::kWeChatAppId}};
    C2DXShareSDK::setPlatformConfig(kWeChatSessionPlatform, weChat);
    C2DXShareSDK::setPlatformConfig(kWeChatTimelinePlatform, weChat);
}

void ShareSDKUtil::share(const std::string& text, const std::string& imagePath) {
    // The kit takes its content as pairs of texts, which is why the numeric content type is
    // formatted into "2". The text is passed twice, as content and as description.
    const cn::sharesdk::C2DXDictionary content{
        {"content", text},
        {"image", imagePath},
        {"title", PlatformUtil::getInstance()->getGameTitle()},
        {"description", text},
        {"url", std::string(bridgesettings::kMakerSite) + kShareLinkPath},
        {"type", engine::formatString("%d", kShareContentType)},
    };
    // The call only opens the menu at a fixed point; the outcome comes later through
    // shareResultHandler.
    cn::sharesdk::C2DXShareSDK::showShareMenu(nullptr, content, engine::Vec2(kMenuPointX, kMenuPointY),
                                              kMenuArrowDirection, shareResultHandler);
}
