// The first screen of every start: a splash, then a figure and a bar while the caches fill in nine steps,
// one frame each; then the main menu.
#pragma once

#include <memory>

#include "scene/BaseLayer.h"
#include "scene/LoadingPictures.h"
#include "scene/ProgressNode.h"
#include "engine/Sprite.h"

class LoadingScene : public BaseLayer {
public:
    static constexpr int kStepCount = 9;

    ENGINE_CREATE_FUNC(LoadingScene)
    bool init() override;

    void startLoad(float dt);
    void loadNext(float dt);
    void loadComplete(float dt);

    // Ignored until the last step is done: the main menu and the games take their animations, atlases and
    // effects from the caches the steps fill.
    void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event) override;

    ProgressNode* getProgress() const { return m_progress; }
    engine::Sprite* getSplash() const { return m_splash; }
    int getStep() const { return m_step; }

private:
    void runStep(int step);

    // Children of this layer; the splash is forgotten once it is removed.
    ProgressNode* m_progress = nullptr;
    engine::Sprite* m_splash = nullptr;
    int m_step = 0;
    // The steps' pictures, decoding ahead until the last of them is in the texture cache.
    std::unique_ptr<LoadingPictures> m_pictures;
};
