// The director and its frame.
#include "engine/Director.h"

#include "engine/ActionManager.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/MissingPictures.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace engine {

// Runs the frame: scene switch, queued functions, scheduler, physics, drawing, then the
// autorelease pool. Scene changes are only requested through m_nextScene and take effect at the
// start of a later mainLoop, so a scene is not torn down in the middle of its own update.
// endScenes is the exception and ends the running scene at once.
Director* Director::getInstance() {
    static Director* director = new Director();
    return director;
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()),
      m_eventDispatcher(std::make_unique<EventDispatcher>()) {
    // Actions advance as a scheduler update, so pausing the director stops them too.
    ActionManager* actions = m_actionManager.get();
    m_scheduler->scheduleUpdate([actions](float dt) { actions->update(dt); }, actions, Scheduler::PRIORITY_SYSTEM,
                                false);
}

void Director::setOpenGLView(GLView* view) { m_view = view; }

Size Director::getWinSize() const { return m_view ? m_view->getDesignResolutionSize() : Size(1080, 1920); }

Size Director::getWinSizeInPixels() const { return m_view ? m_view->getFrameSize() : getWinSize(); }

Size Director::getVisibleSize() const { return m_view ? m_view->getVisibleSize() : getWinSize(); }

Vec2 Director::getVisibleOrigin() const { return m_view ? m_view->getVisibleOrigin() : Vec2::ZERO; }

void Director::runWithScene(Scene* scene) { replaceScene(scene); }

// A second request before the next frame replaces the first, whose scene then never enters.
void Director::replaceScene(Scene* scene) { m_nextScene = scene; }

void Director::setNextScene() {
    // The request is emptied before any callback runs, so a replaceScene made in onExit or onEnter
    // survives and is served on the next frame.
    RefPtr<Scene> next = std::move(m_nextScene);
    m_nextScene = nullptr;
    if (m_runningScene) {
        RefPtr<Scene> old = m_runningScene;
        old->onExit();
        old->cleanup();
        // The first scene is the start (it loads what the game needs): one line on what it found missing.
        logMissingPicturesOnce();
    }
    m_runningScene = next;
    if (m_runningScene) m_runningScene->onEnter();
}

void Director::endScenes() {
    m_nextScene = nullptr;
    if (!m_runningScene) return;
    RefPtr<Scene> old = m_runningScene;
    old->onExit();
    old->cleanup();
    m_runningScene = nullptr;
}

void Director::mainLoop(float dt) {
    if (!m_animating) return;
    if (m_nextScene) setNextScene();
    m_scheduler->runFunctionsInMainThread();
    if (!m_paused) {
        m_scheduler->update(dt);
        if (m_runningScene) {
            RefPtr<Scene> scene = m_runningScene;
            // Physics gets the unscaled dt, so the scheduler's time scale is applied here: 0.016
            // at scale 0.5 steps 0.008.
            scene->stepPhysics(dt * m_scheduler->getTimeScale());
        }
    }
    drawScene();
    ++m_totalFrames;
    // Comes last, so objects autoreleased during this frame stay valid through drawing.
    AutoreleasePool::getInstance().clear();
}

void Director::drawScene() {
    if (m_renderer && m_runningScene) m_renderer->render(m_runningScene.get());
}

}  // namespace engine
