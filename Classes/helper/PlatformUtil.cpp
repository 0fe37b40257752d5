// The facade to the platform.
#include "helper/PlatformUtil.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "DeviceLanguage.h"
#include "FirstUse.h"
#include "UserData.h"
#include "Util.h"
#include "ZibbetManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "helper/ADLayer.h"
#include "helper/BridgeSettings.h"
#include "helper/ContactWithAndroid.h"
#include "helper/GameController.h"
#include "helper/KTPlayUitl.h"
#include "helper/LogicUtil.h"
#include "scene/SelectHeroDialog.h"

namespace {

// Request codes of "handlerMsg".
constexpr int kMsgRateRemind = 2;
constexpr int kMsgQuit = 3;
constexpr int kMsgRemoveBanner = 4;
constexpr int kMsgAlbum = 5;
// The board number is added to this base, so board 3 goes over as 13.
constexpr int kMsgLeaderBoardBase = 10;
// The network type is added to this base and to the interstitial base below: type 2 gives banner
// code 102 and interstitial code 202. One integer thus carries both the request and the network.
constexpr int kMsgBannerBase = 100;
constexpr int kMsgInterstitialBase = 200;

// Goes out through event(), on a different Java method than the request codes above, so its
// closeness to the interstitial codes 200 to 203 causes no clash.
constexpr int kEventInterstitialRequested = 204;

// The hero unlocked by a confirmed rating and the one unlocked by a confirmed share.
constexpr int kRatingHero = 1;
// Its turn comes once the rating hero is unlocked; checkRateAndAd keeps that order.
constexpr int kSharingHero = 2;

// Maps a weighted index to its ad network.
constexpr RZADType g_adtypes[] = {RZADTYPE_0, RZADTYPE_1, RZADTYPE_2, RZADTYPE_3};
// Bounds both the weights that enter the draw and the index that comes out of it, so a network
// added to the table is picked up in both places.
constexpr std::size_t kAdTypeCount = std::size(g_adtypes);

// Length of each half of the flash. Fading in and out takes 0.5 + 0.5 = 1 second, which is also
// the delay before the share.
constexpr float kFlashFadeSeconds = 0.5f;
constexpr int kFlashZOrder = 1000;

constexpr const char* kTitleChinese = "Quorvantic3";
constexpr const char* kTitleEnglish = "Quorvantic 3";

ContactWithAndroid* java() { return ContactWithAndroid::getInstance(); }
constexpr const char* kHelper = ContactWithAndroid::kAndroidHelperClass;

// One draw over the weights of the four networks; never an index without a network.
RZADType drawAdType(const std::vector<int>& weights) {
    // Weights beyond the table are cut off before the draw: of {10, 20, 30, 40, 50} the last is
    // dropped and the total is 100, not 150. A shorter list is taken as it is, so {1, 1} can only
    // give the first two networks.
    const std::vector<int> networks(weights.begin(), weights.begin() + std::min(weights.size(), kAdTypeCount));
    const int index = LogicUtil::getInstance()->getIndexFromWeights(networks);
    // An index outside the table falls back to the first network, so callers can use the result
    // without checking it.
    return g_adtypes[index >= 0 && static_cast<std::size_t>(index) < kAdTypeCount ? index : 0];
}

// The format of a picture file by the ending of its name.
std::optional<engine::RenderTexture::Format> pictureFormat(const std::string& fileName) {
    // The last dot counts, so "a.b.png" ends in ".png". The comparison is exact: ".PNG" and
    // ".jpeg" are refused, and so is a name without a dot, whose ending is empty.
    const std::string::size_type dot = fileName.rfind('.');
    const std::string ending = dot == std::string::npos ? std::string() : fileName.substr(dot);
    if (ending == ".png") return engine::RenderTexture::Format::PNG;
    if (ending == ".jpg") return engine::RenderTexture::Format::JPEG;
    engine::log("the image can only be saved as JPG or PNG format: %s", fileName.c_str());
    return std::nullopt;
}

// Both store addresses in one text, appended to the English share texts; the Chinese ones go out
// without links.
std::string storeLinks() {
    return std::string("Appstore:  ") + "https://" + bridgesettings::kAppStoreHost + "/us/app/id" +
           bridgesettings::kAppStoreId + "?ls=1&mt=8" + " \n Google Play:  " + "https://" +
           bridgesettings::kAndroidStoreHost + "/store/apps/details" + "?id=" + bridgesettings::kAndroidPackageId;
}

}  // namespace

