// The stick of the stick hero game while it grows, and the touch that grows it: held down, the stick rises
// to its full length in 1.5 s with a kick sound every 0.05 s; the release drops it.
#pragma once

#include "engine/Event.h"
#include "engine/Node.h"
#include "engine/ProgressTimer.h"

class SHPowerNode : public engine::Node {
public:
    ENGINE_CREATE_FUNC(SHPowerNode)

    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual bool touchBegan(engine::Touch* touch, engine::Event* event);
    virtual void touchMoved(engine::Touch* touch, engine::Event* event);
    virtual void touchEnded(engine::Touch* touch, engine::Event* event);

    virtual bool getCanTouch() const { return m_canTouch; }
    virtual void setCanTouch(bool canTouch) { m_canTouch = canTouch; }

    void updateSound(float dt);

    engine::ProgressTimer* getBar() const { return m_bar; }
    // The length the stick would have if the finger went up now.
    float getStickLength() const;

private:
    static constexpr int kNoTouch = -1;

    // A child of this node; the tree owns it.
    engine::ProgressTimer* m_bar = nullptr;
    bool m_canTouch = false;
    // The finger growing the stick: with several fingers down only that one drops a stick.
    int m_activeTouchId = kNoTouch;
};
