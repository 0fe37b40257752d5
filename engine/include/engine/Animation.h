// Frame animations and the animation cache.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"
#include "engine/SpriteFrame.h"

namespace engine {

// Holds sprite frames with their timing, and keeps such animations under names for reuse. An
// Animation only stores data; an Animate plays it and fixes the frames and timing at its own
// creation, so set both before making one.
class Animation : public Ref {
public:
    static Animation* create();
    // With the default delay of 0, getDuration() is 0 however many frames are given.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit = 0.0f,
                                             unsigned loops = 1);
    void addSpriteFrame(SpriteFrame* frame);
    void addSpriteFrameWithFile(const std::string& filename);
    // Refers to the live list, so adding frames while iterating over it can invalidate the
    // iterators.
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return m_frames; }
    void setDelayPerUnit(float delay) { m_delayPerUnit = delay; }
    float getDelayPerUnit() const { return m_delayPerUnit; }
    // frames x delay per unit, for one loop.
    float getDuration() const { return m_delayPerUnit * static_cast<float>(m_frames.size()); }
    // Not counted by getDuration(): 4 frames at 0.25 with 3 loops still give 1, while an Animate
    // runs for 3.
    void setLoops(unsigned loops) { m_loops = loops; }
    unsigned getLoops() const { return m_loops; }
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }

private:
    Animation() = default;
    std::vector<RefPtr<SpriteFrame>> m_frames;
    float m_delayPerUnit = 0.0f;
    unsigned m_loops = 1;
    bool m_restoreOriginalFrame = false;
};

class AnimationCache {
public:
    static AnimationCache* getInstance();
    // Replaces any animation cached under the name.
    void addAnimation(Animation* animation, const std::string& name);
    // Null when absent.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAllAnimations();

private:
    AnimationCache() = default;
    // Each entry holds a reference, which keeps its animation alive while it stays cached.
    std::unordered_map<std::string, RefPtr<Animation>> m_animations;
};

}  // namespace engine
