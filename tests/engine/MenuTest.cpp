// Menus and menu items: hit tests in the item's space, selection while dragging, swallowing, the disabled
// look, callbacks that remove the menu or replace the scene, opacity cascading to the images.
#include "MediaFixture.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/MenuItemLabel.h"
#include "engine/MenuItemToggle.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

// Sets up a menu with one picture item on top of a layer that would take any touch itself. The
// item's callback records its sender in m_senders, and the layer's listener counts in
// m_layerTouches, so after a tap the two show who received it. Tests drive touches through
// m_stage, then read these records or the item's state. SetUp steps one frame so that the scene is
// running before the first touch.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->runWithScene(m_scene.get());
        m_layer = Layer::create();
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](Touch*, Event*) {
            // Returning true claims the touch, and with swallowing on, the count rises only for
            // touches the menu above did not keep.
            ++m_layerTouches;
            return true;
        };
        // Scene-graph priority asks nodes in front first, so the menu, a child of this layer, is
        // offered a touch before the layer is.
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, m_layer);
        m_scene->addChild(m_layer);
        // A 64 x 64 placeholder picture at scale 2: the item covers 436..564 by 436..564.
        m_item = MenuItemImage::create("pause_btn.png", "pause_btn.png", "pause_off.png", [this](Ref* sender) {
            m_senders.push_back(sender);
        });
        m_item->setPosition(500, 500);
        m_item->setScale(2);
        m_menu = Menu::create(m_item);
        m_layer->addChild(m_menu, 2);
        m_stage.step(1);
    }

    // Members are built in this order and destroyed in reverse, so the stage exists before
    // Scene::create runs and outlives the scene.
    testkit::Stage m_stage;
    RefPtr<Scene> m_scene = Scene::create();
    // Plain pointers: the layer, menu and item are held by the tree under m_scene, so they must
    // not be used once they have left it.
    Layer* m_layer = nullptr;
    Menu* m_menu = nullptr;
    MenuItemImage* m_item = nullptr;
    int m_layerTouches = 0;
    std::vector<Ref*> m_senders;
};

}  // namespace

TEST_F(MenuTest, HitsInTheItemsScaledSpaceAndSwallowsBeforeTheParentLayer) {
    EXPECT_EQ(m_menu->getPosition(), Vec2::ZERO);
    EXPECT_EQ(m_menu->getContentSize(), Director::getInstance()->getWinSize());
    // The item, scaled 2, reaches a whole picture width from its centre at (500, 500) each way.
    const float reach = m_item->getContentSize().width;
    // With a 64-unit picture this is (562, 438), two units inside a corner of the scaled item.
    m_stage.tap(500 + reach - 2, 500 - reach + 2);
    ASSERT_EQ(m_senders.size(), 1u);
    EXPECT_EQ(m_senders[0], m_item);
    EXPECT_EQ(m_layerTouches, 0);
    m_stage.tap(500 + reach + 3, 500);  // outside the scaled item: the layer gets it
    EXPECT_EQ(m_senders.size(), 1u);
    EXPECT_EQ(m_layerTouches, 1);
    // A hidden item takes no hit, so the menu does not claim the touch and the layer counts it.
    m_item->setVisible(false);
    m_stage.tap(500, 500);
    EXPECT_EQ(m_senders.size(), 1u);
    EXPECT_EQ(m_layerTouches, 2);
}

TEST_F(MenuTest, DraggingOffUnselectsAndReleasingOffActivatesNothing) {
    m_stage.touchDown(0, 500, 500);
    EXPECT_TRUE(m_item->isSelected());
    EXPECT_TRUE(m_item->getSelectedImage()->isVisible());
    EXPECT_FALSE(m_item->getNormalImage()->isVisible());
    m_stage.touchMove(0, 700, 700);
    EXPECT_FALSE(m_item->isSelected());
    EXPECT_TRUE(m_item->getNormalImage()->isVisible());
    // The touch is still the menu's after leaving the item, so sliding back on selects it again.
    m_stage.touchMove(0, 510, 510);
    EXPECT_TRUE(m_item->isSelected());
    m_stage.touchMove(0, 900, 900);
    m_stage.touchUp(0, 900, 900);
    EXPECT_TRUE(m_senders.empty());
    EXPECT_EQ(m_layerTouches, 0);  // the menu kept the touch it claimed
    EXPECT_EQ(m_menu->getState(), Menu::State::WAITING);
}

