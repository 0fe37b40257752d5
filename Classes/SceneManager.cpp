// The scene flow.
#include "SceneManager.h"

#include <utility>
#include <vector>

#include "GameInfoManager.h"
#include "MusicManager.h"
#include "UserData.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "helper/GameController.h"
#include "helper/PlatformUtil.h"
#include "scene/AA2/AA2GameLayer.h"
#include "scene/AAA/AAAGameLayer.h"
#include "scene/Boxing/BoxingGameLayer.h"
#include "scene/Circle/CircleGameLayer.h"
#include "scene/CrashCar/CrashCarGameLayer.h"
#include "scene/CrazyRun/CrazyRunGameLayer.h"
#include "scene/CrossRoad/CrossRoadGameLayer.h"
#include "scene/DodgeBall/DodgeBallGameLayer.h"
#include "scene/DoubleCar/DoubleCarGameLayer.h"
#include "scene/DoubleMan/DoubleManGameLayer.h"
#include "scene/FlyUp/FlyUpGameLayer.h"
#include "scene/GameOverLayer.h"
#include "scene/GreedySnake/GreedySnakeGameLayer.h"
#include "scene/Hoop02/Hoop2GameLayer.h"
#include "scene/JumpBall/JumpBallGameLayer.h"
#include "scene/JumpingFool/JumpingFoolGameLayer.h"
#include "scene/Kungfu/KungfuGameLayer.h"
#include "scene/LoadingScene.h"
#include "scene/MainLayer.h"
#include "scene/MrJump/MrJumpGameLayer.h"
#include "scene/Ninja/NinjaGameLayer.h"
#include "scene/OneJump/OneJumpGameLayer.h"
#include "scene/OrbitHero/OrbitHeroGameLayer.h"
#include "scene/ReadyGameLayer.h"
#include "scene/StickHero/StickHeroGameLayer.h"
#include "scene/SwingRope/SwingRopeGameLayer.h"
#include "scene/Thief/ThiefGameLayer.h"
#include "scene/ToPlayerLayer.h"
#include "scene/TrueMan/TrueManGameLayer.h"
#include "scene/VadidEvedu2/VadidEvedu2GameLayer.h"
#include "scene/VozovaDuz02/VozovaDuz02GameLayer.h"
#include "scene/WalkAndRun/WalkAndRunGameLayer.h"

