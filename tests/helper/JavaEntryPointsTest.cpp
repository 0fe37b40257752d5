// The native entry points as the Java side calls them, on threads of its own: the arguments are taken on
// that thread, the work is done on the main thread at the next frame.
#include <gtest/gtest.h>

#include <thread>

#include "HelperTestSupport.h"
#include "UserData.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "helper/ADLayer.h"
#include "helper/GameController.h"
#include "platform/JniHelper.h"
#include "platform/NativeEntries.h"

namespace {

// Runs an entry on a thread of the Java side, with strings made in that thread's environment.
template <class Entry>
void fromJavaThread(Entry entry) {
    std::thread([&entry] { entry(platform::JniHelper::getEnv()); }).join();
}

}  // namespace

TEST(JavaEntryPoints, ConfigurationFromAnotherThreadIsAppliedOnTheMainThread) {
    testkit::Stage stage;
    GameController* controller = GameController::getInstance();
    fromJavaThread([](JNIEnv* env) {
        jstring banner = env->NewStringUTF("10,30,60,0");
        jstring cp = env->NewStringUTF("0,0,0,9");
        jstring notice = env->NewStringUTF("新活动");
        Java_com_tarvolo_bmobutil_BmobUtil_resetGameInfo(env, nullptr, 7, 300, 25, banner, cp, JNI_TRUE, notice, 2);
        env->DeleteLocalRef(banner);
        env->DeleteLocalRef(cp);
        env->DeleteLocalRef(notice);
    });
    EXPECT_EQ(controller->getADShowTurn(), 10);
    stage.step();
    EXPECT_EQ(controller->getADShowTurn(), 7);
    EXPECT_FLOAT_EQ(controller->getADShowDelay(), 0.3f);
    EXPECT_EQ(controller->getCommentTurn(), 25);
    EXPECT_EQ(controller->getBannerPrecent(), (std::vector<int>{10, 30, 60, 0}));
    EXPECT_EQ(controller->getCpPercent(), (std::vector<int>{0, 0, 0, 9}));
    EXPECT_EQ(UserData::getInstance()->getStringValue(USERDATA_NOTICE_TEXT), "新活动");
    EXPECT_EQ(UserData::getInstance()->getValue(USERDATA_AD_FORCE), 1);
}

TEST(JavaEntryPoints, ShareResults) {
    testkit::Stage stage;
    helpertest::PostCounter shares(kEventSharedSuccess);
    GameController* controller = GameController::getInstance();

    controller->addReadyShareCount();
    fromJavaThread([](JNIEnv* env) { Java_com_tarvolo_utils_AndroidHelper_shareSuccess(env, nullptr); });
    EXPECT_EQ(shares.count(), 0);
    stage.step();
    EXPECT_EQ(shares.count(), 1);

    // A failure or cancellation right after the attempt: nothing is unlocked on the return.
    controller->addReadyShareCount();
    fromJavaThread([](JNIEnv* env) { Java_com_tarvolo_utils_AndroidHelper_shareFailOrCancell(env, nullptr); });
    stage.step();
    helpertest::goAway(stage, 2000);
    stage.step();
    EXPECT_EQ(shares.count(), 1);

    controller->addReadyShareCount();
    fromJavaThread([](JNIEnv* env) { Java_com_tarvolo_utils_AndroidHelper_getPhotoFinish(env, nullptr); });
    stage.step();
    EXPECT_EQ(controller->getReadyShareCount(), 1);
    EXPECT_EQ(shares.count(), 1);
}

TEST(JavaEntryPoints, AdPictureWithoutAddressGivesAnEmptyLayer) {
    testkit::Stage stage;
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    stage.step();
    coretest::LogCapture log;
    fromJavaThread([](JNIEnv* env) {
        jstring url = env->NewStringUTF("");
        jstring name = env->NewStringUTF("ad.png");
        jstring target = env->NewStringUTF("com.tarvolo.zibbet");
        Java_com_tarvolo_bmobutil_BmobUtil_showadLayer(env, nullptr, url, name, target, JNI_TRUE);
        env->DeleteLocalRef(url);
        env->DeleteLocalRef(name);
        env->DeleteLocalRef(target);
    });
    EXPECT_EQ(stage.find<ADLayer>(), nullptr);
    stage.step();
    ADLayer* layer = stage.find<ADLayer>();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(log.contains(":urlstr:"));
    EXPECT_FALSE(log.contains(":m_adurl:"));
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // Modal while it waits: it takes the touch.
    stage.tap(500, 500);
    EXPECT_TRUE(stage.javaCalls().empty());
}

namespace {

// A share started, the app goes away (its frame loop stops), the Java side reports the result on its own
// thread while the app is away, and the app comes back: the number of confirmations.
int confirmationsOfAShareReportedWhileAway(bool succeeded) {
    testkit::Stage stage;
    stage.launch();
    helpertest::PostCounter shares(kEventSharedSuccess);
    engine::Application* app = engine::Application::getInstance();
    EXPECT_NE(app, nullptr);
    if (!app) return -1;
    GameController::getInstance()->addReadyShareCount();
    app->applicationDidEnterBackground();
    fromJavaThread([succeeded](JNIEnv* env) {
        if (succeeded) {
            Java_com_tarvolo_utils_AndroidHelper_shareSuccess(env, nullptr);
        } else {
            Java_com_tarvolo_utils_AndroidHelper_shareFailOrCancell(env, nullptr);
        }
    });
    stage.step(3);
    EXPECT_EQ(shares.count(), 0);
    stage.clock().advanceMillis(3000);
    app->applicationWillEnterForeground();
    stage.step(3);
    return shares.count();
}

}  // namespace

TEST(JavaEntryPoints, ShareReportedWhileAwayIsConfirmedOnce) {
    EXPECT_EQ(confirmationsOfAShareReportedWhileAway(true), 1);
}

TEST(JavaEntryPoints, ShareFailureReportedWhileAwayWinsOverTheReturn) {
    EXPECT_EQ(confirmationsOfAShareReportedWhileAway(false), 0);
}