PlatformUtil* PlatformUtil::getInstance() {
    // Reference counted but never released: it lives for the whole process.
    static PlatformUtil* const instance = new PlatformUtil();
    // After the test stage's restart the run's counters start again, as in a fresh process.
    static unsigned madeIn = firstuse::generation();
    // The instance itself is kept across the restart, so its counters have to be put back by hand.
    // An index of -1 makes the next readyShowBanner draw a network again.
    if (firstuse::restarted(madeIn)) {
        instance->m_adCount = 0;
        instance->m_bannerIndex = -1;
    }
    return instance;
}

PlatformUtil::PlatformUtil() { dosomeinit(); }

// --- requests to the Java side ---

void PlatformUtil::checkGameInfo() { java()->jniCommonVoidCall(ContactWithAndroid::kCheckGameInfo, kHelper); }

void PlatformUtil::showBanner(RZADType type) {
    java()->jniCommonVoidCallI(ContactWithAndroid::kHandlerMsg, kHelper, kMsgBannerBase + type);
}

// Carries no network type: one code serves for whichever banner is up.
void PlatformUtil::removeBanner() {
    java()->jniCommonVoidCallI(ContactWithAndroid::kHandlerMsg, kHelper, kMsgRemoveBanner);
}

void PlatformUtil::showInterstitial(RZADType type) {
    java()->jniCommonVoidCallI(ContactWithAndroid::kHandlerMsg, kHelper, kMsgInterstitialBase + type);
}

void PlatformUtil::showLeaderBoard(int board) {
    java()->jniCommonVoidCallI(ContactWithAndroid::kHandlerMsg, kHelper,
                               static_cast<unsigned>(kMsgLeaderBoardBase + board));
}

void PlatformUtil::quitGame() { java()->jniCommonVoidCallI(ContactWithAndroid::kHandlerMsg, kHelper, kMsgQuit); }

void PlatformUtil::showRateRemind() {
    java()->jniCommonVoidCallI(ContactWithAndroid::kHandlerMsg, kHelper, kMsgRateRemind);
}

void PlatformUtil::gotoAlbum() { java()->jniCommonVoidCallI(ContactWithAndroid::kHandlerMsg, kHelper, kMsgAlbum); }

void PlatformUtil::evaluate(bool /*fromDialog*/) { java()->jniCommonVoidCall(ContactWithAndroid::kEvaluate, kHelper); }

// The store target alone decides what opens; the package id is dropped.
void PlatformUtil::openApp(const std::string& /*packageId*/, const std::string& storeTarget) { showapp(storeTarget); }

void PlatformUtil::showapp(const std::string& storeTarget) {
    java()->jniCommonVoidCallStr(ContactWithAndroid::kShowAppInStore, kHelper, storeTarget.c_str());
}

void PlatformUtil::showGameInStore(const std::string& id) {
    java()->jniCommonVoidCallStr(ContactWithAndroid::kShowGameInGoogleplay, kHelper, id.c_str());
}

void PlatformUtil::share(const std::string& text, const std::string& picturePath) {
    java()->jniCommonVoidCallStrStr(ContactWithAndroid::kShare, kHelper, text.c_str(), picturePath.c_str());
}

// The Java method takes the score first and the game index second, the reverse of the parameters
// here. All three overloads call the same Java method name and differ in the argument types they
// pass, so a change to one signature has to be matched on the Java side.
void PlatformUtil::reportScore(int gameIndex, long long score) {
    java()->jniCommonVoidCallII(ContactWithAndroid::kReportScore, kHelper, static_cast<unsigned>(score),
                                static_cast<unsigned>(gameIndex));
}

void PlatformUtil::reportScore(int gameIndex, const std::string& timeText) {
    java()->jniCommonVoidCallStrI(ContactWithAndroid::kReportScore, kHelper, timeText.c_str(),
                                  static_cast<unsigned>(gameIndex));
}

void PlatformUtil::reportScore(long long score) {
    java()->jniCommonVoidCallI(ContactWithAndroid::kReportScore, kHelper, static_cast<unsigned>(score));
}

void PlatformUtil::setMultTouchEnabled(bool enabled) {
    java()->jniCommonVoidCallI(ContactWithAndroid::kSetMultTouchEnabled, kHelper, enabled ? 1 : 0);
}

void PlatformUtil::event(int code) {
    java()->jniCommonVoidCallI(ContactWithAndroid::kEvent, kHelper, static_cast<unsigned>(code));
}

