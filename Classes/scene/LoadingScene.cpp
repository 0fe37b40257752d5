// The loading screen.
#include "scene/LoadingScene.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "AnimManager.h"
#include "GameInfoManager.h"
#include "MusicManager.h"
#include "SceneManager.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "helper/KTPlayUitl.h"
#include "scene/KTPlayItem.h"

namespace {

// Shows a splash for half a second, then fills the caches in numbered steps and opens the main
// menu. init builds the screen and starts the background decoding; startLoad runs one step, moves
// the bar and, through loadNext, schedules itself again until the bar is full. The step number
// selects the work in runStep and also decides whether the back key is obeyed. The names given to
// the decoder must be the very ones runStep asks for later.
constexpr const char* kSplashPicture = "loadingbg.png";
constexpr const char* kFigurePicture = "loading_zibbet.png";
constexpr int kSplashZOrder = 1;
constexpr float kFigureRaise = 200;
constexpr float kSplashSeconds = 0.5f;
// With the pause before a step this leaves 0.06 seconds between steps, so the screen lasts at
// least 0.5 + 8 * 0.06 + 0.2 = 1.18 seconds, plus the work itself.
constexpr float kAfterStepSeconds = 0.05f;
constexpr float kBeforeStepSeconds = 0.01f;
constexpr float kFullBarSeconds = 0.2f;

// Steps 1 to 6 load one atlas each, and the number is also the file's name: step 3 loads 3.plist.
// Adding an atlas moves the later step numbers and LoadingScene::kStepCount.
constexpr int kLastAtlasStep = 6;
constexpr int kTileLogoStep = 7;
constexpr int kPictureStep = 8;
constexpr int kMenuTileCount = 8;
constexpr const char* kStepPictures[] = {
    "home_bg.jpg",  "game_bg.png", "pause_bg.png",      "score_bg.png",     "cc_circle.png", "gl_box.png",
    "gl_ground.png", "gl_ground2.png", "gl_smallline.png", "gl_triangle.png", "streak.png",
};

std::string tileLogoPicture(int gameType) { return "main_logo_" + std::to_string(gameType) + ".png"; }

std::string atlasFile(int step) { return std::to_string(step) + ".plist"; }

// The picture an atlas of the set names, beside it, as the sprite frame cache looks it up; empty when the
// atlas is not found.
std::string atlasPicture(int step) {
    const std::string atlas = engine::FileUtils::getInstance()->fullPathForFilename(atlasFile(step));
    if (atlas.empty()) return {};
    return (std::filesystem::path(atlas).parent_path() / (std::to_string(step) + ".png")).string();
}

std::string tileLogoPictureAt(int position) {
    // The file follows the type of the game at that position, not the position itself.
    return tileLogoPicture(GameInfoManager::getInstance()->getGameInfo(position).m_type);
}

// Every picture the steps load, in the order of the steps.
std::vector<std::string> stepPictures() {
    // Workers take the pictures in this order, so the first steps' pictures are ready first. Names
    // are matched exactly: one built differently from runStep's would be decoded for nothing and
    // loaded again.
    std::vector<std::string> names;
    for (int step = 1; step <= kLastAtlasStep; ++step) names.push_back(atlasPicture(step));
    for (int position = 0; position < kMenuTileCount; ++position) names.push_back(tileLogoPictureAt(position));
    names.insert(names.end(), std::begin(kStepPictures), std::end(kStepPictures));
    return names;
}

}  // namespace

