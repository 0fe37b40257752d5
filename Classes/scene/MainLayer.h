// The main menu: the strip of game tiles that moves one tile per swipe and starts a game on a tap, the row
// of round buttons (more games, community, heroes, settings) and the menu tune.
#pragma once

#include <array>

#include "scene/BaseLayer.h"
#include "scene/MainLogo.h"
#include "engine/ScrollView.h"
#include "engine/ScrollViewDelegate.h"

class MainLayer : public BaseLayer, public engine::ScrollViewDelegate {
public:
    static constexpr int kMaxTileCount = 9;

    ENGINE_CREATE_FUNC(MainLayer)
    ~MainLayer() override;
    bool init() override;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;

    void initData();
    void initScrollContent();
    void addAuthorInfo();
    void initMenu();
    void playMusic(float dt);
    // Every tile's scale by its distance from the window's centre line.
    void adjustLogoSize();
    // Snaps the strip one tile on from where it stands: the previous tile for a swipe to the right.
    void adjustScrollView(float dx);
    // Starts the game (or the letter) of the tile under the touch start.
    void gotogame();
    void enableTouch(float dt);

    int getLogoCount() const { return m_logoCount; }
    MainLogo* getLogo(int index) const;
    engine::ScrollView* getScrollView() const { return m_scrollView; }
    bool isTouchAllowed() const { return m_touchAllowed; }

private:
    engine::Vec2 m_touchStart;
    bool m_touchAllowed = false;
    int m_firstPage = 0;
    // Not owned: children of the strip's container.
    std::array<MainLogo*, kMaxTileCount> m_logos{};
    bool m_entered = false;
    // Not owned: a child of this layer.
    engine::ScrollView* m_scrollView = nullptr;
    int m_logoCount = 0;
};
