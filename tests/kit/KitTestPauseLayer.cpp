// The stand-in pause screen.
#include "KitTestPauseLayer.h"

#include "engine/Director.h"
#include "engine/Menu.h"
#include "scene/PauseLayer.h"
#include "scene/RZScaleButton.h"

// Builds a dialog with one centred button that resumes the game through PauseLayer and then closes
// the dialog.
bool KitTestPauseLayer::init() {
    WQDialog::init();
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    engine::Menu* menu = engine::Menu::create();
    addChild(menu);
    m_resume = RZScaleButton::create("play_btn.png", [this](engine::Ref*) {
        resumeGame();
        // Removal comes last because it can release the dialog, and with it the button holding
        // this callback.
        removeFromParent();
    });
    m_resume->setPosition(engine::Vec2(win.width / 2, win.height / 2));
    menu->addChild(m_resume);
    return true;
}

// Resumes the way the pause screen does.
void KitTestPauseLayer::resumeGame() { PauseLayer::resumeGame(); }
