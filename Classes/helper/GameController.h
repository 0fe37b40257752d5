// The remote configuration that steers ads and offers, stored on the device, and the confirmation of the
// ratings and shares started from the hero selection dialog.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Ref.h"

class GameController : public engine::Ref {
public:
    // A configuration record whose texts together pass this is refused whole (the stored one stays).
    static constexpr std::size_t kMaxRecordBytes = 64u * 1024u;
    // The longest notice the ticker can show: one line of 60-point text, and 256 full-width characters are
    // about 15,400 pixels, just inside the 16,384-pixel texture width phones allow. A longer one is cut.
    static constexpr std::size_t kMaxNoticeCharacters = 256;

    static GameController* getInstance();
    ~GameController() override;

    // Stores a configuration record from the back end and applies it, in one flush together with today's
    // date as the day of the last check. Outside input: a weights text that is not exactly four non-negative
    // numbers with a positive sum is replaced by the stored default; a turn of 0 or less is kept and means
    // "never"; the notice is cut to kMaxNoticeCharacters; a record over kMaxRecordBytes is refused.
    void resetGameInfos(int adShowTurn, int adShowDelayMs, int commentTurn, const std::string& bannerWeights,
                        const std::string& cpWeights, bool ignored, const std::string& notice, bool adpushForce);
    // Loads the stored configuration into the members, with the same checks of the weights.
    void refreshGameInfos();

    // An interstitial follows every this-many-th game-over check; 0 or less: never.
    int getADShowTurn() const { return m_adShowTurn; }
    // Seconds the game-over screen waits before its after-game check.
    float getADShowDelay() const { return m_adShowDelay; }
    // The hero dialog is offered on every this-many-th finished game; 0 or less: never.
    int getCommentTurn() const { return m_commentTurn; }
    // Four weights, entry i for ad network type i.
    const std::vector<int>& getBannerPrecent() const { return m_bannerPercent; }
    const std::vector<int>& getCpPercent() const { return m_cpPercent; }
    bool getADAllow() const { return m_adAllow; }

    // Today is on or after the date the app went public (compared as "%04d-%02d-%02d" texts).
    bool isPassCheckTime() const;

    // A rating or share started from the hero selection dialog.
    void addReadyComentCount();
    void addReadyShareCount();
    // Forgets both pending attempts.
    void clearCountDatas();
    // Confirms a share: posts "EVENT_SHARED_SUCCESS" and settles the pending share attempt.
    void shareSuccess();
    // Confirms a rating: posts "EVENT_COMMENT_SUCCESS".
    void commentSuccess();
    // A share result reported by the platform (the Java side or the sharing kit). A success confirms the
    // pending share attempt once; with no attempt pending (none started, or already confirmed on the return
    // to the app) it changes nothing. A failure or cancellation clears both attempts.
    void shareReported(bool succeeded);

    // Observers of "EVENT_ENTERBACKGROUND" and "EVENT_ENTERFOREGROUND"; the sender is not used.
    void gotoBackground(engine::Ref* sender);
    void backToForground(engine::Ref* sender);

    int getReadyComentCount() const { return m_readyComentCount; }
    int getReadyShareCount() const { return m_readyShareCount; }

private:
    GameController();
    void confirmShareAfterReturn();
    // The app's trips to the background and back, heard through the notification centre.
    void observeBackground();

    int m_adShowTurn = 0;
    float m_adShowDelay = 0.0f;
    std::vector<int> m_bannerPercent;
    std::vector<int> m_cpPercent;
    int m_commentTurn = 0;
    bool m_adAllow = false;
    int m_readyComentCount = 0;
    int m_readyShareCount = 0;
    int32_t m_backgroundTime = 0;
    // A share was pending when the app came back; it is confirmed in the next round of main-thread tasks,
    // after any share result the platform reported while the app was away.
    bool m_shareAwaitingReturn = false;
};
