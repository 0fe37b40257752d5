// The desktop Java helper class.
#include "platform/DesktopAndroidHelper.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <variant>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "platform/GameInfoRecord.h"
#include "platform/JniHelper.h"
#include "platform/NativeEntries.h"

namespace platform {
namespace {

// Plays the Java side on the desktop: handle logs the call, then picks a member by the method's
// name, and a name it does not know ends with that log line. Store and rating requests are only
// logged, while share writes files, the quit code ends the Director and checkGameInfo answers the
// game through a native entry point. That answer runs on the thread in m_answer, which
// m_answerMutex guards. It also notes the version of the file it read, and
// remoteConfigChangedSinceAnswer compares that note with the file to detect an edit.
constexpr const char* kBmobUtilClass = "com/tarvolo/bmobutil/BmobUtil";
constexpr const char* kStoreHost = "play.google.com";

// handlerMsg request codes.
constexpr int kRateReminder = 2;
constexpr int kQuit = 3;
constexpr int kRemoveBanner = 4;
constexpr int kAlbum = 5;
constexpr int kLeaderboardBase = 10;
constexpr int kBannerBase = 100;
constexpr int kInterstitialBase = 200;
constexpr int kAdTypes = 4;

// A missing argument and one held as another type both read as 0, so callers cannot tell them from
// a real 0; handlerMsg reports such a code as an unknown request.
int intArg(const std::vector<JavaValue>& args, std::size_t i) {
    if (i < args.size()) {
        if (const jint* value = std::get_if<jint>(&args[i])) return *value;
    }
    return 0;
}

std::string stringArg(const std::vector<JavaValue>& args, std::size_t i) {
    if (i < args.size()) {
        if (const std::string* value = std::get_if<std::string>(&args[i])) return *value;
    }
    return {};
}

// The ranges do not overlap: 12 is leaderboard 2, 101 is banner type 1 and 203 is interstitial
// type 3, while 104 to 199 and everything from 204 up are unknown.
std::string meaningOf(int code) {
    if (code == kRateReminder) return "rating reminder";
    if (code == kQuit) return "quit";
    if (code == kRemoveBanner) return "remove the banner";
    if (code == kAlbum) return "photo album";
    if (code >= kBannerBase && code < kBannerBase + kAdTypes) {
        return "banner of type " + std::to_string(code - kBannerBase);
    }
    if (code >= kInterstitialBase && code < kInterstitialBase + kAdTypes) {
        return "interstitial of type " + std::to_string(code - kInterstitialBase);
    }
    // Leaderboards have no upper count of their own; their range ends at 99, just below the first
    // banner code.
    if (code >= kLeaderboardBase && code < kBannerBase) {
        return "leaderboard " + std::to_string(code - kLeaderboardBase);
    }
    return "unknown request";
}

// The version of a file as "<modification time in ns> <size>"; empty when it is not a regular file.
std::string fileVersion(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    // A file changed at 5 s and 7 ns that holds 12 bytes gives "5000000007 12". The size still
    // reveals an edit that changes the length but leaves the time as it was.
    const long long ns = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    return std::to_string(ns) + " " + std::to_string(static_cast<long long>(info.st_size));
}

// An empty folder yields the bare name, a path relative to the working directory.
std::string inFolder(const std::string& folder, const char* name) {
    return (folder.empty() || folder.back() == '/') ? folder + name : folder + "/" + name;
}

}  // namespace

bool DesktopAndroidHelper::remoteConfigChangedSinceAnswer(const std::string& folder) {
    const std::string version = fileVersion(inFolder(folder, kRemoteConfigFile));
    // With no regular configuration file there is nothing to ask for, so this counts as unchanged.
    if (version.empty()) return false;
    std::ifstream in(inFolder(folder, kAnsweredVersionFile), std::ios::binary);
    std::string answered;
    // getline drops the newline that checkGameInfo wrote after the version. Without a note,
    // answered stays empty and differs from the version, so a file never answered counts as
    // changed.
    std::getline(in, answered);
    return answered != version;
}

// Destroying a std::thread that is still joinable terminates the program, so the answer is joined
// first.
DesktopAndroidHelper::~DesktopAndroidHelper() { waitForAnswer(); }

void DesktopAndroidHelper::waitForAnswer() {
    // Held through the join, so that two callers cannot both find the thread joinable and join it
    // twice.
    std::lock_guard lock(m_answerMutex);
    if (m_answer.joinable()) m_answer.join();
}

void DesktopAndroidHelper::handle(const JavaCall& call, const std::vector<JavaValue>& args) {
    engine::log("java: %s", describe(call).c_str());
    const std::string& method = call.method;
    if (method == "checkGameInfo") {
        checkGameInfo();
    } else if (method == "evaluate") {
        engine::log("java: would open the store page to rate the game");
    } else if (method == "handlerMsg") {
        handlerMsg(intArg(args, 0));
    } else if (method == "setMultTouchEnabled") {
        bool enabled = intArg(args, 0) != 0;
        if (engine::GLView* view = engine::Director::getInstance()->getOpenGLView()) {
            view->setMultipleTouchEnabled(enabled);
        }
        engine::log("java: multi-touch %s", enabled ? "on" : "off");
    } else if (method == "share") {
        share(stringArg(args, 0), stringArg(args, 1));
    } else if (method == "showappInStore" || method == "showGameInGoogleplay") {
        openStore(method, stringArg(args, 0));
    }
}

void DesktopAndroidHelper::handlerMsg(int code) {
    engine::log("java: handlerMsg %d: %s", code, meaningOf(code).c_str());
    // Quitting is the one code with an effect beyond the log.
    if (code == kQuit) engine::Director::getInstance()->end();
}

void DesktopAndroidHelper::openStore(const std::string& method, const std::string& target) {
    // The target may come from the back end: only a package id or a link to the store is opened.
    static const std::regex packageId("^[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z0-9_]+)+$");
    const std::string storeLink = std::string("https://") + kStoreHost + "/";
    // The pattern needs at least one dot: "com.example.game" passes, "game" does not.
    if (std::regex_match(target, packageId)) {
        engine::log("java: %s would open https://%s/store/apps/details?id=%s", method.c_str(), kStoreHost,
                    target.c_str());
    } else if (target.compare(0, storeLink.size(), storeLink) == 0) {
        engine::log("java: %s would open %s", method.c_str(), target.c_str());
    } else {
        engine::log("java: %s refused \"%s\": not a package id nor a store link", method.c_str(), target.c_str());
    }
}

void DesktopAndroidHelper::share(const std::string& text, const std::string& picturePath) {
    namespace fs = std::filesystem;
    fs::path folder = fs::path(engine::FileUtils::getInstance()->getWritablePath()) / kSharedFolder;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        engine::log("java: share: cannot make %s: %s", folder.c_str(), ec.message().c_str());
        return;
    }
    fs::path textFile = folder / kSharedTextFile;
    // Written before the picture is looked at, so a missing or failed picture still leaves the
    // text shared.
    if (!engine::FileUtils::getInstance()->writeStringToFile(text + "\n", textFile.string())) {
        engine::log("java: share: cannot write %s", textFile.c_str());
        return;
    }
    // Keeping only the last component makes the copy land directly in the shared folder. A path
    // ending in a slash has an empty file name and falls back to "picture".
    fs::path name = fs::path(picturePath).filename();
    if (name.empty() || name == "." || name == "..") name = "picture";
    fs::path picture = folder / name;
    if (picturePath.empty() || !fs::is_regular_file(picturePath, ec)) {
        engine::log("java: shared the text in %s; no picture at \"%s\"", textFile.c_str(), picturePath.c_str());
        return;
    }
    // copy_file reports an error when source and target are the same file, so a picture already in
    // place is left alone. If the target does not exist yet, any error set here is replaced by
    // copy_file's own result.
    if (!fs::equivalent(picturePath, picture, ec)) {
        fs::copy_file(picturePath, picture, fs::copy_options::overwrite_existing, ec);
    }
    if (ec) {
        engine::log("java: shared the text in %s; cannot copy the picture %s: %s", textFile.c_str(),
                    picturePath.c_str(), ec.message().c_str());
        return;
    }
    engine::log("java: shared the text in %s and the picture in %s", textFile.c_str(), picture.c_str());
}

