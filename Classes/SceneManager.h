// The scene flow: every screen change goes through gotoScene, which tells the platform, picks the design
// resolution, starts a game's tune and puts a new physics-enabled scene with the screen's layer on stage.
#pragma once

#include <functional>
#include <map>

#include "engine/Ref.h"

namespace engine {
class Layer;
class Scene;
}  // namespace engine

// The numbers are the interface; 3, 4 and 6 have no screen.
enum SceneType : int {
    SCENE_LOADING = 0,
    SCENE_MAIN = 1,
    SCENE_GAME = 2,
    SCENE_NONE_3 = 3,
    SCENE_NONE_4 = 4,
    SCENE_GAME_OVER = 5,
    SCENE_NONE_6 = 6,
    SCENE_TO_PLAYER = 7,
    SCENE_READY = 8,
};

enum DesignResolutionType : int {
    // Width 1080, the height follows the window.
    DESIGN_FIXED_WIDTH = 0,
    // Height 1920, the width follows the window.
    DESIGN_FIXED_HEIGHT = 1,
};

class SceneManager {
public:
    // Builds a screen's layer through its create(): an autoreleased layer, or null when it fails.
    using LayerFactory = std::function<engine::Layer*()>;

    static SceneManager* getInstance();
    virtual ~SceneManager() = default;

    virtual SceneType getSceneType() const { return m_sceneType; }
    virtual SceneType getPreSceneType() const { return m_preSceneType; }

    // `position` is a menu position and matters only for a game. A screen that has no layer (yet), or whose
    // layer fails to build, is logged and the current screen stays.
    void gotoScene(SceneType type, int position);
    // A new layer for the screen; null for the types without a screen.
    engine::Layer* getLayer(SceneType type, int position);
    // While gotoScene builds a screen's layer, the new scene that layer goes into; null otherwise.
    engine::Scene* getBuildingScene() const { return m_buildingScene.get(); }
    // `position` is not used.
    void changeDesignResolution(DesignResolutionType type, int position);
    void pauseGame();
    void resumeGame();
    void preload() {}

    // Adds, replaces or (with an empty factory) removes the screen of a scene type other than a game, or
    // the layer of a game type.
    void setSceneLayer(SceneType type, LayerFactory factory);
    void setGameLayer(int gameType, LayerFactory factory);
    // Back to the state of a fresh start: the built-in screens and game layers, the loading screen as the
    // current one, nothing paused (the test stage starts every test from here).
    void restoreStartState();

private:
    SceneManager();
    const LayerFactory* findFactory(SceneType type, int position) const;

    SceneType m_sceneType = SCENE_LOADING;
    SceneType m_preSceneType = SCENE_LOADING;
    bool m_paused = false;
    std::map<SceneType, LayerFactory> m_sceneLayers;
    std::map<int, LayerFactory> m_gameLayers;
    engine::RefPtr<engine::Scene> m_buildingScene;
};