namespace {

// Gives the static create() functions of unrelated layer classes one common signature, so they fit
// in the same map. T must derive from engine::Layer.
template <class T>
engine::Layer* createLayer() {
    return T::create();
}

// The screen of every scene type but a game, as {scene type, createLayer<its layer class>}. The screens
// add their rows here as they are built: loading screen (LoadingScene), main menu (MainLayer), game-over
// screen (GameOverLayer), letter to the player (ToPlayerLayer), ready screen (ReadyGameLayer).
std::map<SceneType, SceneManager::LayerFactory> sceneLayers() {
    // SCENE_GAME is absent on purpose of the lookup: findFactory() sends it to the table of game
    // layers instead.
    return {
        {SCENE_LOADING, createLayer<LoadingScene>},
        {SCENE_MAIN, createLayer<MainLayer>},
        {SCENE_GAME_OVER, createLayer<GameOverLayer>},
        {SCENE_TO_PLAYER, createLayer<ToPlayerLayer>},
        {SCENE_READY, createLayer<ReadyGameLayer>},
    };
}

// The layer of every game type, as {game type, createLayer<its game layer class>}. The games add their rows
// here as they are built: 1 StickHero, 2 OneJump, 3 GreedySnake, 4 DodgeBall, 6 JumpingFool, 7 DoubleMan,
// 8 SwingRope, 10 Ninja, 11 CrashCar, 12 TrueMan, 13 OrbitHero, 14 DoubleCar, 15 JumpBall, 16 Kungfu,
// 17 Circle, 18 Hoop2, 19 VadidEvedu2, 20 Boxing, 21 FlyUp, 22 Thief, 23 AAA, 24 WalkAndRun, 25 AA2,
// 26 MrJump, 27 CrazyRun, 28 JumpingFool, 29 CrossRoad, 30 VozovaDuz02 (each followed by "GameLayer").
// Types 5 and 9 and any type outside 1 to 30 have no row of their own: they play the layer of type 1.
std::map<int, SceneManager::LayerFactory> gameLayers() {
    // Types 6 and 28 share one layer class. A type in 1 to 30 that has no row here and is not
    // redirected by layerGameType() cannot be opened; gotoScene() logs it and stays.
    return {
        {1, createLayer<StickHeroGameLayer>},
        {2, createLayer<OneJumpGameLayer>},
        {3, createLayer<GreedySnakeGameLayer>},
        {4, createLayer<DodgeBallGameLayer>},
        {6, createLayer<JumpingFoolGameLayer>},
        {7, createLayer<DoubleManGameLayer>},
        {8, createLayer<SwingRopeGameLayer>},
        {10, createLayer<NinjaGameLayer>},
        {11, createLayer<CrashCarGameLayer>},
        {12, createLayer<TrueManGameLayer>},
        {13, createLayer<OrbitHeroGameLayer>},
        {14, createLayer<DoubleCarGameLayer>},
        {15, createLayer<JumpBallGameLayer>},
        {16, createLayer<KungfuGameLayer>},
        {17, createLayer<CircleGameLayer>},
        {18, createLayer<Hoop2GameLayer>},
        {19, createLayer<VadidEvedu2GameLayer>},
        {20, createLayer<BoxingGameLayer>},
        {21, createLayer<FlyUpGameLayer>},
        {22, createLayer<ThiefGameLayer>},
        {23, createLayer<AAAGameLayer>},
        {24, createLayer<WalkAndRunGameLayer>},
        {25, createLayer<AA2GameLayer>},
        {26, createLayer<MrJumpGameLayer>},
        {27, createLayer<CrazyRunGameLayer>},
        {28, createLayer<JumpingFoolGameLayer>},
        {29, createLayer<CrossRoadGameLayer>},
        {30, createLayer<VozovaDuz02GameLayer>},
    };
}

constexpr int kStickHeroType = 1;
constexpr int kFirstGameType = 1;
constexpr int kLastGameType = 30;

// Redirects only the choice of layer. gotoScene() uses the original type for the resolution, touch
// mode and analytics, so type 9 gets the layer of type 1 but still has multi-touch on.
int layerGameType(int gameType) {
    if (gameType == 5 || gameType == 9 || gameType < kFirstGameType || gameType > kLastGameType) {
        return kStickHeroType;
    }
    return gameType;
}

// These games keep the design height at 1920 and let the width follow the window; the others keep
// the width at 1080 and let the height follow.
bool usesFixedHeight(int gameType) {
    switch (gameType) {
        case 6: case 7: case 14: case 15: case 21: case 23: case 25: return true;
        default: return false;
    }
}

bool usesMultiTouch(int gameType) {
    switch (gameType) {
        case 2: case 4: case 7: case 9: case 14: case 30: return true;
        default: return false;
    }
}

// The analytics code sent after the game type's own code at every game start.
constexpr int kEventGameStart = 401;
// Game tunes are drawn from MUSIC_BGM_1 to MUSIC_BGM_4; MUSIC_BGM_5 is outside the draw.
constexpr int kGameTuneCount = 4;
constexpr float kDesignWidth = 1080.0f;
constexpr float kDesignHeight = 1920.0f;

}  // namespace

// Not remade by firstuse::restartAll(); restoreStartState() is what returns this object to its
// starting values.
SceneManager* SceneManager::getInstance() {
    // Created on first use and kept for the life of the process.
    static SceneManager* const instance = new SceneManager();
    return instance;
}

SceneManager::SceneManager() : m_sceneLayers(sceneLayers()), m_gameLayers(gameLayers()) {}

