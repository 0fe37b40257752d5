// The app's public client identifiers and addresses that the bridge hands to the platform, kept together.
#pragma once

namespace bridgesettings {

// The sharing kit's application key and the chat app's application id: public client identifiers (no secret
// of the app is built in anywhere).
inline constexpr const char* kShareSdkAppKey = "5a3c9e1f7b20";
inline constexpr const char* kWeChatAppId = "wx4d8e2a6c1f9b3e70";

// Base address of the cloud back end's file server, with its trailing "/": an ad picture given by name alone
// is fetched from here.
inline constexpr const char* kFileServerBase = "http://file.bmob.cn/";

// The maker's web address, without a trailing "/".
inline constexpr const char* kMakerSite = "http://www.tarvolo.com";

// The two stores the share texts link to.
inline constexpr const char* kAppStoreHost = "itunes.apple.com";
inline constexpr const char* kAppStoreId = "7318264059";
inline constexpr const char* kAndroidStoreHost = "play.google.com";
inline constexpr const char* kAndroidPackageId = "com.tarvolo.zibbet3";

}  // namespace bridgesettings
