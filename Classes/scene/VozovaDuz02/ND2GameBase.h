// One lane of the two-lane runner: its obstacles and its runner, and the touches that fall in it (the upper
// half jumps, the lower half slides).
#pragma once

#include <vector>

#include "engine/Event.h"
#include "engine/Layer.h"
#include "engine/Math.h"

class ND2Runner;
class ND2StickNodeLine;

class ND2GameBase : public engine::Layer {
public:
    static ND2GameBase* createWithTouchRect(const engine::Rect& rect, const bool& rightToLeft);

    virtual bool initWithTouchRect(const engine::Rect& rect, const bool& rightToLeft);
    virtual ND2Runner* getRunner() const { return m_runner; }

    // The touch listener lives while the lane is in the frame loop, and never again once the lane has
    // stopped; a stopped lane's obstacles stay frozen through a pause and resume.
    void onEnter() override;
    void onExit() override;

    void startRun();
    void stopRun();

    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event);

    const engine::Rect& getTouchRect() const { return m_touchRect; }
    ND2StickNodeLine* getStickNodeLine() const { return m_stickNodeLine; }
    bool isDropped() const { return m_dropped; }

private:
    engine::Rect m_touchRect;
    bool m_rightToLeft = false;
    // Children of this lane; the tree owns them.
    ND2Runner* m_runner = nullptr;
    ND2StickNodeLine* m_stickNodeLine = nullptr;
    bool m_dropped = false;
};
