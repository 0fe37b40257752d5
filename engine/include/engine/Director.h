// The director: owns the scheduler, the action manager and the event dispatcher, holds the view and the
// running scene, and runs one frame per mainLoop(dt) call.
#pragma once

#include <memory>

#include "engine/GLView.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;

// Draws a visited scene; attached by the host or a test that wants pictures.
class SceneRenderer {
public:
    virtual ~SceneRenderer() = default;
    virtual void render(Scene* scene) = 0;
};

class Director {
public:
    static Director* getInstance();

    Scheduler* getScheduler() const { return m_scheduler.get(); }
    ActionManager* getActionManager() const { return m_actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return m_eventDispatcher.get(); }

    GLView* getOpenGLView() const { return m_view.get(); }
    void setOpenGLView(GLView* view);
    // The design size.
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    double getAnimationInterval() const { return m_animationInterval; }
    void setDisplayStats(bool show) { m_displayStats = show; }
    bool isDisplayStats() const { return m_displayStats; }
    enum class Projection { _2D, _3D };
    void setProjection(Projection projection) { m_projection = projection; }

    // Both take effect at the start of the next frame: the old scene exits, then the new one enters.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return m_runningScene.get(); }
    Scene* getNextScene() const { return m_nextScene.get(); }
    // Takes the running scene off at once, with its exit and cleanup, and forgets a pending one: afterwards
    // no scene runs (the test stage leaves the director so for the next test).
    void endScenes();

    // Stops and restarts the frame loop (background); while stopped, mainLoop does nothing.
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    // Pauses ticking (the scheduler); the scene is still drawn.
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const { return m_paused; }

    // One frame: pending scene change, main-thread tasks, scheduler tick (actions, updates, timers),
    // physics step and contacts, drawing (when a renderer is attached), autorelease pool.
    void mainLoop(float dt);
    // Draws the running scene now, if a renderer is attached.
    void drawScene();
    unsigned getTotalFrames() const { return m_totalFrames; }

    void setRenderer(std::shared_ptr<SceneRenderer> renderer) { m_renderer = std::move(renderer); }
    SceneRenderer* getRenderer() const { return m_renderer.get(); }

    // Asks the host to end the program.
    void end() { m_ended = true; }
    bool isEnded() const { return m_ended; }

private:
    Director();
    void setNextScene();

    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<EventDispatcher> m_eventDispatcher;
    RefPtr<GLView> m_view;
    RefPtr<Scene> m_runningScene;
    RefPtr<Scene> m_nextScene;
    std::shared_ptr<SceneRenderer> m_renderer;
    double m_animationInterval = 1.0 / 60.0;
    bool m_displayStats = false;
    Projection m_projection = Projection::_2D;
    bool m_animating = true;
    bool m_paused = false;
    bool m_ended = false;
    unsigned m_totalFrames = 0;
};

}  // namespace engine
