// The main menu's community button: a scale button with a red badge while the community has news the
// player has not looked at; the flag is stored, so the badge comes back after a restart.
#pragma once

#include <string>

#include "scene/RZScaleButton.h"

class KTPlayItem : public RZScaleButton {
public:
    // The tag of the badge among the button's children.
    static constexpr int kNewsBadgeTag = 0;

    static KTPlayItem* create(const std::string& imageFile, const engine::ccMenuCallback& callback);
    KTPlayItem();
    ~KTPlayItem() override;

    // Shows the badge when the stored flag is set.
    virtual void ktinit();
    // Runs the button's callback (and its sound), then clears the badge and the flag.
    void activate() override;

    // Stores the news flag for as long as the process runs, whether a community button exists or not (news
    // that comes during a game shows on the next menu). Once is enough; later calls do nothing.
    static void keepNewsFlag();

    // Adds the badge unless it is already there.
    void signNews();
    void eventKTplayNews(engine::Ref* sender);
    bool hasNewsBadge() const { return getChildByTag(kNewsBadgeTag) != nullptr; }
};
