// The pause screen.
#include "scene/PauseLayer.h"

#include <vector>

#include "DeviceLanguage.h"
#include "GameInfoManager.h"
#include "MusicManager.h"
#include "Notifications.h"
#include "SceneManager.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "scene/CheckBox.h"
#include "scene/GameLayerBase.h"
#include "scene/GameFont.h"
#include "scene/RZScaleButton.h"

namespace {

constexpr float kDesignHeight = 1920.0f;
constexpr float kTitleBelowTop = 556.0f;
constexpr float kTitleFontSize = 100.0f;
constexpr float kNameBelowTop = 672.0f;
constexpr float kNameFontSize = 50.0f;
const engine::Color3B kNameColour(218, 218, 218);
constexpr float kButtonX = 140.0f;
constexpr float kButtonsBelowMiddle = 86.0f;
// Not scaled by the window height.
constexpr float kSwitchesBelowButtons = 280.0f;

}  // namespace

bool PauseLayer::init() {
    WQDialog::init();
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    // Most vertical offsets follow the window: at a height of 1280 the title sits 556 * 2/3, about
    // 371 units, below the top. Font sizes and X offsets stay fixed.
    const float heightScale = win.height / kDesignHeight;
    addBackground("pause_bg.png");

    if (engine::Label* title =
            engine::Label::createWithTTF(isChineseLanguage() ? "暂停" : "PAUSE", gameFontName(), kTitleFontSize)) {
        title->setPosition(win.width / 2, win.height - kTitleBelowTop * heightScale);
        title->setColor(engine::Color3B::WHITE);
        addChild(title);
    }
    const std::string& name = GameInfoManager::getInstance()->getCurGameInfo().m_name;
    if (engine::Label* label = engine::Label::createWithTTF(name, gameFontName(), kNameFontSize)) {
        label->setPosition(win.width / 2, win.height - kNameBelowTop * heightScale);
        label->setColor(kNameColour);
        addChild(label);
    }

    engine::Menu* menu = engine::Menu::create();
    // With the menu's origin in the middle of the window, the button and switch positions below
    // are offsets from there, negative Y being downwards.
    menu->setPosition(win.width / 2, win.height / 2);
    addChild(menu);
    const float buttonsY = -kButtonsBelowMiddle * heightScale;
    RZScaleButton* home = RZScaleButton::create("home2_btn.png", [](engine::Ref*) {
        SceneManager::getInstance()->gotoScene(SCENE_MAIN, 0);
    });
    home->setPosition(-kButtonX, buttonsY);
    menu->addChild(home);
    RZScaleButton* resume = RZScaleButton::create("play_btn.png", [this](engine::Ref*) {
        // removeFromParent may release the last reference the tree holds; this one keeps the
        // dialog alive until the callback is done.
        const engine::RefPtr<PauseLayer> alive(this);
        resumeGame();
        removeFromParent();
    });
    resume->setPosition(kButtonX, buttonsY);
    menu->addChild(resume);

    MusicManager* music = MusicManager::getInstance();
    // At a window height of 1920 the buttons are at -86 and the switches at -366; at 960 they are
    // at -43 and -323.
    const float switchesY = buttonsY - kSwitchesBelowButtons;
    CheckBox* musicSwitch = CheckBox::create(
        "musicon_btn.png", "musicoff_btn.png", "musicoff_btn.png",
        [](engine::Ref*) { MusicManager::getInstance()->changeMusicState(true); },
        [](engine::Ref*) { MusicManager::getInstance()->changeMusicState(false); });
    if (musicSwitch) {
        musicSwitch->setPosition(kButtonX, switchesY);
        menu->addChild(musicSwitch);
    }
    CheckBox* soundSwitch = CheckBox::create(
        "soundon_btn.png", "soundoff_btn.png", "soundoff_btn.png",
        [](engine::Ref*) { MusicManager::getInstance()->changeEffectState(true); },
        [](engine::Ref*) { MusicManager::getInstance()->changeEffectState(false); });
    if (soundSwitch) {
        soundSwitch->setPosition(-kButtonX, switchesY);
        menu->addChild(soundSwitch);
    }
    // Both switches start from the state the music manager holds now, so a newly built dialog
    // shows the choice made earlier.
    if (musicSwitch) musicSwitch->setStatus(music->getMusicStatus());
    if (soundSwitch) soundSwitch->setStatus(music->getEffectStatus());
    return true;
}

// The event goes out first, so its observers are told before any layer is entered. Static, and it
// leaves the dialog in place: the resume button removes it afterwards.
void PauseLayer::resumeGame() {
    engine::NotificationCenter::getInstance()->postNotification(kEventResume);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // With no running scene the event has still been posted, but nothing is entered and the
    // settling step is skipped.
    if (!scene) return;
    // A copy, because an enter hook may add or remove children of the scene; the references also
    // keep each node alive until its turn.
    const std::vector<engine::RefPtr<engine::Node>> children(scene->getChildren().begin(), scene->getChildren().end());
    for (const auto& child : children) child->onEnter();
    // Comes last, when every copied child has been entered and has had the chance to register its
    // listeners again, as OrbitHeroGameLayer::onEnter does.
    GameLayerBase::settleAfterResume();
}
