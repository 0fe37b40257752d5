// The frame-animation action: shows an animation's frames on a sprite over delay per unit x frames x loops.
#pragma once

#include <vector>

#include "engine/Action.h"
#include "engine/Animation.h"

namespace engine {

class Sprite;

class Animate : public ActionInterval {
public:
    // The timing is fixed here: later changes to the animation's delay affect later Animates only.
    // A null or empty animation gives an action that lasts no time and shows nothing (logged).
    static Animate* create(Animation* animation);

    Animation* getAnimation() const { return m_animation.get(); }

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    // Puts the sprite's frame from before the start back when the animation asks for it.
    void stop() override;

private:
    Animate() = default;
    bool initWithAnimation(Animation* animation);

    RefPtr<Animation> m_animation;
    std::vector<RefPtr<SpriteFrame>> m_frames;  // as they were at creation
    std::vector<float> m_splitTimes;            // where each frame starts, 0 to 1 within a loop
    unsigned m_loops = 1;
    bool m_restoreOriginalFrame = false;
    unsigned m_nextFrame = 0;
    unsigned m_executedLoops = 0;
    RefPtr<SpriteFrame> m_originalFrame;
};

}  // namespace engine
