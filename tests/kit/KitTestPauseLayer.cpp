// The stand-in pause screen.
#include "KitTestPauseLayer.h"

#include <vector>

#include "Notifications.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "scene/RZScaleButton.h"

bool KitTestPauseLayer::init() {
    WQDialog::init();
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    engine::Menu* menu = engine::Menu::create();
    addChild(menu);
    m_resume = RZScaleButton::create("play_btn.png", [this](engine::Ref*) {
        resumeGame();
        removeFromParent();
    });
    m_resume->setPosition(engine::Vec2(win.width / 2, win.height / 2));
    menu->addChild(m_resume);
    return true;
}

void KitTestPauseLayer::resumeGame() {
    engine::NotificationCenter::getInstance()->postNotification(kEventResume);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    const std::vector<engine::RefPtr<engine::Node>> children(scene->getChildren().begin(), scene->getChildren().end());
    for (const auto& child : children) child->onEnter();
}
