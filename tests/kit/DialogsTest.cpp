// The modal dialogs: touches stop at them, their buttons close them after their own callbacks, and the
// message dialog opens over the screen being shown, also while the scene flow is building it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitTestSupport.h"
#include "SceneManager.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "scene/BaseLayer.h"
#include "scene/GLSimpleDialog.h"
#include "scene/RZScaleButton.h"
#include "scene/WQDialog.h"

using kittest::effectPlays;
using kittest::showOnStage;

namespace {

// A screen below the dialogs that counts the touches reaching it.
class TouchedLayer : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(TouchedLayer)
    void onEnter() override {
        // The base class has to enter first, as the override adds to its work and does not replace
        // it.
        engine::Layer::onEnter();
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touches;
            return true;
        };
        // With scene graph priority, nodes drawn on top hear a touch first. This layer therefore
        // counts only what nothing above it has swallowed.
        m_eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    }
    int touches = 0;
};

// The buttons of a message dialog, in menu order.
std::vector<RZScaleButton*> dialogButtons(GLSimpleDialog* dialog) {
    // The order of this list is what the tests index by: 0 is the close button, 1 the first button
    // and 2 the second, if there is one. Menu items of other types are left out.
    std::vector<RZScaleButton*> buttons;
    for (engine::Node* child : dialog->getPanel()->getChildren()) {
        auto* menu = dynamic_cast<engine::Menu*>(child);
        if (!menu) continue;
        for (engine::Node* item : menu->getChildren()) {
            if (auto* button = dynamic_cast<RZScaleButton*>(item)) buttons.push_back(button);
        }
    }
    return buttons;
}

class Dialogs : public ::testing::Test {
protected:
    testkit::Stage stage;
    std::vector<std::string> calls;
    // Each entry holds the name and the number of button sounds played up to that moment. "second
    // 0" thus proves that the callback ran before the sound, which a plain list of names could not
    // show.
    std::function<void()> record(std::string name) {
        return [this, name] { calls.push_back(name + " " + std::to_string(effectPlays(stage, "button.mp3"))); };
    }
};

}  // namespace

TEST_F(Dialogs, ModalDialogsSwallowEveryTouchButLetTheirOwnMenusFirst) {
    TouchedLayer* below = TouchedLayer::create();
    WQDialog* dialog = WQDialog::create();
    int taps = 0;
    RZScaleButton* button = RZScaleButton::create("play_btn.png", [&](engine::Ref*) { ++taps; });
    button->setPosition(engine::Vec2(540, 960));
    dialog->addChild(engine::Menu::create(button));
    showOnStage(stage, {below, dialog});
    EXPECT_EQ(dialog->getContentSize(), engine::Size::ZERO);  // its init builds nothing

    // The first tap misses the button and the second hits it. The layer below must get neither,
    // while the button inside the dialog must still get its own.
    stage.tap(100, 100);
    stage.tap(540, 960);
    EXPECT_EQ(below->touches, 0);
    EXPECT_EQ(taps, 1);

    // No back key on a dialog; its exit drops its listener.
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    EXPECT_TRUE(dispatcher->listenersInOrder("__keyboard").empty());
    dialog->removeFromParent();
    // The same tap that was swallowed before now gets through, so the dialog's listener went away
    // with it.
    stage.tap(100, 100);
    EXPECT_EQ(below->touches, 1);
}

TEST_F(Dialogs, GrayLayerCoversTheWindow) {
    WQDialog* dialog = WQDialog::create();
    dialog->addGrayLayer();
    auto* shade = dynamic_cast<engine::LayerColor*>(dialog->getChildren().front());
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->getContentSize(), engine::Size(1080, 1920));
    EXPECT_EQ(shade->getColor(), engine::Color3B::BLACK);
    EXPECT_EQ(shade->getOpacity(), 200);
}

TEST_F(Dialogs, MessageDialogWithOneOrTwoButtons) {
    GLSimpleDialog* one = GLSimpleDialog::create("Next level?", record("first"), record("second"), "gl_sure.png", "");
    ASSERT_NE(one->getPanel(), nullptr);
    EXPECT_EQ(one->getPanel()->getPosition(), engine::Vec2(540, 960));
    const engine::Size picture = one->getPanel()->getContentSize();
    // The panel is fitted to 745 by 1141 on each axis by itself, whatever the size of its picture.
    EXPECT_FLOAT_EQ(picture.width * one->getPanel()->getScaleX(), 745);
    EXPECT_FLOAT_EQ(picture.height * one->getPanel()->getScaleY(), 1141);
    std::vector<RZScaleButton*> buttons = dialogButtons(one);
    ASSERT_EQ(buttons.size(), 2u);  // the close button and the first
    EXPECT_EQ(buttons[0]->getPosition(), engine::Vec2(745, 1141));
    // A single button stands at half the panel's width, 745 / 2 = 372.5, and keeps its full size.
    EXPECT_EQ(buttons[1]->getPosition(), engine::Vec2(372.5f, 200));
    EXPECT_FLOAT_EQ(buttons[1]->getScale(), 1);

    GLSimpleDialog* two =
        GLSimpleDialog::create(std::string(120, 'x'), record("first"), record("second"), "gl_sure.png", "gl_no.png");
    buttons = dialogButtons(two);
    ASSERT_EQ(buttons.size(), 3u);
    // Two buttons stand 200 to either side of the middle, 372.5 - 200 and 372.5 + 200, and are
    // reduced to 0.75.
    EXPECT_EQ(buttons[1]->getPosition(), engine::Vec2(172.5f, 200));
    EXPECT_EQ(buttons[2]->getPosition(), engine::Vec2(572.5f, 200));
    EXPECT_FLOAT_EQ(buttons[1]->getScale(), 0.75f);
    EXPECT_FLOAT_EQ(buttons[2]->getInitScale(), 0.75f);

    engine::Label* message = nullptr;
    for (engine::Node* child : two->getPanel()->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) message = label;
    }
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getPosition(), engine::Vec2(372.5f, 570.5f));
    EXPECT_FLOAT_EQ(message->getTTFFontSize(), 65);
    // 745 - 50 = 695 leaves 25 units free on each side. A height above 2 * 65 shows that the text
    // took more than two lines instead of running out of the panel.
    EXPECT_FLOAT_EQ(message->getDimensions().width, 695);
    EXPECT_LE(message->getContentSize().width, 695);
    EXPECT_GT(message->getContentSize().height, 65 * 2);
    EXPECT_EQ(message->getColor(), engine::Color3B(65, 59, 71));
}