TEST_F(MenuTest, DisabledItemsShowTheirDisabledImageAndLetTheTouchThrough) {
    m_item->setEnabled(false);
    EXPECT_TRUE(m_item->getDisabledImage()->isVisible());
    EXPECT_FALSE(m_item->getNormalImage()->isVisible());
    m_stage.tap(500, 500);
    EXPECT_TRUE(m_senders.empty());
    EXPECT_EQ(m_layerTouches, 1);
    // The item is switched back on first, so that the second tap is stopped by the menu's own
    // switch alone.
    m_item->setEnabled(true);
    m_menu->setEnabled(false);
    m_stage.tap(500, 500);
    EXPECT_TRUE(m_senders.empty());
}

TEST_F(MenuTest, CallbackMayRemoveTheMenuAndReplaceTheScene) {
    // This replaces the callback from SetUp. It takes the menu out of the tree while the menu is
    // still handling the touch, so the menu and item must survive until the call returns; the null
    // pushed last shows that the callback ran to its end.
    m_item->setCallback([this](Ref*) {
        m_layer->removeFromParent();
        Director::getInstance()->replaceScene(Scene::create());
        m_senders.push_back(nullptr);
    });
    m_stage.tap(500, 500);
    // Gives the director frames in which to change scenes before the running scene is read.
    m_stage.step(2);
    EXPECT_EQ(m_senders.size(), 1u);
    EXPECT_NE(Director::getInstance()->getRunningScene(), m_scene.get());
}

TEST_F(MenuTest, OpacityCascadesToTheItemImagesAndImagesCanBeReplaced) {
    m_menu->setOpacity(0);
    EXPECT_EQ(m_item->getNormalImage()->getDisplayedOpacity(), 0);
    m_menu->setOpacity(200);
    m_item->setOpacity(128);
    // The two opacities multiply: 200 * 128 / 255 is 100 in integer arithmetic.
    EXPECT_EQ(m_item->getNormalImage()->getDisplayedOpacity(), 200 * 128 / 255);
    // Holds the old image so that its parent can still be read after it has been replaced.
    RefPtr<Node> old = m_item->getNormalImage();
    // Setting the image the item already has must not detach it.
    m_item->setNormalImage(old.get());
    EXPECT_EQ(old->getParent(), m_item);
    Sprite* replacement = Sprite::create("play_btn.png");
    m_item->setNormalImage(replacement);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(replacement->getTag(), Node::INVALID_TAG);
    EXPECT_EQ(m_item->getContentSize(), replacement->getContentSize());
}

TEST_F(MenuTest, LabelAndToggleItems) {
    // No index is -1, so a callback that never ran would show.
    int toggled = -1;
    auto* toggle = MenuItemToggle::createWithCallback(
        [&](Ref* sender) { toggled = static_cast<int>(static_cast<MenuItemToggle*>(sender)->getSelectedIndex()); },
        {MenuItemImage::create("musicon_btn.png", ""), MenuItemImage::create("musicoff_btn.png", "")});
    // Both new items sit well away from the first one at 436..564, so their taps cannot land on
    // it.
    toggle->setPosition(200, 200);
    auto* label = MenuItemLabel::create(Label::createWithTTF("Play", "eurostileRegular.ttf", 40));
    bool played = false;
    label->setCallback([&](Ref*) { played = true; });
    label->setPosition(800, 200);
    m_menu->addChild(toggle);
    m_menu->addChild(label);
    m_stage.tap(200, 200);
    // The index has already moved on when the callback runs: the first tap gives 1, the second
    // wraps round to 0.
    EXPECT_EQ(toggled, 1);
    m_stage.tap(200, 200);
    EXPECT_EQ(toggled, 0);
    // Press and release are sent apart so that the enlarged scale can be read while the label is
    // held.
    m_stage.touchDown(0, 800, 200);
    EXPECT_FLOAT_EQ(label->getScale(), 1.2f);
    m_stage.touchUp(0, 800, 200);
    EXPECT_FLOAT_EQ(label->getScale(), 1.0f);
    EXPECT_TRUE(played);
}
