// The modal dialog base.
#include "scene/WQDialog.h"

#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "scene/DialogShade.h"

void WQDialog::addGrayLayer() {
    if (engine::LayerColor* shade = createDialogShade()) addChild(shade);
}

void WQDialog::onEnter() {
    // The plain node's enter: a dialog has no back key of its own.
    engine::Node::onEnter();
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    m_eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
}

void WQDialog::onExit() { BaseLayer::onExit(); }

bool WQDialog::onTouchBegan(engine::Touch*, engine::Event*) { return true; }
