// The recording Java side: every call of the helper class in order, with its signature; missing methods.
#include <gtest/gtest.h>

#include <thread>

#include "Stage.h"
#include "platform/AndroidHelper.h"
#include "platform/JniHelper.h"

namespace {

// Drives the recording Java side through the real lookup and call path: find resolves a method of
// this class, CallStaticVoidMethod sends the arguments, and the stage hands back the recorded
// calls. Each test builds its own Stage, which installs a new recording side, so the calls and
// lacked methods of one test don't reach the next. The Stage has to exist before the first lookup.
// The checks cover the order and text of the recorded calls, the table of offered methods, methods
// taken away during a test, and calls from a second thread.
constexpr const char* kHelper = "com/tarvolo/utils/AndroidHelper";

using platform::JavaCall;
using platform::JniHelper;
using platform::JniMethodInfo;

bool find(JniMethodInfo& info, const char* method, const char* signature) {
    return JniHelper::getStaticMethodInfo(info, kHelper, method, signature);
}

TEST(RecordingAndroidHelper, KeepsEveryCallInOrderWithItsSignatureAndArguments) {
    testkit::Stage stage;
    JniMethodInfo info;
    JNIEnv* env = JniHelper::getEnv();

    ASSERT_TRUE(find(info, "checkGameInfo", "()V"));
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    ASSERT_TRUE(find(info, "handlerMsg", "(I)V"));
    info.env->CallStaticVoidMethod(info.classID, info.methodID, 101u);
    ASSERT_TRUE(find(info, "reportScore", "(II)V"));
    info.env->CallStaticVoidMethod(info.classID, info.methodID, 2500u, 3u);
    jstring time = env->NewStringUTF("00:45:50");
    ASSERT_TRUE(find(info, "reportScore", "(Ljava/lang/String;I)V"));
    info.env->CallStaticVoidMethod(info.classID, info.methodID, time, 11u);
    jstring text = env->NewStringUTF("我在玩 Quorvantic 3！");
    jstring path = env->NewStringUTF("/data/share_icon.png");
    ASSERT_TRUE(find(info, "share", "(Ljava/lang/String;Ljava/lang/String;)V"));
    info.env->CallStaticVoidMethod(info.classID, info.methodID, text, path);
    // The records keep their arguments as text of their own, so the comparison below still works
    // after the references are gone.
    for (jstring s : {time, text, path}) env->DeleteLocalRef(s);

    // Arguments are recorded as plain text: 101u becomes "101", and strings carry no quotes. The
    // quotes in the line checked further down are added by describe.
    std::vector<JavaCall> expected{
        {kHelper, "checkGameInfo", "()V", {}},
        {kHelper, "handlerMsg", "(I)V", {"101"}},
        {kHelper, "reportScore", "(II)V", {"2500", "3"}},
        {kHelper, "reportScore", "(Ljava/lang/String;I)V", {"00:45:50", "11"}},
        {kHelper, "share", "(Ljava/lang/String;Ljava/lang/String;)V", {"我在玩 Quorvantic 3！", "/data/share_icon.png"}},
    };
    EXPECT_EQ(stage.javaCalls(), expected);
    EXPECT_EQ(platform::describe(expected[4]),
              "com/tarvolo/utils/AndroidHelper.share (Ljava/lang/String;Ljava/lang/String;)V "
              "\"我在玩 Quorvantic 3！\", \"/data/share_icon.png\"");
}

TEST(RecordingAndroidHelper, OffersExactlyTheMethodTable) {
    testkit::Stage stage;
    JniMethodInfo info;
    for (const auto& method : platform::AndroidHelper::methods()) {
        // The temporary strings live until the whole lookup expression ends, so the c_str()
        // pointers stay valid for the call.
        EXPECT_TRUE(find(info, std::string(method.name).c_str(), std::string(method.signature).c_str()))
            << method.name << method.signature;
    }
    // Pins the table's size, so adding or removing a method means changing this number too.
    EXPECT_EQ(platform::AndroidHelper::methods().size(), 12u);
    // The long form has no Java method, and signatures must match exactly.
    EXPECT_FALSE(find(info, "reportScore", "(Ljava/lang/String;J)V"));
    EXPECT_FALSE(find(info, "handlerMsg", "(J)V"));
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "com/tarvolo/utils/Other", "handlerMsg", "(I)V"));
}

TEST(RecordingAndroidHelper, ALackedMethodFailsItsLookupAndIsNeverRecorded) {
    testkit::Stage stage;
    JniMethodInfo info;
    ASSERT_TRUE(find(info, "reportScore", "(II)V"));
    // A copy, because find is about to reuse info for other lookups while this method id is still
    // needed.
    JniMethodInfo stale = info;

    // With a signature, only that overload goes: the form taking a string and an int is still
    // found two lines on.
    stage.javaSide().lack("reportScore", "(II)V");
    EXPECT_FALSE(find(info, "reportScore", "(II)V"));
    EXPECT_TRUE(find(info, "reportScore", "(Ljava/lang/String;I)V"));
    // A method id looked up before the method went missing calls nothing either.
    stale.env->CallStaticVoidMethod(stale.classID, stale.methodID, 1u, 2u);

    // Without a signature the name alone decides, so evaluate's "()V" is no longer found.
    stage.javaSide().lack("evaluate");
    EXPECT_FALSE(find(info, "evaluate", "()V"));
    stage.javaSide().lack("reportScore");
    EXPECT_FALSE(find(info, "reportScore", "(I)V"));
    // The stale call is the only call this test makes, so an empty list shows that it was dropped.
    EXPECT_TRUE(stage.javaCalls().empty());
}

TEST(RecordingAndroidHelper, RecordsCallsFromOtherThreadsAndLetsATestAnswer) {
    testkit::Stage stage;
    std::vector<std::string> answered;
    // The vector needs no lock, since the worker is joined before the main thread makes its own
    // call. That also fixes the order of the two names.
    stage.javaSide().setResponder([&](const JavaCall& call) { answered.push_back(call.method); });
    std::thread worker([] {
        JniMethodInfo info;
        // A failed ASSERT leaves only this lambda, not the test; the size check after the join
        // would then report the absent call.
        ASSERT_TRUE(find(info, "event", "(I)V"));
        info.env->CallStaticVoidMethod(info.classID, info.methodID, 401u);
        // The lookup attached this thread to the VM, so it detaches before it ends.
        JniHelper::getJavaVM()->DetachCurrentThread();
    });
    worker.join();
    JniMethodInfo info;
    ASSERT_TRUE(find(info, "evaluate", "()V"));
    info.env->CallStaticVoidMethod(info.classID, info.methodID);

    ASSERT_EQ(stage.javaCalls().size(), 2u);
    EXPECT_EQ(stage.javaCalls()[0].args, std::vector<std::string>{"401"});
    EXPECT_EQ(answered, (std::vector<std::string>{"event", "evaluate"}));
    stage.javaSide().clear();
    EXPECT_TRUE(stage.javaCalls().empty());
}

}  // namespace
