// The desktop Java side: the configuration answer from remote-config.ini, multi-touch, quitting, sharing
// into the writable folder, and the store targets it agrees to open.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "Stage.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "platform/DesktopAndroidHelper.h"
#include "platform/GameInfoRecord.h"
#include "platform/JniHelper.h"
#include "platform/NativeEntries.h"

namespace {

using platform::JniHelper;

// What the receiver was handed, written on the answering thread and guarded by the mutex. The two
// jboolean fields start at 9, which is neither JNI_FALSE nor JNI_TRUE, so a value that was never
// delivered can't pass for an answer.
struct Received {
    std::mutex mutex;
    std::condition_variable arrived;
    bool done = false;
    std::thread::id thread;
    jint turn = 0, delay = 0, rating = 0;
    std::string banner, cp, notice, caller;
    jboolean ignored = 9, force = 9;
};
// The receiver is a free function without a context parameter, so it can reach its results only
// through a global.
Received g_received;

// Stands in for the game's native entry. It fills the record under the lock and sets done before
// notifying, so a waiter that sees done also sees every field.
void receiveGameInfo(JNIEnv* env, jclass cls, jint adShowTurn, jint adDelayMs, jint commentTurn, jstring banner,
                     jstring cp, jboolean ignored, jstring notice, jboolean force) {
    std::lock_guard lock(g_received.mutex);
    g_received.thread = std::this_thread::get_id();
    g_received.caller = cls ? cls->name() : "";
    g_received.turn = adShowTurn;
    g_received.delay = adDelayMs;
    g_received.rating = commentTurn;
    // The banner is read through the raw JNI pair and the other strings through JniHelper, so both
    // ways are exercised. The characters are copied before the release, after which the pointer
    // must not be used.
    const char* chars = env->GetStringUTFChars(banner, nullptr);
    g_received.banner = chars;
    env->ReleaseStringUTFChars(banner, chars);
    g_received.cp = JniHelper::jstring2string(cp);
    g_received.notice = JniHelper::jstring2string(notice);
    g_received.ignored = ignored;
    g_received.force = force;
    g_received.done = true;
    g_received.arrived.notify_all();
}

// A missing file reads as an empty string, so comparing with non-empty text also proves that the
// file exists.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sends calls through JniHelper to a real DesktopAndroidHelper, as the game would, and observes
// the outcome through the captured log, g_received, the director and the writable folder.
class DesktopAndroidHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        {
            // g_received outlives each test, so a done left by an earlier one would look like an
            // answer to this one.
            std::lock_guard lock(g_received.mutex);
            g_received.done = false;
        }
        JniHelper::getJavaVM()->setJavaSide(side);
        platform::registerResetGameInfoReceiver(receiveGameInfo);
        // Lines can arrive from the answering thread as well as the test's own, hence the mutex
        // around m_lines.
        m_oldSink = engine::setLogSink([this](std::string_view line) {
            std::lock_guard lock(m_linesMutex);
            m_lines.emplace_back(line);
        });
    }
    void TearDown() override {
        // This has to come first: an answer still under way could log through the sink, which
        // captures this fixture, or call the receiver while both are being taken down.
        side->waitForAnswer();
        engine::setLogSink(m_oldSink);
        platform::registerResetGameInfoReceiver(nullptr);
    }

    // The arguments go on as C-style varargs, so their types must match the signature by hand: an
    // int for I, a jstring for a String. A failed lookup ends only this helper, not the test that
    // called it.
    void call(const char* method, const char* signature, auto... args) {
        platform::JniMethodInfo info;
        ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, "com/tarvolo/utils/AndroidHelper", method, signature));
        info.env->CallStaticVoidMethod(info.classID, info.methodID, args...);
    }
    void callWithStrings(const char* method, const char* signature, const std::string& a, const std::string& b = {}) {
        JNIEnv* env = JniHelper::getEnv();
        jstring first = env->NewStringUTF(a.c_str());
        jstring second = env->NewStringUTF(b.c_str());
        // ";L" occurs only where a second object parameter follows the first:
        // "(Ljava/lang/String;Ljava/lang/String;)V" has it, "(Ljava/lang/String;)V" does not.
        if (std::string(signature).find(";L") != std::string::npos) {
            call(method, signature, first, second);
        } else {
            call(method, signature, first);
        }
        // The second string is created even when it isn't passed, so both references are released
        // on either path.
        env->DeleteLocalRef(first);
        env->DeleteLocalRef(second);
    }
    // Searches every line captured since SetUp for a substring, whatever the order.
    bool logged(const std::string& part) {
        std::lock_guard lock(m_linesMutex);
        for (const auto& line : m_lines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    testkit::Stage stage;  // installs a recording side, replaced in SetUp
    std::shared_ptr<platform::DesktopAndroidHelper> side = std::make_shared<platform::DesktopAndroidHelper>();

private:
    engine::LogSink m_oldSink;
    std::mutex m_linesMutex;
    std::vector<std::string> m_lines;
};

TEST_F(DesktopAndroidHelperTest, CheckGameInfoAnswersFromAnotherThreadWithTheStoredRecord) {
    std::ofstream(stage.writableFolder() + "/remote-config.ini") << "# from the back end\n"
                                                                    "ad_turn = 4\n"
                                                                    "ad_delay_ms = 2500\n"
                                                                    "rating_turn = 7\n"
                                                                    "banner_weights = 10,20,30,40\n"
                                                                    "interstitial_weights = 0,0,0,100\n"
                                                                    "notice = 新关卡上线了！\n"
                                                                    "force_ads = 1\n";
    call("checkGameInfo", "()V");
    {
        std::unique_lock lock(g_received.mutex);
        // The predicate covers an answer that arrived before the wait began, and the time limit
        // turns a lost answer into a failure instead of a hang. The lock stays held while the
        // fields are read.
        ASSERT_TRUE(g_received.arrived.wait_for(lock, std::chrono::seconds(10), [] { return g_received.done; }));
        EXPECT_NE(g_received.thread, std::this_thread::get_id());
        // The call went to AndroidHelper, but the answer names BmobUtil as the calling class.
        EXPECT_EQ(g_received.caller, "com/tarvolo/bmobutil/BmobUtil");
        EXPECT_EQ(g_received.turn, 4);
        EXPECT_EQ(g_received.delay, 2500);
        EXPECT_EQ(g_received.rating, 7);
        EXPECT_EQ(g_received.banner, "10,20,30,40");
        EXPECT_EQ(g_received.cp, "0,0,0,100");
        EXPECT_EQ(g_received.notice, "新关卡上线了！");
        // No line of the ini file sets this one; it is delivered as JNI_FALSE all the same.
        EXPECT_EQ(g_received.ignored, JNI_FALSE);
        EXPECT_EQ(g_received.force, JNI_TRUE);
    }
    EXPECT_TRUE(logged("java: com/tarvolo/utils/AndroidHelper.checkGameInfo ()V"));
}

TEST_F(DesktopAndroidHelperTest, CheckGameInfoWithoutAFileOrAReceiverAnswersNothing) {
    call("checkGameInfo", "()V");
    // That nothing was received can be checked only once the answering thread has finished;
    // checked earlier, it would hold by chance.
    side->waitForAnswer();
    EXPECT_FALSE(g_received.done);
    EXPECT_TRUE(logged("no " + stage.writableFolder()));

    // The test binary does not link the game, so without a registered receiver there is none.
    platform::registerResetGameInfoReceiver(nullptr);
    // Now the file exists, so the unregistered receiver is the one reason left for no answer.
    std::ofstream(stage.writableFolder() + "/remote-config.ini") << "ad_turn = 3\n";
    call("checkGameInfo", "()V");
    side->waitForAnswer();
    EXPECT_FALSE(g_received.done);
    EXPECT_TRUE(logged("no receiver for the configuration record is linked"));
}

TEST_F(DesktopAndroidHelperTest, SwitchesMultiTouchAndQuitsOnRequestCodeThree) {
    auto* director = engine::Director::getInstance();
    call("setMultTouchEnabled", "(I)V", 0);
    EXPECT_FALSE(director->getOpenGLView()->isMultipleTouchEnabled());
    call("setMultTouchEnabled", "(I)V", 1);
    EXPECT_TRUE(director->getOpenGLView()->isMultipleTouchEnabled());

    call("handlerMsg", "(I)V", 101);
    EXPECT_TRUE(logged("handlerMsg 101: banner of type 1"));
    // Checked between the two messages, so that ending the director can be put down to code 3
    // alone.
    EXPECT_FALSE(director->isEnded());
    call("handlerMsg", "(I)V", 3);
    EXPECT_TRUE(director->isEnded());
}

TEST_F(DesktopAndroidHelperTest, ShareWritesTheTextAndCopiesThePictureIntoTheSharedFolder) {
    namespace fs = std::filesystem;
    fs::path picture = fs::path(stage.writableFolder()) / "share_icon.png";
    // The content is no real picture; the test needs only bytes it can recognise in the copy.
    std::ofstream(picture, std::ios::binary) << "PNG bytes";
    callWithStrings("share", "(Ljava/lang/String;Ljava/lang/String;)V", "我刚刚玩了【Quorvantic3】！", picture.string());

    fs::path shared = fs::path(stage.writableFolder()) / "shared";
    EXPECT_EQ(readFile(shared / "share.txt"), "我刚刚玩了【Quorvantic3】！\n");
    EXPECT_EQ(readFile(shared / "share_icon.png"), "PNG bytes");
    EXPECT_TRUE(logged("and the picture in " + (shared / "share_icon.png").string()));

    // Sharing the copy itself, or a picture that is not there, still shares the text.
    callWithStrings("share", "(Ljava/lang/String;Ljava/lang/String;)V", "again", (shared / "share_icon.png").string());
    EXPECT_EQ(readFile(shared / "share_icon.png"), "PNG bytes");
    callWithStrings("share", "(Ljava/lang/String;Ljava/lang/String;)V", "no picture", "/nowhere/x.png");
    // The exact match after three shares shows that each one replaces share.txt instead of
    // appending to it.
    EXPECT_EQ(readFile(shared / "share.txt"), "no picture\n");
    EXPECT_TRUE(logged("no picture at \"/nowhere/x.png\""));
}

TEST_F(DesktopAndroidHelperTest, OpensOnlyPackageIdsAndStoreLinks) {
    struct Case {
        std::string target;
        std::string expected;
    };
    // A package id is expanded into a details link, while an https link on the store's host is
    // passed on unchanged. The refused targets are another scheme, plain http, a host that merely
    // begins with the store's name, a word without a dot, and nothing at all.
    const std::vector<Case> cases{
        {"com.tarvolo.zibbet", "would open https://play.google.com/store/apps/details?id=com.tarvolo.zibbet"},
        {"https://play.google.com/store/apps/dev?id=1", "would open https://play.google.com/store/apps/dev?id=1"},
        {"javascript:alert(1)", "refused \"javascript:alert(1)\""},
        {"http://play.google.com/x", "refused"},
        {"https://play.google.com.evil.example/", "refused"},
        {"nodots", "refused"},
        {"", "refused"},
    };
    for (const Case& c : cases) {
        callWithStrings("showappInStore", "(Ljava/lang/String;)V", c.target);
        EXPECT_TRUE(logged("showappInStore " + c.expected)) << c.target;
    }
    call("evaluate", "()V");
    EXPECT_TRUE(logged("would open the store page to rate the game"));
}

TEST(GameInfoRecord, ReadsTheIniFormAndKeepsDefaultsForWhatIsMissingOrBad) {
    std::vector<std::string> lines;
    auto old = engine::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    // Spaces and the carriage return around 300 are trimmed, and 99999999999 doesn't fit a 32-bit
    // int. The section header and the ";" comment are passed over without a log line.
    platform::GameInfoRecord record = platform::GameInfoRecord::fromIni(
        "[record]\n"
        "ad_turn = twelve\n"
        "ad_delay_ms=  300  \r\n"
        "rating_turn = 99999999999\n"
        "; a comment\n"
        "banner_weights =\n"
        "colour = blue\n"
        "just text\n"
        "force_ads = maybe\n");
    engine::setLogSink(old);

    platform::GameInfoRecord defaults;
    EXPECT_EQ(record.adShowTurn, defaults.adShowTurn);
    EXPECT_EQ(record.adDelayMs, 300);
    EXPECT_EQ(record.commentTurn, defaults.commentTurn);
    // A key with nothing after "=" counts as given and sets an empty string without a complaint,
    // whereas the absent interstitial weights keep their default.
    EXPECT_EQ(record.bannerWeights, "");
    EXPECT_EQ(record.cpWeights, "0,100,0,0");
    EXPECT_FALSE(record.adpushForce);
    EXPECT_EQ(lines.size(), 5u);  // twelve, the overflow, colour, the line without '=', maybe
    // An unreadable path gives no record at all, which a caller can tell apart from a record of
    // defaults.
    EXPECT_FALSE(platform::GameInfoRecord::fromIniFile("/nowhere/remote-config.ini").has_value());
}

// What a hand-edited file can hold: a byte-order mark from the editor is not part of the first key; a folder,
// a FIFO (which would block a plain read for ever) or an oversized file is refused with a log line.
TEST(GameInfoRecord, ReadsOnlyARegularFileOfBoundedSizeAndSkipsAByteOrderMark) {
    testkit::Stage stage;
    const std::filesystem::path folder = stage.writableFolder();
    std::vector<std::string> lines;
    auto old = engine::setLogSink([&](std::string_view line) { lines.emplace_back(line); });

    // The literal is split because a hex escape takes in every hex digit that follows: joined up,
    // "\xBF" would swallow the "ad" of ad_turn.
    std::ofstream(folder / "bom.ini") << "\xEF\xBB\xBF" "ad_turn = 3\nrating_turn = 9\n";
    auto record = platform::GameInfoRecord::fromIniFile((folder / "bom.ini").string());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->adShowTurn, 3);
    EXPECT_EQ(record->commentTurn, 9);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // vector.
    EXPECT_TRUE(lines.empty()) << lines.front();

    std::filesystem::create_directory(folder / "folder.ini");
    ASSERT_EQ(::mkfifo((folder / "fifo.ini").c_str(), 0600), 0);
    // The value alone fills the limit, so the nine characters of "notice = " push the file over
    // it.
    std::ofstream(folder / "big.ini") << "notice = " << std::string(platform::GameInfoRecord::kMaxFileBytes, 'x');
    for (const char* name : {"folder.ini", "fifo.ini", "big.ini"}) {
        // Cleared for each file, so the single line expected below belongs to this refusal and
        // must name this file.
        lines.clear();
        EXPECT_FALSE(platform::GameInfoRecord::fromIniFile((folder / name).string()).has_value()) << name;
        ASSERT_EQ(lines.size(), 1u) << name;
        EXPECT_NE(lines[0].find(name), std::string::npos) << lines[0];
    }
    engine::setLogSink(old);
}

}  // namespace