// Rebuilds both layer tables, dropping whatever setSceneLayer() and setGameLayer() changed. The
// scene the director is running is not touched.
void SceneManager::restoreStartState() {
    m_sceneType = SCENE_LOADING;
    m_preSceneType = SCENE_LOADING;
    m_paused = false;
    m_sceneLayers = sceneLayers();
    m_gameLayers = gameLayers();
    m_buildingScene = nullptr;
}

// An empty factory removes the row, after which gotoScene() refuses that type. A row for
// SCENE_GAME would never be read, because games are looked up by game type.
void SceneManager::setSceneLayer(SceneType type, LayerFactory factory) {
    if (factory) {
        m_sceneLayers[type] = std::move(factory);
    } else {
        m_sceneLayers.erase(type);
    }
}

// The key is the type after layerGameType(), so replacing or removing the row of type 1 also
// affects types 5 and 9, and rows set for 5 or 9 are never reached.
void SceneManager::setGameLayer(int gameType, LayerFactory factory) {
    if (factory) {
        m_gameLayers[gameType] = std::move(factory);
    } else {
        m_gameLayers.erase(gameType);
    }
}

// The pointer refers into one of the two maps and ends when its row is erased or the tables are
// rebuilt, so it should be used at once. The position matters for games only.
const SceneManager::LayerFactory* SceneManager::findFactory(SceneType type, int position) const {
    if (type == SCENE_GAME) {
        // A position outside the table does not give null here: getGameInfo() falls back to
        // position 0, so the game of type 26 is found.
        int gameType = GameInfoManager::getInstance()->getGameInfo(position).m_type;
        auto it = m_gameLayers.find(layerGameType(gameType));
        return it == m_gameLayers.end() ? nullptr : &it->second;
    }
    auto it = m_sceneLayers.find(type);
    return it == m_sceneLayers.end() ? nullptr : &it->second;
}

// Checks that a screen exists, sets up everything around it, builds its layer in a new scene and
// only then hands that scene to the director. The running scene stays in place until the layer
// exists.
void SceneManager::gotoScene(SceneType type, int position) {
    // Comes before any state changes, so a refused move leaves the scene types, banner, music and
    // resolution as they were.
    if (!findFactory(type, position)) {
        engine::log("SceneManager::gotoScene: no screen for scene type %d at position %d, the screen stays",
                    static_cast<int>(type), position);
        return;
    }
    // Kept because the types change before the layer is built, and a layer that fails to build
    // must not leave them naming a screen that was never shown.
    const SceneType keptType = m_sceneType;
    const SceneType keptPreType = m_preSceneType;
    // The order matters: the old type has to be saved before the next line overwrites it. Going
    // from the main menu to a game leaves SCENE_MAIN here.
    m_preSceneType = m_sceneType;
    m_sceneType = type;

    PlatformUtil* platform = PlatformUtil::getInstance();
    if (type == SCENE_MAIN) platform->readyCheckGameInfo();
    if (type == SCENE_GAME) {
        GameController::getInstance()->clearCountDatas();
        platform->readyShowBanner();
    } else {
        platform->removeBanner();
    }

    // Off unless a listed game asks for it. The call further down runs for every screen, so
    // leaving a multi-touch game switches it off again.
    bool multiTouch = false;
    if (type == SCENE_GAME) {
        const int gameType = GameInfoManager::getInstance()->getGameInfo(position).m_type;
        // Set before the layer is built, so that a layer placing its nodes in create() measures
        // against the new design size.
        changeDesignResolution(usesFixedHeight(gameType) ? DESIGN_FIXED_HEIGHT : DESIGN_FIXED_WIDTH, position);
        multiTouch = usesMultiTouch(gameType);
        platform->event(gameType);
        platform->event(kEventGameStart);
        // The remainder is 0 to 3 and MUSIC_BGM_1 is 1, so a draw of 6 gives 2 + 1 = 3,
        // MUSIC_BGM_3. With music off the tune is still remembered for when it is turned on.
        auto tune = static_cast<MusicType>(engine::random::lrand48() % kGameTuneCount + MUSIC_BGM_1);
        MusicManager::getInstance()->playBackgroundMusic(tune, true);
        UserData* records = UserData::getInstance();
        // Written only the first time a position is opened, which spares a store write at later
        // starts.
        if (!records->getGameSigned(position)) records->setGameSigned(position, true);
    } else {
        changeDesignResolution(DESIGN_FIXED_HEIGHT, position);
    }
    platform->setMultTouchEnabled(multiTouch);

    auto* director = engine::Director::getInstance();
    // Games that speed up raise the time scale; every screen starts at normal speed.
    director->getScheduler()->setTimeScale(1.0f);

    // The scene comes first, so that a screen can put a dialog on it while its layer is being built.
    engine::Scene* scene = engine::Scene::createWithPhysics();
    // The counted reference keeps the new scene alive during the build. The previous value is
    // saved rather than dropped because building a layer may lead to another gotoScene(), whose
    // own scene must not displace the outer one for good.
    engine::RefPtr<engine::Scene> outerBuilding = std::exchange(m_buildingScene, engine::RefPtr<engine::Scene>(scene));
    engine::Layer* layer = getLayer(type, position);
    // Back to the outer scene, or to null when no other build is under way; done before the null
    // check so that a failed build restores it too.
    m_buildingScene = std::move(outerBuilding);
    // Having a factory does not guarantee a layer, since create() can return null.
    if (!layer) {
        engine::log("SceneManager::gotoScene: the screen of scene type %d at position %d failed to build, "
                    "the screen stays",
                    static_cast<int>(type), position);
        m_sceneType = keptType;
        m_preSceneType = keptPreType;
        return;
    }
    scene->addChild(layer);
    // Replacing needs a scene already running, so the first screen of the process has to start the
    // director with runWithScene().
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
}

