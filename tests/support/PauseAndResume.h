// Scene-flow steps for the tests of the games that no game type selects: the game opened through the scene
// flow's factory seam with its random draws scripted, and a pause as the pause button makes it, a few frames
// on the pause screen and the resume from that screen, which is then closed.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "engine/Random.h"
#include "scene/GameLayerBase.h"
#include "scene/PauseLayer.h"

namespace testkit {

// The scene flow builds GameLayer where it would build the layer of `layerType`, the draws scripted just
// before; the game is opened at `position` and is on stage after one frame.
template <class GameLayer>
void openThroughSeam(Stage& stage, int layerType, int position, const std::vector<long>& draws) {
    SceneManager::getInstance()->setGameLayer(layerType, [draws]() -> engine::Layer* {
        engine::random::script(draws);
        return GameLayer::create();
    });
    GlobalData::getInstance()->m_curPosition = position;
    SceneManager::getInstance()->gotoScene(SCENE_GAME, position);
    stage.step(1);
}

inline void pauseAndResume(Stage& stage, int pausedFrames = 3) {
    GameLayerBase::pauseGame();
    stage.step(pausedFrames);
    PauseLayer* pause = stage.find<PauseLayer>();
    ASSERT_NE(pause, nullptr);
    pause->resumeGame();
    pause->removeFromParent();
}

}  // namespace testkit
