// The base of the screen layers.
#include "scene/BaseLayer.h"

#include "SceneManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "helper/PlatformUtil.h"
#include "scene/GameLayerBase.h"

// Gives a screen layer its backdrop and its back key. Either kind of background goes in at z order
// 0, so it should be added before the content that must draw over it, and a failed creation leaves
// the layer without one. The key listener lives from onEnter to onExit and forwards every release
// through the virtual onKeyReleased, which a subclass can replace. What the back key does depends
// on the scene type SceneManager reports: it quits from the main scene, pauses a game and returns
// to the main scene from elsewhere.
void BaseLayer::addBackground(const engine::Color4B& colour) {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    engine::LayerColor* background = engine::LayerColor::create(colour, win.width, win.height);
    if (!background) return;
    background->setPosition(engine::Vec2::ZERO);
    addChild(background, 0);
}

void BaseLayer::addBackground(const std::string& imageFile) {
    engine::Sprite* background = engine::Sprite::create(imageFile);
    if (!background) {
        engine::log("BaseLayer::addBackground: no picture %s", imageFile.c_str());
        return;
    }
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    background->setPosition(engine::Vec2(win.width / 2, win.height / 2));
    addChild(background, 0);
    const engine::Size size = background->getContentSize();
    // Each axis is treated alone: an 800 x 1000 picture in a 1000 x 900 window gets 1.25 across
    // and keeps 1 down. The size checks also keep a zero size out of the division.
    if (size.width > 0 && win.width > size.width) background->setScaleX(win.width / size.width);
    if (size.height > 0 && win.height > size.height) background->setScaleY(win.height / size.height);
}

void BaseLayer::addGameBackground() { addBackground("game_bg.png"); }

void BaseLayer::onEnter() {
    engine::Layer::onEnter();
    // A new listener is made on each entry, because onExit removes the previous one.
    engine::EventListenerKeyboard* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        onKeyReleased(code, event);
    };
    m_eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
}

void BaseLayer::onExit() {
    engine::Layer::onExit();
    m_eventDispatcher->removeEventListenersForTarget(this);
}

void BaseLayer::onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event*) {
    if (code != engine::EventKeyboard::KeyCode::KEY_BACK) return;
    engine::log("onKeyReleased");
    switch (SceneManager::getInstance()->getSceneType()) {
        case SCENE_MAIN: PlatformUtil::getInstance()->quitGame(); break;
        case SCENE_GAME: GameLayerBase::pauseGame(); break;
        default: SceneManager::getInstance()->gotoScene(SCENE_MAIN, 0); break;
    }
}
