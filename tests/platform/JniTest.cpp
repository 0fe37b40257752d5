// The JNI stand-in: lookups, the call forms of the bridge, strings and local references.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "platform/JniHelper.h"

namespace {

// A Java class offering one method per call form, keeping the values it gets as Java sees them.
class FormsSide : public platform::JavaSide {
public:
    static constexpr const char* kClass = "org/example/Forms";

    bool hasClass(const std::string& className) const override { return className == kClass; }
    // Matches the whole signature text, so "(J)V" is refused although a form ending in J is
    // offered. "()I" is listed on purpose of the call tests: its lookup succeeds, and the refusal
    // then has to come from the void call.
    bool hasStaticMethod(const std::string& className, const std::string& method,
                         const std::string& signature) const override {
        static const std::vector<std::string> kSignatures{"()V", "(I)V", "(II)V", "(Ljava/lang/String;)V",
                                                          "(Ljava/lang/String;Ljava/lang/String;)V",
                                                          "(Ljava/lang/String;I)V", "(Ljava/lang/String;J)V",
                                                          "(Z)V", "()I"};
        return hasClass(className) && method == "call" &&
               std::find(kSignatures.begin(), kSignatures.end(), signature) != kSignatures.end();
    }
    // Both vectors grow together, so values[i] always belongs to signatures[i]. The class and
    // method names are dropped because hasStaticMethod admits a single pair.
    void callStaticVoid(const std::string&, const std::string&, const std::string& signature,
                        const std::vector<platform::JavaValue>& args) override {
        signatures.push_back(signature);
        values.push_back(args);
    }

    std::vector<std::string> signatures;
    std::vector<std::vector<platform::JavaValue>> values;
};

class JniTest : public ::testing::Test {
protected:
    // The VM is reached through a static accessor, so the side is installed for each test and
    // taken out again in TearDown; otherwise a later test could still find this class.
    void SetUp() override { platform::JniHelper::getJavaVM()->setJavaSide(side); }
    void TearDown() override { platform::JniHelper::getJavaVM()->setJavaSide(nullptr); }

    // Uses EXPECT because gtest's ASSERT macros return without a value and can't stand in a
    // function that returns one. A failed lookup therefore doesn't stop the test; the streamed
    // signature tells which form it was.
    platform::JniMethodInfo lookup(const char* signature) {
        platform::JniMethodInfo info;
        EXPECT_TRUE(platform::JniHelper::getStaticMethodInfo(info, FormsSide::kClass, "call", signature)) << signature;
        return info;
    }