// Calls the factory each time, so nothing is reused between visits. Null means either no row or a
// factory that failed.
engine::Layer* SceneManager::getLayer(SceneType type, int position) {
    const LayerFactory* factory = findFactory(type, position);
    return factory ? (*factory)() : nullptr;
}

// Both modes keep the window's own proportions, so SHOW_ALL leaves no bars. A 720 by 1600 window
// gives 1080 by 2400 with fixed width (1080 * 1600 / 720) and 864 by 1920 with fixed height (1920
// * 720 / 1600).
void SceneManager::changeDesignResolution(DesignResolutionType type, int /*position*/) {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const engine::Size frame = view ? view->getFrameSize() : engine::Size();
    // Also catches a missing view, whose size stands as empty, and keeps the divisions below from
    // dividing by zero.
    if (frame.width <= 0 || frame.height <= 0) {
        engine::log("SceneManager::changeDesignResolution: no window to fit");
        return;
    }
    if (type == DESIGN_FIXED_WIDTH) {
        view->setDesignResolutionSize(kDesignWidth, kDesignWidth * frame.height / frame.width,
                                      engine::ResolutionPolicy::SHOW_ALL);
    } else {
        view->setDesignResolutionSize(kDesignHeight * frame.width / frame.height, kDesignHeight,
                                      engine::ResolutionPolicy::SHOW_ALL);
    }
}

// Calls onExit() on the children of the running scene and not on the scene itself, which halts
// their actions and scheduled updates while the scene stays on screen.
void SceneManager::pauseGame() {
    m_paused = true;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // A counted copy, because onExit() may add or remove children, which would upset a loop over
    // the live list or free a child in use.
    const std::vector<engine::RefPtr<engine::Node>> children(scene->getChildren().begin(),
                                                             scene->getChildren().end());
    for (const auto& child : children) child->onExit();
}

void SceneManager::resumeGame() {
    // Makes a resume without a pause harmless: onEnter() would otherwise run again on children
    // that are already active.
    if (!m_paused) return;
    m_paused = false;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // Copied for the same reason as in pauseGame(), as onEnter() can change the child list too.
    const std::vector<engine::RefPtr<engine::Node>> children(scene->getChildren().begin(),
                                                             scene->getChildren().end());
    for (const auto& child : children) child->onEnter();
}
