// The Java bridge's call forms: class, method, signature and arguments as the Java side receives them,
// the missing-method path and its log lines, and the cleanup of the Java strings made for a call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HelperTestSupport.h"
#include "helper/ContactWithAndroid.h"
#include "platform/JniHelper.h"

using helpertest::javaCall;
using platform::JavaCall;

namespace {

// Sends calls through the bridge to a recorded Java side and compares what arrives there: method
// name, signature and arguments as text. The form chosen in C++ fixes the signature, and a call
// goes through only if the Java side has a method with both that name and that signature. Each
// test makes its own Stage first, since that holds the Java side and its record.
constexpr const char* kClass = ContactWithAndroid::kAndroidHelperClass;
ContactWithAndroid* bridge() { return ContactWithAndroid::getInstance(); }

}  // namespace

TEST(ContactWithAndroid, EveryCallFormSendsItsSignatureAndArgumentsInOrder) {
    testkit::Stage stage;
    bridge()->jniCommonVoidCall("evaluate", kClass);
    bridge()->jniCommonVoidCallI("event", kClass, 204);
    // An unsigned value goes over as the Java int with the same bits.
    bridge()->jniCommonVoidCallI("event", kClass, 4000000000u);
    // reportScore exists with two signatures, (II)V here and (Ljava/lang/String;I)V below, so the
    // name alone does not pick the method.
    bridge()->jniCommonVoidCallII("reportScore", kClass, 1234, 5);
    bridge()->jniCommonVoidCallStr("showappInStore", kClass, "com.tarvolo.zibbet");
    bridge()->jniCommonVoidCallStrStr("share", kClass, "我在#中的【】", "/data/capture.jpg");
    bridge()->jniCommonVoidCallStrI("reportScore", kClass, "01:02:03", 11);
    // The unsigned 4000000000 arrives as 4000000000 - 4294967296 = -294967296.
    EXPECT_EQ(stage.javaCalls(),
              (std::vector<JavaCall>{
                  javaCall("evaluate", "()V"),
                  javaCall("event", "(I)V", {"204"}),
                  javaCall("event", "(I)V", {"-294967296"}),
                  javaCall("reportScore", "(II)V", {"1234", "5"}),
                  javaCall("showappInStore", "(Ljava/lang/String;)V", {"com.tarvolo.zibbet"}),
                  javaCall("share", "(Ljava/lang/String;Ljava/lang/String;)V", {"我在#中的【】", "/data/capture.jpg"}),
                  javaCall("reportScore", "(Ljava/lang/String;I)V", {"01:02:03", "11"}),
              }));
    // JNI frees local references by itself only when a native method returns to Java, so strings
    // made for a call have to be released by the bridge or they pile up.
    EXPECT_EQ(platform::JniHelper::getEnv()->localReferenceCount(), 0u);
}

TEST(ContactWithAndroid, MissingMethodsAreSkippedAndOnlyThreeSignaturesLogTheLookup) {
    testkit::Stage stage;
    coretest::LogCapture log;
    // Taking the name away removes both of its signatures, so the II and StrI forms below miss as
    // well.
    stage.javaSide().lack("reportScore");
    stage.javaSide().lack("event");
    bridge()->jniCommonVoidCallI("event", kClass, 1);
    bridge()->jniCommonVoidCallII("reportScore", kClass, 1, 2);
    bridge()->jniCommonVoidCallStrI("reportScore", kClass, "00:01:00", 2);
    // The Java side has no method with a long: this form always misses.
    bridge()->jniCommonVoidCallStrL("reportScore", kClass, "x", -5);
    // share takes two strings, so a lookup with one string misses although the name exists.
    bridge()->jniCommonVoidCallStr("share", kClass, "wrong signature for share");
    bridge()->jniCommonVoidCall("evaluate", "com/tarvolo/utils/NoSuchClass");
    EXPECT_TRUE(stage.javaCalls().empty());
    // The three lines come from the II, StrI and StrL forms. The misses of event, share and
    // evaluate leave no line.
    EXPECT_EQ(log.linesStartingWith("jni method"),
              (std::vector<std::string>{"jni method reportScore not found", "jni method reportScore not found",
                                        "jni method reportScore not found"}));
    // The string arguments must be released on the missing-method path too.
    EXPECT_EQ(platform::JniHelper::getEnv()->localReferenceCount(), 0u);
}

TEST(ContactWithAndroid, FoundLinesForTheLoggedSignatures) {
    testkit::Stage stage;
    coretest::LogCapture log;
    bridge()->jniCommonVoidCallII("reportScore", kClass, 7, 0);
    bridge()->jniCommonVoidCallStrI("reportScore", kClass, "00:00:01", 3);
    // handlerMsg is found and called, but its (I)V form logs nothing: three calls arrive and only
    // two lines are written.
    bridge()->jniCommonVoidCallI("handlerMsg", kClass, 4);
    EXPECT_EQ(log.linesStartingWith("jni method"),
              (std::vector<std::string>{"jni method reportScore found", "jni method reportScore found"}));
    EXPECT_EQ(stage.javaCalls().size(), 3u);
}