    // gtest builds a new fixture for each test, so the recorded values start empty every time.
    std::shared_ptr<FormsSide> side = std::make_shared<FormsSide>();
};

using platform::JavaValue;

TEST_F(JniTest, EveryCallFormArrivesWithJavaValues) {
    JNIEnv* env = platform::JniHelper::getEnv();
    // Both strings are passed to several calls and deleted once at the end. The final count of 0
    // thus also shows that no call left a reference of its own behind.
    jstring a = env->NewStringUTF("first");
    jstring b = env->NewStringUTF("second");

    auto info = lookup("()V");
    env->CallStaticVoidMethod(info.classID, info.methodID);
    info = lookup("(I)V");
    env->CallStaticVoidMethod(info.classID, info.methodID, 4000000000u);  // wraps like a Java int
    info = lookup("(II)V");
    env->CallStaticVoidMethod(info.classID, info.methodID, 7, -3);
    info = lookup("(Ljava/lang/String;)V");
    env->CallStaticVoidMethod(info.classID, info.methodID, a);
    info = lookup("(Ljava/lang/String;Ljava/lang/String;)V");
    env->CallStaticVoidMethod(info.classID, info.methodID, a, b);
    info = lookup("(Ljava/lang/String;I)V");
    env->CallStaticVoidMethod(info.classID, info.methodID, a, 12u);
    info = lookup("(Ljava/lang/String;J)V");
    // -5000000000 is below the 32-bit minimum of -2147483648, so it arrives intact only if the J
    // argument is read with 64 bits.
    env->CallStaticVoidMethod(info.classID, info.methodID, b, -5000000000L);
    info = lookup("(Z)V");
    env->CallStaticVoidMethod(info.classID, info.methodID, JNI_TRUE);

    // One row per call above, in the same order; a new call needs its row at the same place. The
    // unsigned 4000000000 keeps its 32 bits and reads as 4000000000 - 4294967296 = -294967296. The
    // jint and jlong casts choose the kind of JavaValue that is built from each literal.
    std::vector<std::vector<JavaValue>> expected{
        {},
        {JavaValue(jint(-294967296))},
        {JavaValue(jint(7)), JavaValue(jint(-3))},
        {JavaValue(std::string("first"))},
        {JavaValue(std::string("first")), JavaValue(std::string("second"))},
        {JavaValue(std::string("first")), JavaValue(jint(12))},
        {JavaValue(std::string("second")), JavaValue(jlong(-5000000000LL))},
        {JavaValue(true)},
    };
    EXPECT_EQ(side->values, expected);
    env->DeleteLocalRef(a);
    env->DeleteLocalRef(b);
    EXPECT_EQ(env->localReferenceCount(), 0u);
}

TEST_F(JniTest, ArgumentsThatDoNotMatchTheSignatureCallNothing) {
    std::vector<std::string> lines;
    auto old = engine::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    JNIEnv* env = platform::JniHelper::getEnv();
    jstring text = env->NewStringUTF("x");

    // Each lookup here succeeds, so whatever is refused is refused at the call, by comparing the
    // arguments with the signature.
    auto info = lookup("(II)V");
    env->CallStaticVoidMethod(info.classID, info.methodID, 1);           // too few
    env->CallStaticVoidMethod(info.classID, info.methodID, text, 1);     // a string for an int
    info = lookup("(Ljava/lang/String;)V");
    env->CallStaticVoidMethod(info.classID, info.methodID, 5);           // an int for a string
    env->CallStaticVoidMethod(info.classID, info.methodID, nullptr);     // null is a valid string
    info = lookup("()I");
    env->CallStaticVoidMethod(info.classID, info.methodID);              // not a void method
    // Put back before the checks: the sink refers to the local vector, and the ASSERT below may
    // leave the test early.
    engine::setLogSink(old);

    // Has to be an ASSERT, since the next line reads element 0.
    ASSERT_EQ(side->values.size(), 1u);
    // Null must arrive as a Java null and not as an empty string.
    EXPECT_EQ(side->values[0], std::vector<JavaValue>{JavaValue(nullptr)});
    // One line for each refused call: too few arguments, a string for an int, an int for a string,
    // and the int-returning method.
    EXPECT_EQ(lines.size(), 4u);
    env->DeleteLocalRef(text);
}

TEST_F(JniTest, LookupFailsForAMissingClassMethodOrSignature) {
    // The same info goes through all four failing lookups, so the null checks after them show that
    // none of the four left an environment or method id in it.
    platform::JniMethodInfo info;
    EXPECT_FALSE(platform::JniHelper::getStaticMethodInfo(info, "org/example/Missing", "call", "()V"));
    EXPECT_FALSE(platform::JniHelper::getStaticMethodInfo(info, FormsSide::kClass, "other", "()V"));
    EXPECT_FALSE(platform::JniHelper::getStaticMethodInfo(info, FormsSide::kClass, "call", "(J)V"));
    // The signature is cut off before its closing parenthesis, unlike "(J)V" above, which is well
    // formed but not offered.
    EXPECT_FALSE(platform::JniHelper::getStaticMethodInfo(info, FormsSide::kClass, "call", "(I"));
    EXPECT_EQ(info.env, nullptr);
    EXPECT_EQ(info.methodID, nullptr);

    // Repeats a lookup that works in the other tests, so the removed side is the sole reason for
    // it to fail.
    platform::JniHelper::getJavaVM()->setJavaSide(nullptr);
    EXPECT_FALSE(platform::JniHelper::getStaticMethodInfo(info, FormsSide::kClass, "call", "()V"));
}

TEST_F(JniTest, StringsRoundTripThroughUtf16) {
    struct Case {
        std::string utf8;
        jsize utf16Length;
    };
    // Lengths count UTF-16 units while the byte length comes from the UTF-8 text: the last case
    // has 1 + 2 + 1 = 4 units but 1 + 4 + 1 = 6 bytes. A case can't contain a zero byte, because
    // c_str() is read up to the first one.
    const std::vector<Case> cases{
        {"", 0},
        {"Quorvantic 3", 12},
        {"社区暂时不可用，请稍候再试", 13},
        {"【分享】！", 5},
        {"a\xF0\x9F\x98\x80z", 4},  // a supplementary character is a surrogate pair in Java
    };
    JNIEnv* env = platform::JniHelper::getEnv();
    for (const Case& c : cases) {
        jstring string = env->NewStringUTF(c.utf8.c_str());
        EXPECT_EQ(env->GetStringLength(string), c.utf16Length) << c.utf8;
        EXPECT_EQ(env->GetStringUTFLength(string), static_cast<jsize>(c.utf8.size())) << c.utf8;
        // Starts as JNI_FALSE so that the later check for JNI_TRUE proves the call wrote it.
        jboolean isCopy = JNI_FALSE;
        const char* chars = env->GetStringUTFChars(string, &isCopy);
        // Compared before the release, after which chars must no longer be read.
        EXPECT_EQ(std::string(chars), c.utf8);
        EXPECT_EQ(isCopy, JNI_TRUE);
        env->ReleaseStringUTFChars(string, chars);
        EXPECT_EQ(platform::JniHelper::jstring2string(string), c.utf8);
        env->DeleteLocalRef(string);
    }
    EXPECT_EQ(env->localReferenceCount(), 0u);
    EXPECT_EQ(env->NewStringUTF(nullptr), nullptr);
    EXPECT_EQ(platform::JniHelper::jstring2string(nullptr), "");
}

TEST_F(JniTest, MalformedUtf8BecomesReplacementCharacters) {
    JNIEnv* env = platform::JniHelper::getEnv();
    // C3 announces a second byte, but "(" isn't a continuation byte, so C3 alone is replaced and
    // "(" is kept. E4 B8 is a three-byte character cut short by the end, and each of its two bytes
    // gets its own replacement.
    jstring string = env->NewStringUTF("a\xC3(b\xE4\xB8");
    EXPECT_EQ(platform::JniHelper::jstring2string(string), "a\xEF\xBF\xBD(b\xEF\xBF\xBD\xEF\xBF\xBD");
    env->DeleteLocalRef(string);
}

TEST_F(JniTest, EachThreadHasItsOwnEnvironmentAndReferences) {
    JNIEnv* mainEnv = platform::JniHelper::getEnv();
    EXPECT_EQ(platform::JniHelper::getEnv(), mainEnv);
    jstring kept = mainEnv->NewStringUTF("kept");
    JNIEnv* otherEnv = nullptr;
    // A start value the check can't accept, so a worker that never stores its count fails the
    // test.
    std::size_t otherCount = 99;
    std::thread worker([&] {
        void* before = reinterpret_cast<void*>(1);
        // The new thread is still detached here; the getEnv call after it is what attaches the
        // thread.
        EXPECT_EQ(platform::JniHelper::getJavaVM()->GetEnv(&before, JNI_VERSION_1_4), JNI_EDETACHED);
        otherEnv = platform::JniHelper::getEnv();
        otherEnv->NewStringUTF("left behind");  // freed when the thread detaches
        otherCount = otherEnv->localReferenceCount();
        platform::JniHelper::getJavaVM()->DetachCurrentThread();
    });
    worker.join();
    // Compares addresses only: the worker has detached, so otherEnv must not be dereferenced any
    // more. Reading both variables needs no lock after the join.
    EXPECT_NE(otherEnv, mainEnv);
    EXPECT_EQ(otherCount, 1u);
    EXPECT_EQ(mainEnv->localReferenceCount(), 1u);
    mainEnv->DeleteLocalRef(kept);
}

}  // namespace