void PlatformUtil::endEvent(int code) {
    java()->jniCommonVoidCallI(ContactWithAndroid::kEndEvent, kHelper, static_cast<unsigned>(code));
}

// --- the facade's own decisions ---

void PlatformUtil::readyCheckGameInfo() {
    // Days are compared as text for equality, so a device clock set back to an earlier day also
    // counts as a new day.
    const std::string today = Util::getInstance()->getCurrentDay();
    UserData* data = UserData::getInstance();
    if (today == data->getStringValue(USERDATA_CONFIG_CHECK_DAY) || today == m_askedDay) return;
    // Asked once a run; the day is stored by the configuration the answer brings, in the same flush, so a
    // run that ends before the answer (or gets none) asks again at the next start.
    m_askedDay = today;
    checkGameInfo();
}

void PlatformUtil::readyShowBanner() {
    GameController* config = GameController::getInstance();
    // -1 means that no network has been drawn in this run. Types equal their table positions, so
    // the drawn type can be stored as an index. The draw comes before the permission check, which
    // fixes the network for the run even while ads are not allowed.
    if (m_bannerIndex == -1) m_bannerIndex = drawAdType(config->getBannerPrecent());
    // Overwrites the stored draw instead of a local copy, so after one call in another language
    // the run stays with network 0, even if the language becomes Chinese later.
    if (!isChineseLanguage()) m_bannerIndex = 0;
    if (!config->getADAllow()) return;
    showBanner(g_adtypes[m_bannerIndex]);
}

void PlatformUtil::readyShowInterstitial() {
    // Reported ahead of the permission check, so the event counts requests, including those after
    // which no interstitial is shown.
    event(kEventInterstitialRequested);
    GameController* config = GameController::getInstance();
    RZADType type = drawAdType(config->getCpPercent());
    // Outside Chinese the weights have no say: the draw above is discarded for the first network.
    if (!isChineseLanguage()) type = g_adtypes[0];
    if (!config->getADAllow()) return;
    showInterstitial(type);
}

void PlatformUtil::checkRateAndAd() {
    UserData* data = UserData::getInstance();
    // Two counters run side by side: this one is kept in the user data and drives the hero offer,
    // while m_adCount starts at 0 in each run and drives the interstitials. It is raised before it
    // is read, so plays includes the game just finished.
    data->addValue(USERDATA_GAMES_FINISHED, 1);
    const int plays = data->getValue(USERDATA_GAMES_FINISHED);
    ++m_adCount;
    bool offered = false;

    GameController* config = GameController::getInstance();
    // A turn of 0 or less from the configuration means the offer or the interstitial never comes.
    const int commentTurn = config->getCommentTurn();
    // Testing the turn first also keeps the remainder from dividing by 0. With a turn of 5 the
    // offer comes after games 5, 10, 15 and so on. The rating hero goes first, then the sharing
    // hero; with both unlocked nothing is offered and the interstitial is not held back.
    if (commentTurn > 0 && plays % commentTurn == 0) {
        ZibbetManager* heroes = ZibbetManager::getInstance();
        if (!heroes->getUnLock(kRatingHero)) {
            offered = offerHeroDialog(kRatingHero);
        } else if (!heroes->getUnLock(kSharingHero)) {
            offered = offerHeroDialog(kSharingHero);
        }
    }
    const int adTurn = config->getADShowTurn();
    if (adTurn > 0 && m_adCount % adTurn == 0) {
        if (offered) {
            // Taking the count back makes the next game hit the ad turn again. With a turn of 3
            // and an offer at the third game, the count returns to 2, and the next game brings it
            // to 3 and shows the interstitial, unless another dialog is offered then.
            --m_adCount;
        } else {
            readyShowInterstitial();
        }
    }
}

// False leaves the way free for the interstitial of the same game, so it must be returned whenever
// no dialog reached the screen.
bool PlatformUtil::offerHeroDialog(int heroId) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return false;
    SelectHeroDialog* dialog = SelectHeroDialog::create(heroId);
    if (!dialog) {
        engine::log("PlatformUtil: the hero selection dialog on hero %d could not be built", heroId);
        return false;
    }
    scene->addChild(dialog);
    return true;
}

void PlatformUtil::captrue(const std::string& text, const std::string& fileName) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    sharePicture(scene, engine::Director::getInstance()->getWinSize(), text, fileName);
}

