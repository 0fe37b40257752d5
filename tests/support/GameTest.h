// What the game tests share beyond the stage: a game opened at its menu position with its draws scripted,
// stepping until something holds, the effects played, the pause and the resume as the pause screen makes
// them, and the rule that a game whose end has begun stays stopped.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "scene/GameLayerBase.h"
#include "GameInfoManager.h"
#include "UserData.h"
#include "scene/GLSimpleDialog.h"
#include "scene/GameOverLayer.h"
#include "scene/PauseLayer.h"
#include "scene/ReadyGameLayer.h"

// Not in the stage's namespace: a game's own helpers of the same names stay found without ambiguity.
namespace gametest {

using testkit::Stage;

// The game at a menu position, on stage after one frame. The scene flow draws for itself first (its tune,
// a banner once a run), so the game's own draws are scripted as its layer is built, after `prepare` (what
// else the game's start needs, such as a seed).
template <class GameLayer>
void openGame(Stage& stage, int position, int gameType, const std::vector<long>& draws,
              const std::function<void()>& prepare = {}) {
    SceneManager::getInstance()->setGameLayer(gameType, [draws, prepare]() -> engine::Layer* {
        if (prepare) prepare();
        engine::random::script(draws);
        return GameLayer::create();
    });
    GlobalData::getInstance()->m_curPosition = position;
    SceneManager::getInstance()->gotoScene(SCENE_GAME, position);
    stage.step(1);
}

// The level chain's way into the game at `next`: a result at the frontier position `previous` that brings
// its second star (`bestBefore` gave one, `result` gives two) shows the offer; the offer's one button leads
// to the ready screen, whose play button opens the game once the rule is typed and the buttons are in.
inline void playOnThroughTheChain(Stage& stage, int previous, int bestBefore, int result, int next) {
    UserData* records = UserData::getInstance();
    records->setValue(USERDATA_LEVEL_FRONTIER, previous);
    records->setMaxScore(previous, bestBefore);
    GlobalData::getInstance()->m_curPosition = previous;
    GlobalData::getInstance()->m_lastScore = result;
    SceneManager::getInstance()->gotoScene(SCENE_GAME_OVER, 0);
    stage.step(1);
    ASSERT_NE(stage.find<GLSimpleDialog>(), nullptr);
    EXPECT_EQ(records->getValue(USERDATA_LEVEL_FRONTIER), previous + 1);

    // The offer's one button, 200 above the bottom of the centred 745 x 1141 panel.
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    stage.tap(win.width / 2, win.height / 2 - 1141.0f / 2 + 200);
    stage.step(1);
    ASSERT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_READY);
    ReadyGameLayer* ready = stage.find<ReadyGameLayer>();
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(GlobalData::getInstance()->m_curPosition, next);
    EXPECT_NE(ready->getFullText().find(GameInfoManager::getInstance()->getGameInfo(next).m_rule),
              std::string::npos);

    // Typing at 0.1 s a character, then the buttons fade in over a second; play sits 200 right of the centre.
    while (ready->getTypedCount() < static_cast<int>(ready->getFullText().size())) stage.step(6);
    stage.runFor(1.2f);
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    stage.tap(screen.width / 2 + 200, 500);
    stage.step(1);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME);
}

// Frames until `done` holds, at most `limit`; the frames stepped.
template <class Predicate>
int stepUntil(Stage& stage, Predicate done, int limit) {
    int frames = 0;
    while (!done() && frames < limit) {
        stage.step();
        ++frames;
    }
    return frames;
}

inline bool onGameOverScreen(const Stage& stage) { return stage.find<GameOverLayer>() != nullptr; }

// The effect files played since the audio call `from` (0: since the stage was built), in order.
inline std::vector<std::string> effectsSince(const Stage& stage, std::size_t from) {
    std::vector<std::string> files;
    const auto& calls = stage.audio();
    for (std::size_t i = from; i < calls.size(); ++i) {
        if (calls[i].op == "playEffect") files.push_back(calls[i].file);
    }
    return files;
}

inline std::vector<std::string> effects(const Stage& stage) { return effectsSince(stage, 0); }

// How often the effect file was played.
inline int countEffects(const Stage& stage, const std::string& file) {
    int n = 0;
    for (const auto& call : stage.audio()) n += call.op == "playEffect" && call.file == file;
    return n;
}

// The pause button's pause of the running game.
inline void pauseGame() { GameLayerBase::pauseGame(); }

// What the pause screen's resume button does: the resume, then the screen goes.
inline void resumeGame(Stage& stage) {
    PauseLayer* screen = stage.find<PauseLayer>();
    const engine::RefPtr<PauseLayer> alive(screen);
    PauseLayer::resumeGame();
    if (screen) screen->removeFromParent();
}

// A pause as the pause button makes it, `pausedFrames` frames on the pause screen, and the resume from it.
inline void pauseAndResume(Stage& stage, int pausedFrames = 3) {
    pauseGame();
    stage.step(pausedFrames);
    resumeGame(stage);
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

// A game whose end has begun stays stopped: through `pauses` pauses and resumes and a tap in the middle of
// the window its score (read by `score`) does not change, the parts its end halted neither run nor move,
// and one game-over screen comes, within `frames` frames.
inline void expectEndStaysStopped(Stage& stage, const std::function<int()>& score, int pauses = 3,
                                  int frames = 900) {
    GameLayerBase* layer = stage.find<GameLayerBase>();
    ASSERT_NE(layer, nullptr);
    const int atEnd = score();
    std::vector<std::pair<engine::RefPtr<engine::Node>, engine::Vec2>> halted;
    std::function<void(engine::Node*)> collect = [&](engine::Node* node) {
        if (!node->isRunning()) halted.emplace_back(node, node->getPosition());
        for (engine::Node* child : node->getChildren()) collect(child);
    };
    collect(layer);
    for (int pause = 0; pause < pauses; ++pause) {
        pauseAndResume(stage, 5);
        stage.step(1);
    }
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    stage.tap(win.width / 2, win.height / 2);
    stage.step(5);
    if (stage.find<GameOverLayer>() == nullptr) {
        EXPECT_EQ(score(), atEnd);
    }
    for (const auto& [node, position] : halted) {
        EXPECT_FALSE(node->isRunning());
        EXPECT_EQ(node->getPosition(), position);
    }
    int frame = 0;
    while (stage.find<GameOverLayer>() == nullptr && frame < frames) {
        stage.step(1);
        ++frame;
    }
    ASSERT_NE(stage.find<GameOverLayer>(), nullptr);
    const engine::Scene* over = stage.scene();
    stage.step(120);
    EXPECT_EQ(stage.scene(), over);
}

}  // namespace gametest
