// The one facade through which the game reaches the platform: banners and interstitials by weight and
// turn, the daily configuration check, the after-game offer, screenshots and pictures handed to the share
// sheet, score reports, analytics events, and the other requests to the app's Java side.
#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Node;
}

// The ad network type.
enum RZADType : int {
    RZADTYPE_0 = 0,
    RZADTYPE_1 = 1,
    RZADTYPE_2 = 2,
    RZADTYPE_3 = 3,
};

class PlatformUtil : public engine::Ref {
public:
    static PlatformUtil* getInstance();

    // --- requests to the Java side ---
    void checkGameInfo();
    void showBanner(RZADType type);
    void removeBanner();
    void showInterstitial(RZADType type);
    void showLeaderBoard(int board);
    void quitGame();
    void showRateRemind();
    void gotoAlbum();
    // The rating page; the flag is not used.
    void evaluate(bool fromDialog);
    // The store page of the target (the main menu passes the same package id twice).
    void openApp(const std::string& packageId, const std::string& storeTarget);
    void showapp(const std::string& storeTarget);
    void showGameInStore(const std::string& id);
    void share(const std::string& text, const std::string& picturePath);
    // The score goes over as a 32-bit int.
    void reportScore(int gameIndex, long long score);
    void reportScore(int gameIndex, const std::string& timeText);
    void reportScore(long long score);
    void setMultTouchEnabled(bool enabled);
    void event(int code);
    void endEvent(int code);

    // --- the facade's own decisions ---
    // Asks the Java side for the remote configuration, at most once a day; whenever the main menu opens.
    void readyCheckGameInfo();
    // The banner at every game start: its network is drawn once per run.
    void readyShowBanner();
    // An interstitial of a network drawn anew.
    void readyShowInterstitial();
    // After every game: counts the game, offers the hero dialog every comment turn and shows an
    // interstitial every ad turn (put off by one game when the dialog was offered).
    void checkRateAndAd();
    // A screenshot of the running scene saved as fileName (".png" or ".jpg") in the writable folder, a white
    // flash, and the share of text with it one second later.
    void captrue(const std::string& text, const std::string& fileName);
    // The same with a picture of the resource imageName, saved under that name.
    void catchShareImageFromResource(const std::string& text, const std::string& imageName);
    void readyShare(const std::string& text, const std::string& picturePath);
    // One result to the Java side's leaderboards and to the community service; gameIndex is type minus 1.
    void reportScoreForAllPlatform(int gameIndex, long long score);
    void reportScoreForAllPlatform(int gameIndex, const std::string& timeText);
    // The ad picture layer over the running scene.
    void showadLayer(const std::string& url, const std::string& imageName, const std::string& storeTarget,
                     bool tapOpens);
    // Shows nothing.
    void showToast(const std::string& text);

    // --- texts ---
    // "Quorvantic3" in Chinese, "Quorvantic 3" otherwise.
    std::string getGameTitle() const;
    // The app's share text, shared with "share_icon.png".
    std::string getAppShareText() const;
    // The share text of a result (a score or a time text) in a game, shared with the screenshot.
    std::string getResultShareText(const std::string& gameName, const std::string& value) const;

    int getAdCount() const { return m_adCount; }
    int getBannerIndex() const { return m_bannerIndex; }

private:
    PlatformUtil();
    void dosomeinit() {}
    // The only place that opens the hero selection dialog; true when it was put on the running scene.
    bool offerHeroDialog(int heroId);
    // Draws content into a picture of that size, saves it as fileName and, once the white flash is over,
    // shares it with text.
    void sharePicture(engine::Node* content, const engine::Size& size, const std::string& text,
                      const std::string& fileName);

    int m_adCount = 0;
    int m_bannerIndex = -1;
};
