// What the game tests share beyond the stage: the pause and the resume as the pause screen makes them, and
// the effects played, by file name.
#pragma once

#include <cstddef>
#include <string>

#include "Stage.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Ref.h"
#include "scene/GameLayerBase.h"
#include "scene/PauseLayer.h"

namespace testkit {

// The pause button's pause of the running game.
inline void pauseGame() { GameLayerBase::pauseGame(); }

// What the pause screen's resume button does: the resume, then the screen goes.
inline void resumeGame(Stage& stage) {
    PauseLayer* screen = stage.find<PauseLayer>();
    const engine::RefPtr<PauseLayer> alive(screen);
    PauseLayer::resumeGame();
    if (screen) screen->removeFromParent();
}

// How often an effect was played since the stage was built, by its file name with or without extension.
inline int effectCount(const Stage& stage, const std::string& name) {
    int n = 0;
    for (const auto& call : stage.audio()) {
        n += call.op == "playEffect" && (call.file == name || call.file.starts_with(name + "."));
    }
    return n;
}

// The touches that listeners of nodes under `root` hold: claimed by them and not lifted for them.
inline std::size_t heldTouches(const engine::Node* root) {
    std::size_t held = 0;
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (engine::EventListener* listener : dispatcher->listenersInOrder("__touch_one_by_one")) {
        for (const engine::Node* n = listener->getAssociatedNode(); n; n = n->getParent()) {
            if (n != root) continue;
            held += static_cast<engine::EventListenerTouchOneByOne*>(listener)->m_claimedTouches.size();
            break;
        }
    }
    return held;
}

}  // namespace testkit
