// The panel dialog base.
#include "scene/GLStoreDialog.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "scene/DialogShade.h"
#include "scene/RZScaleButton.h"

// Lays a shade and a scaled panel over the window and blocks touches to what lies beneath. Init
// fails without the panel picture, so derived dialogs have to check it before using the panel. The
// touch listener lives from enter to exit, and the close button simply removes the dialog, telling
// no one.
bool GLStoreDialog::init() {
    if (engine::LayerColor* shade = createDialogShade()) addChild(shade);
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();

    m_panel = engine::Sprite::create("store_bg.png");
    if (!m_panel) {
        engine::log("GLStoreDialog: no picture store_bg.png");
        return false;
    }
    m_panel->setPosition(engine::Vec2(win.width / 2, win.height / 2));
    const engine::Size picture = m_panel->getContentSize();
    // Guards the division below against a picture with no size.
    if (picture.width > 0 && picture.height > 0) {
        m_panel->setScale(kPanelWidth / picture.width, kPanelHeight / picture.height);
    }
    addChild(m_panel);

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(engine::Vec2::ZERO);
    m_panel->addChild(menu);
    RZScaleButton* close = RZScaleButton::create("close2_btn.png", [this](engine::Ref*) { removeFromParent(); });
    close->setPosition(engine::Vec2(kPanelWidth, kPanelHeight));
    menu->addChild(close);
    return true;
}

// The listener is added here and not in init, because onExit removes it; a dialog that enters
// again gets a fresh one and never two.
void GLStoreDialog::onEnter() {
    engine::Layer::onEnter();
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    m_eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
}

void GLStoreDialog::onExit() {
    engine::Layer::onExit();
    m_eventDispatcher->removeEventListenersForTarget(this);
}

// Claiming the touch is what makes swallowing work: a listener that returns false here lets the
// touch travel on to the nodes below.
bool GLStoreDialog::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void GLStoreDialog::onTouchMoved(engine::Touch*, engine::Event*) {}

void GLStoreDialog::onTouchEnded(engine::Touch*, engine::Event*) {}
