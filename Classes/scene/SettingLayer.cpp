// The settings dialog.
#include "scene/SettingLayer.h"

#include "DeviceLanguage.h"
#include "MusicManager.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "helper/PlatformUtil.h"
#include "scene/GameFont.h"
#include "scene/RZScaleButton.h"

namespace {

// Builds the whole dialog in init: a title, then one menu at the window's centre that holds the
// close button, the three round buttons and the two switches. Positions of menu items are
// therefore offsets from the centre, while the title, a child of the dialog itself, is placed from
// the bottom left. Taps go straight to the PlatformUtil and MusicManager singletons, and the
// switches take their first state from MusicManager.
constexpr float kDesignHeight = 1920;
constexpr float kTitleFontSize = 100;
// Counted at the design height: in a window 960 high the title's centre lies 960 / 1920 * 556 =
// 278 below the top.
constexpr float kTitleBelowTop = 556;
// The close button's centre, in from the window's top right corner.
constexpr float kCloseInset = 100;
// The row of round buttons, relative to the window's centre.
constexpr float kRowY = -86;
constexpr float kRowSpacing = 300;
// The switches stand below the row, either side of the centre.
constexpr float kSwitchDrop = 280;
constexpr float kSwitchX = 140;
constexpr int kLeaderboard = 0;
constexpr const char* kSharePicture = "share_icon.png";

}  // namespace

bool SettingLayer::init() {
    if (!WQDialog::init()) return false;
    addBackground("pause_bg.png");

    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    engine::Label* title = engine::Label::createWithTTF(isChineseLanguage() ? "设置" : "SETTINGS", gameFontName(),
                                                        kTitleFontSize);
    title->setColor(engine::Color3B(255, 255, 255));
    title->setPosition(engine::Vec2(win.width / 2, win.height - win.height / kDesignHeight * kTitleBelowTop));
    addChild(title);

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(engine::Vec2(win.width / 2, win.height / 2));
    addChild(menu);

    RZScaleButton* close = RZScaleButton::create("close_btn.png", [this](engine::Ref*) { removeFromParent(); });
    // Half the window is the top right corner as seen from the menu: at 1080 by 1920 the button
    // stands at (440, 860).
    close->setPosition(engine::Vec2(win.width / 2 - kCloseInset, win.height / 2 - kCloseInset));
    menu->addChild(close);

    // The row's offset scales with the window's height, the spacing between buttons does not: rowY
    // is -86 at 1920 high and -43 at 960.
    const float rowY = win.height / kDesignHeight * kRowY;
    RZScaleButton* leaderboard = RZScaleButton::create(
        "rank_btn.png", [](engine::Ref*) { PlatformUtil::getInstance()->showLeaderBoard(kLeaderboard); });
    leaderboard->setPosition(engine::Vec2(-kRowSpacing, rowY));
    menu->addChild(leaderboard);

    // Shares and rates without counting an attempt: only the hero dialog's do.
    RZScaleButton* share = RZScaleButton::create("share_btn.png", [](engine::Ref*) {
        PlatformUtil* platform = PlatformUtil::getInstance();
        platform->catchShareImageFromResource(platform->getAppShareText(), kSharePicture);
    });
    share->setPosition(engine::Vec2(0, rowY));
    menu->addChild(share);

    RZScaleButton* like =
        RZScaleButton::create("like_btn.png", [](engine::Ref*) { PlatformUtil::getInstance()->evaluate(false); });
    like->setPosition(engine::Vec2(kRowSpacing, rowY));
    menu->addChild(like);

    MusicManager* music = MusicManager::getInstance();
    // The first callback turns the music on, the second turns it off.
    m_musicSwitch = CheckBox::create(
        "musicon_btn.png", "musicoff_btn.png", "musicoff_btn.png",
        [](engine::Ref*) { MusicManager::getInstance()->changeMusicState(true); },
        [](engine::Ref*) { MusicManager::getInstance()->changeMusicState(false); });
    m_soundSwitch = CheckBox::create(
        "soundon_btn.png", "soundoff_btn.png", "soundoff_btn.png",
        [](engine::Ref*) { MusicManager::getInstance()->changeEffectState(true); },
        [](engine::Ref*) { MusicManager::getInstance()->changeEffectState(false); });
    // Both switches are tested before either is used, since the calls below would go through a
    // null pointer.
    if (!m_musicSwitch || !m_soundSwitch) return false;
    m_musicSwitch->setPosition(engine::Vec2(kSwitchX, rowY - kSwitchDrop));
    menu->addChild(m_musicSwitch);
    m_musicSwitch->setStatus(music->getMusicStatus());
    m_soundSwitch->setPosition(engine::Vec2(-kSwitchX, rowY - kSwitchDrop));
    menu->addChild(m_soundSwitch);
    m_soundSwitch->setStatus(music->getEffectStatus());
    return true;
}
