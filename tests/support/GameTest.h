// What the game tests share beyond the stage: the pause and the resume as the pause screen makes them, and
// the effects played, by file name.
#pragma once

#include <string>

#include "Stage.h"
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

}  // namespace testkit