bool LoadingScene::init() {
    if (!BaseLayer::init()) return false;
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();

    m_splash = engine::Sprite::create(kSplashPicture);
    if (m_splash) {
        const engine::Size size = m_splash->getContentSize();
        if (size.width > 0 && size.height > 0) {
            // The larger ratio makes the splash cover the window, cutting off what sticks out: a
            // 1080 by 1920 picture in a 1536 by 2048 window is scaled by 1.42, not 1.07. The size
            // test above avoids a division by zero.
            m_splash->setScale(std::max(win.width / size.width, win.height / size.height));
        }
        m_splash->setPosition(engine::Vec2(win.width / 2, win.height / 2));
        addChild(m_splash, kSplashZOrder);
    }

    addGameBackground();

    if (engine::Sprite* figure = engine::Sprite::create(kFigurePicture)) {
        figure->setPosition(engine::Vec2(win.width / 2, win.height / 2 + kFigureRaise));
        addChild(figure);
    }

    // The bar's full value is the number of steps, and each step adds one; startLoad relies on
    // this to know when it is finished.
    m_progress = ProgressNode::create(kStepCount);
    m_progress->setPosition(engine::Vec2(win.width / 2, win.height / 4));
    addChild(m_progress);

    m_step = 0;
    // The files are read here, before the first step is scheduled, so decoding can use the
    // splash's half second.
    m_pictures = std::make_unique<LoadingPictures>(stepPictures());
    scheduleOnce(&LoadingScene::startLoad, kSplashSeconds);
    return true;
}

void LoadingScene::startLoad(float) {
    if (m_splash) {
        m_splash->removeFromParent();
        // Later steps come through here too and must not remove the splash again, nor may
        // getSplash return a removed node.
        m_splash = nullptr;
    }
    // Raised before the work, so the first step is 1.
    ++m_step;
    runStep(m_step);
    m_progress->addValue(1);
    if (!m_progress->isComplete()) {
        scheduleOnce(&LoadingScene::loadNext, kAfterStepSeconds);
    } else {
        scheduleOnce(&LoadingScene::loadComplete, kFullBarSeconds);
    }
}

// The detour through a second timer leaves time for the bar's new value to be drawn before the
// next step holds up a frame.
void LoadingScene::loadNext(float) { scheduleOnce(&LoadingScene::startLoad, kBeforeStepSeconds); }

void LoadingScene::loadComplete(float) { SceneManager::getInstance()->gotoScene(SCENE_MAIN, 0); }

void LoadingScene::runStep(int step) {
    auto* textures = engine::TextureCache::getInstance();
    if (step >= 1 && step <= kLastAtlasStep) {
        // The atlases are the bulk of the pictures: 16 bits a pixel; everything after keeps 32.
        engine::Texture2D::setPVRImagesHavePremultipliedAlpha(true);
        // The format applies when a texture is made, so it must be set before both calls below and
        // put back afterwards. At 16 bits a 2048 by 2048 atlas takes 8 MB instead of 16.
        engine::Texture2D::setDefaultAlphaPixelFormat(engine::Texture2D::PixelFormat::RGBA4444);
        // Must precede the sprite frames, which then find their texture in the cache. The result
        // can be ignored: on false the sprite frame cache loads the picture itself.
        m_pictures->addToCache(atlasPicture(step));
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlasFile(step));
        engine::Texture2D::setDefaultAlphaPixelFormat(engine::Texture2D::PixelFormat::RGBA8888);
    } else if (step == kTileLogoStep) {
        for (int position = 0; position < kMenuTileCount; ++position) {
            const std::string picture = tileLogoPictureAt(position);
            // False also covers a picture that was not read ahead or failed to decode, so the
            // cache's own loading is the fallback.
            if (!m_pictures->addToCache(picture)) textures->addImage(picture);
        }
    } else if (step == kPictureStep) {
        for (const char* picture : kStepPictures) {
            if (!m_pictures->addToCache(picture)) textures->addImage(picture);
        }
    } else if (step == kStepCount) {
        AnimManager::getInstance()->load();
        MusicManager::getInstance()->preloadEffects();
        // The result is dropped; the call is there to have the instance before the menu opens.
        KTPlayUitl::getInstance();
        KTPlayItem::keepNewsFlag();
    }
}

void LoadingScene::onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event) {
    // While the full bar is shown the step is already 9, so the key goes to the base class in that
    // last 0.2 seconds.
    if (m_step < kStepCount) {
        engine::log("LoadingScene: back key ignored, still loading (step %d of %d)", m_step, kStepCount);
        return;
    }
    BaseLayer::onKeyReleased(code, event);
}