TEST_F(Dialogs, ButtonsCloseTheDialogAfterTheirCallbackAndBeforeTheSound) {
    TouchedLayer* below = TouchedLayer::create();
    showOnStage(stage, {below});
    GLSimpleDialog* dialog =
        GLSimpleDialog::show("Next level?", record("first"), record("second"), "gl_sure.png", "gl_no.png");
    EXPECT_EQ(dialog->getParent(), stage.scene());
    EXPECT_EQ(stage.scene()->getChildren().back(), dialog);
    stage.step(1);

    // The shade outside the panel: nothing happens.
    stage.tap(20, 20);
    // The panel covers x 167.5 to 912.5 and y 389.5 to 1530.5, so (20, 20) lies outside it. Such a
    // tap is swallowed, and it does not close the dialog.
    EXPECT_EQ(below->touches, 0);
    EXPECT_NE(stage.find<GLSimpleDialog>(), nullptr);

    RZScaleButton* second = dialogButtons(dialog)[2];
    // The button's position is relative to its menu, while taps are given in window coordinates.
    // It is worked out before the tap, because the dialog is gone afterwards and its pointers must
    // not be used.
    const engine::Vec2 at = second->getParent()->convertToWorldSpace(second->getPosition());
    stage.tap(at.x, at.y);
    EXPECT_EQ(calls, std::vector<std::string>{"second 0"});
    EXPECT_EQ(effectPlays(stage, "button.mp3"), 1);
    EXPECT_EQ(stage.find<GLSimpleDialog>(), nullptr);
    stage.step(2);

    // The close button calls neither callback.
    dialog = GLSimpleDialog::show("Again?", record("first"), record("second"), "gl_sure.png", "");
    stage.step(1);
    RZScaleButton* close = dialogButtons(dialog)[0];
    const engine::Vec2 corner = close->getParent()->convertToWorldSpace(close->getPosition());
    stage.tap(corner.x, corner.y);
    EXPECT_EQ(stage.find<GLSimpleDialog>(), nullptr);
    // Still the one entry from the first dialog, although the sound has now played twice.
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(effectPlays(stage, "button.mp3"), 2);
    stage.step(2);
}

TEST_F(Dialogs, MessageDialogOpenedWhileAScreenIsBuiltShowsOverIt) {
    // The scene flow calls this function while the new scene is being put together, so the dialog
    // is asked for before the screen it belongs to has been added.
    SceneManager::getInstance()->setSceneLayer(SCENE_GAME_OVER, [this]() -> engine::Layer* {
        engine::RefPtr<BaseLayer> screen(engine::createRef<BaseLayer>());
        GLSimpleDialog::show("Next level?", record("first"), nullptr, "gl_sure.png", "");
        return screen.get();
    });
    SceneManager::getInstance()->gotoScene(SCENE_GAME_OVER, 0);
    stage.step(1);
    ASSERT_EQ(stage.scene()->getChildrenCount(), 2u);
    // The screen comes first and the dialog second, though they were attached in the opposite
    // order of need: the dialog must be drawn above the screen and get touches before it.
    EXPECT_NE(dynamic_cast<BaseLayer*>(stage.scene()->getChildren()[0]), nullptr);
    EXPECT_NE(dynamic_cast<GLSimpleDialog*>(stage.scene()->getChildren()[1]), nullptr);
    // Cleared once the scene is shown. If it stayed set, it would still name a scene as being
    // built after that work was done.
    EXPECT_EQ(SceneManager::getInstance()->getBuildingScene(), nullptr);

    // The panel's lower edge is at 960 - 570.5 = 389.5, and the button sits 200 above it, at
    // 589.5.
    stage.tap(540, 960 - 570.5f + 200);  // the first button, at the panel's bottom
    EXPECT_EQ(calls, std::vector<std::string>{"first 0"});
    EXPECT_EQ(stage.find<GLSimpleDialog>(), nullptr);
}