void DesktopAndroidHelper::checkGameInfo() {
    std::string path = engine::FileUtils::getInstance()->getWritablePath() + kRemoteConfigFile;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        engine::log("java: checkGameInfo: no %s, the back end stays silent", path.c_str());
        return;
    }
    std::lock_guard lock(m_answerMutex);
    // Assigning to a joinable std::thread terminates the program, so a second request waits here
    // until the earlier answer is finished.
    if (m_answer.joinable()) m_answer.join();
    // The back end answers on a thread of its own, as it does on the phone.
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    // Both paths are captured by value because the thread can outlive this call's locals.
    m_answer = std::thread([path, folder] {
        // Taken before the file is parsed: an edit made in between leaves the older version in the
        // note, so the next comparison still sees a change.
        const std::string version = fileVersion(path);
        std::optional<GameInfoRecord> record = GameInfoRecord::fromIniFile(path);
        // Returning before the note is written keeps an unreadable file counted as changed.
        if (!record) return;
        if (!engine::FileUtils::getInstance()->writeStringToFile(version + "\n",
                                                                 inFolder(folder, kAnsweredVersionFile))) {
            engine::log("java: checkGameInfo: cannot note the version answered in %s", kAnsweredVersionFile);
        }
        ResetGameInfoEntry receiver = resetGameInfoReceiver();
        if (!receiver) {
            engine::log("java: checkGameInfo: no receiver for the configuration record is linked");
            return;
        }
        JNIEnv* env = JniHelper::getEnv();
        jclass cls = JniHelper::getJavaVM()->classRef(kBmobUtilClass);
        jstring banner = env->NewStringUTF(record->bannerWeights.c_str());
        jstring cp = env->NewStringUTF(record->cpWeights.c_str());
        jstring notice = env->NewStringUTF(record->notice.c_str());
        engine::log("java: checkGameInfo answers: turn %d, delay %d ms, rating turn %d, banner %s, interstitial %s",
                    record->adShowTurn, record->adDelayMs, record->commentTurn, record->bannerWeights.c_str(),
                    record->cpWeights.c_str());
        // The three numbers, like the two weight strings, share a type, so swapping them would
        // still compile. No ini key sets ignored; it carries the value a new record starts with.
        receiver(env, cls, record->adShowTurn, record->adDelayMs, record->commentTurn, banner, cp,
                 record->ignored ? JNI_TRUE : JNI_FALSE, notice, record->adpushForce ? JNI_TRUE : JNI_FALSE);
        env->DeleteLocalRef(banner);
        env->DeleteLocalRef(cp);
        env->DeleteLocalRef(notice);
        // Comes last, because env and its local references belong to this thread's attachment.
        JniHelper::getJavaVM()->DetachCurrentThread();
    });
}

}  // namespace platform
