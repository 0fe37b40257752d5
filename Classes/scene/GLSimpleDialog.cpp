// The message dialog.
#include "scene/GLSimpleDialog.h"

#include "SceneManager.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "scene/GameFont.h"
#include "scene/RZScaleButton.h"

namespace {

// Builds a message with one or two buttons on the inherited panel and puts it over the current
// screen. The callbacks are kept in the dialog, and a press looks up its own, runs it and then
// removes the dialog. The inherited corner button removes the dialog without running either
// callback.
constexpr float kFontSize = 65;
constexpr float kTextMargin = 50;
constexpr engine::Color3B kTextColour{65, 59, 71};
constexpr float kButtonY = 200;
constexpr float kButtonOffset = 200;
constexpr float kPairScale = 0.75f;
// The screen's layer joins the scene being built after this dialog; the dialog still goes above it.
constexpr int kAboveScreenZOrder = 1;

}  // namespace

// The dialog is autoreleased, so it has to join a tree or be retained soon after; show adds it to
// a scene.
GLSimpleDialog* GLSimpleDialog::create(const std::string& text, const std::function<void()>& first,
                                       const std::function<void()>& second, const std::string& firstImage,
                                       const std::string& secondImage) {
    auto* dialog = new GLSimpleDialog();
    dialog->autorelease();
    dialog->init(text, first, second, firstImage, secondImage);
    return dialog;
}

GLSimpleDialog* GLSimpleDialog::show(const std::string& text, const std::function<void()>& first,
                                     const std::function<void()>& second, const std::string& firstImage,
                                     const std::string& secondImage) {
    GLSimpleDialog* dialog = create(text, first, second, firstImage, secondImage);
    // A scene under construction is preferred, because the running one is about to be replaced and
    // would take the dialog away with it.
    if (engine::Scene* building = SceneManager::getInstance()->getBuildingScene()) {
        building->addChild(dialog, kAboveScreenZOrder);
    } else if (engine::Scene* running = engine::Director::getInstance()->getRunningScene()) {
        running->addChild(dialog);
    } else {
        engine::log("GLSimpleDialog::show: no scene to show the dialog on");
    }
    return dialog;
}

bool GLSimpleDialog::init(const std::string& text, const std::function<void()>& first,
                          const std::function<void()>& second, const std::string& firstImage,
                          const std::string& secondImage) {
    if (!GLStoreDialog::init()) return true;
    m_first = first;
    m_second = second;

    // The wrap width is 745 - 50 = 695, which leaves 25 free on either side of the centred text.
    engine::Label* message = engine::Label::createWithTTF(
        text, gameFontName(), kFontSize, engine::Size(kPanelWidth - kTextMargin, 0), engine::TextHAlignment::CENTER,
        engine::TextVAlignment::CENTER);
    if (message) {
        message->setPosition(engine::Vec2(kPanelWidth / 2, kPanelHeight / 2));
        m_panel->addChild(message);
        message->setColor(kTextColour);
    }

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(engine::Vec2::ZERO);
    m_panel->addChild(menu);

    // The button's own callback runs first, then the dialog leaves; the button sound follows both.
    auto closingWith = [this](std::function<void()> GLSimpleDialog::*callback) {
        return [this, callback](engine::Ref*) {
            // An empty callback is skipped, so passing none gives a button that just closes the
            // dialog.
            if (auto run = this->*callback) run();
            removeFromParent();
        };
    };
    RZScaleButton* firstButton = RZScaleButton::create(firstImage, closingWith(&GLSimpleDialog::m_first));
    menu->addChild(firstButton);
    // A single button keeps its full size at x 372.5. A pair is shrunk to three quarters and set
    // 200 to each side, at 172.5 and 572.5.
    if (secondImage.empty()) {
        firstButton->setPosition(engine::Vec2(kPanelWidth / 2, kButtonY));
        return true;
    }
    firstButton->initScale(kPairScale);
    firstButton->setPosition(engine::Vec2(kPanelWidth / 2 - kButtonOffset, kButtonY));
    RZScaleButton* secondButton = RZScaleButton::create(secondImage, closingWith(&GLSimpleDialog::m_second));
    secondButton->setPosition(engine::Vec2(kPanelWidth / 2 + kButtonOffset, kButtonY));
    menu->addChild(secondButton);
    secondButton->initScale(kPairScale);
    return true;
}
