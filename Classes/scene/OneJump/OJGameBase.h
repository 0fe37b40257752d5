// One lane of the one jump game: its figure, its box line and a touch area in which a touch makes the
// figure jump. Every lane sees every touch.
#pragma once

#include <vector>

#include "engine/Event.h"
#include "engine/Layer.h"
#include "engine/Math.h"

class OJRunner;
class OJStickNodeLine;

class OJGameBase : public engine::Layer {
public:
    // The figure stands this far in from the edge the boxes go to, its centre this high above the ground.
    static constexpr float kRunnerInset = 270;
    static constexpr float kRunnerLift = 60;

    // The colour changes nothing.
    static OJGameBase* createWithTouchRect(const engine::Rect& rect, bool rightToLeft, const engine::Color3B& colour,
                                           int gameIndex);

    virtual bool initWithTouchRect(const engine::Rect& rect, bool rightToLeft, const engine::Color3B& colour,
                                   int gameIndex);
    void onEnter() override;
    void onExit() override;
    virtual void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual OJRunner* getRunner() const { return m_runner; }
    virtual int getGameIndex() const { return m_gameIndex; }

    void startRun();
    // For good: the boxes stop, touches are ignored and the figure falls.
    void stopRun();

    OJStickNodeLine* getLine() const { return m_line; }
    const engine::Rect& getTouchRect() const { return m_touchRect; }
    bool isStopped() const { return m_stopped; }

private:
    engine::Rect m_touchRect;
    bool m_rightToLeft = false;
    // Children of this lane; the tree owns them.
    OJRunner* m_runner = nullptr;
    OJStickNodeLine* m_line = nullptr;
    int m_gameIndex = 0;
    bool m_stopped = false;
};