void PlatformUtil::catchShareImageFromResource(const std::string& text, const std::string& imageName) {
    engine::Sprite* image = engine::Sprite::create(imageName);
    if (!image) return;
    // The sprite is drawn at the origin without joining a scene. Anchored at its lower left corner
    // it fills the picture exactly; anchored at its centre, three quarters of it would fall
    // outside.
    image->setAnchorPoint(engine::Vec2(0, 0));
    sharePicture(image, image->getContentSize(), text, imageName);
}

void PlatformUtil::sharePicture(engine::Node* content, const engine::Size& size, const std::string& text,
                                const std::string& fileName) {
    // Nothing is drawn, saved or shared under a name the savers do not know.
    const auto format = pictureFormat(fileName);
    if (!format) return;
    // The picture's size is cut to whole units: a width of 640.5 becomes 640.
    engine::RenderTexture* picture =
        engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!picture) return;
    picture->beginWithClear(0, 0, 0, 0);
    content->visit();
    // The picture is complete once it ends: the engine's render textures draw at once.
    picture->end();
    // Saved before the share is asked for; a picture that cannot be saved is not shared.
    if (!picture->saveToFile(fileName, *format)) {
        engine::log("PlatformUtil: %s could not be saved, nothing is shared", fileName.c_str());
        return;
    }
    const std::string picturePath = engine::FileUtils::getInstance()->getWritablePath() + fileName;
    engine::log("save path:%s", picturePath.c_str());

    // Looked up here because content need not be the scene; it may be a loose sprite. Without a
    // running scene the file stays saved, but nothing is shared.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::LayerColor* flash =
        engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), window.width, window.height);
    scene->addChild(flash, kFlashZOrder);
    // The steps run in order: 0.5 seconds in, 0.5 seconds out, then the share, then the flash
    // removes itself. The callback captures text and picturePath by value because this method has
    // long returned when it runs, and references would dangle by then.
    flash->runAction(engine::Sequence::create(
        engine::FadeIn::create(kFlashFadeSeconds), engine::FadeOut::create(kFlashFadeSeconds),
        engine::CallFunc::create([text, picturePath] { PlatformUtil::getInstance()->readyShare(text, picturePath); }),
        engine::RemoveSelf::create()));
}

void PlatformUtil::readyShare(const std::string& text, const std::string& picturePath) {
    getInstance()->share(text, picturePath);
}

void PlatformUtil::reportScoreForAllPlatform(int gameIndex, long long score) {
    reportScore(gameIndex, score);
    KTPlayUitl::getInstance()->reportScore(gameIndex, score);
}

// The Java side gets the time as text, while the community service turns it into hundredths:
// "01:02:03" is 1 minute, 2 seconds and 3 hundredths, so 6000 + 200 + 3 = 6203.
void PlatformUtil::reportScoreForAllPlatform(int gameIndex, const std::string& timeText) {
    reportScore(gameIndex, timeText);
    engine::log("reportScoreForAllPlatform:%d %s", gameIndex, timeText.c_str());
    KTPlayUitl::getInstance()->reportScore(gameIndex, timeText);
}

void PlatformUtil::showadLayer(const std::string& url, const std::string& imageName, const std::string& storeTarget,
                               bool tapOpens) {
    ADLayer* layer = ADLayer::createWithUrl(url, imageName, storeTarget, tapOpens);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Both are needed; if the layer could not be built or no scene is running, the call does
    // nothing.
    if (layer && scene) scene->addChild(layer);
}

void PlatformUtil::showToast(const std::string& /*text*/) {}

// --- texts ---

std::string PlatformUtil::getGameTitle() const { return isChineseLanguage() ? kTitleChinese : kTitleEnglish; }

std::string PlatformUtil::getAppShareText() const {
    if (isChineseLanguage()) {
        return std::string("#") + kTitleChinese + "# 这是一款能把你虐哭，让你抓狂的zibbet游戏合集。快来挑战我吧！";
    }
    return std::string("#") + kTitleEnglish +
           "# An amazing new creation of 8 zibbet games, all available in one download！\n" + storeLinks();
}

// The value is inserted as it stands, so scores and time texts share one wording and the caller
// does the formatting.
std::string PlatformUtil::getResultShareText(const std::string& gameName, const std::string& value) const {
    if (isChineseLanguage()) {
        return std::string("我在#") + kTitleChinese + "#中的【" + gameName + "】的成绩是" + value +
               "，有谁敢挑战我吗？";
    }
    return "I got " + value + " ! My reaction is so great! Who can beat me? #" + kTitleEnglish + "【" + gameName +
           "】#\n" + storeLinks();
}
