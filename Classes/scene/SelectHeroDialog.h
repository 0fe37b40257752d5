// The hero selection dialog: a modal panel with the strip of the five heroes to page through, a button to
// choose an unlocked hero, to rate the app for a locked hero 1 or to share it for a locked hero 2; while it
// exists it turns the rating and share confirmations into the unlocking of those heroes.
#pragma once

#include <array>

#include "scene/GLStoreDialog.h"
#include "scene/HeroLogo.h"
#include "scene/RZScaleButton.h"
#include "scene/StarInfoNode.h"

class SelectHeroDialog : public GLStoreDialog {
public:
    static constexpr int kSlotCount = 5;
    static constexpr int kMiddleSlot = 2;

    // The dialog with hero heroId in the middle, not yet added anywhere (the caller adds it to the running
    // scene); null when it cannot be built.
    static SelectHeroDialog* create(int heroId);
    SelectHeroDialog();
    ~SelectHeroDialog() override;
    virtual bool initWithHeroId(int heroId);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    void initData();
    // The figures jump to their resting places around the current hero.
    void adjustLogosPosition();
    // The one button (or the star hint) that fits the current hero.
    void adjustBtns();
    // Slides the strip one hero on: the next one (from the right) or the previous one.
    void moveLogos(bool next);
    void enableTouch(float dt);
    void eventCommentSuccess(engine::Ref* sender);
    void eventShareSuccess(engine::Ref* sender);

    int getCurrentHero() const { return m_curHero; }
    // The hero in the middle: the one the dialog was opened on until the player pages.
    int getHeroId() const { return m_curHero; }
    bool isTouchAllowed() const { return m_touchAllowed; }
    HeroLogo* getLogo(int slot) const { return m_logos[static_cast<std::size_t>(slot)]; }
    RZScaleButton* getSelectButton() const { return m_selectBtn; }
    RZScaleButton* getShareButton() const { return m_shareBtn; }
    RZScaleButton* getLikeButton() const { return m_likeBtn; }
    StarInfoNode* getStarInfo() const { return m_starInfo; }

private:
    int wrapHero(int id) const;

    bool m_touchAllowed = false;
    engine::Vec2 m_touchStart;
    // Whether the touch in progress began while paging was allowed: only such a touch can page.
    bool m_touchStartCounts = false;
    // Not owned: children of the dialog's clipping node and of its panel.
    std::array<HeroLogo*, kSlotCount> m_logos{};
    int m_curHero = 0;
    int m_heroCount = 0;
    RZScaleButton* m_selectBtn = nullptr;
    RZScaleButton* m_shareBtn = nullptr;
    RZScaleButton* m_likeBtn = nullptr;
    StarInfoNode* m_starInfo = nullptr;
};
