// The frame-animation action.
#include "engine/Animate.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Sprite.h"

namespace engine {

// Plays an Animation on a sprite by turning progress into frame changes. initWithAnimation copies
// the frames and gives each a start time as a fraction of one loop; update shows the frames whose
// time has come, with m_nextFrame and m_executedLoops carrying over between calls. startWithTarget
// resets both, so it has to come before update on each run.
Animate* Animate::create(Animation* animation) {
    auto* animate = new Animate();
    animate->initWithAnimation(animation);
    animate->autorelease();
    return animate;
}

bool Animate::initWithAnimation(Animation* animation) {
    // Nothing to show is not a failure: the action gets a duration of 0 and no frames, and update
    // returns at once.
    if (!animation || animation->getFrames().empty()) {
        log("Animate of %s: it shows nothing", animation ? "an empty animation" : "a null animation");
        initWithDuration(0);
        m_animation = animation;
        return true;
    }
    m_animation = animation;
    m_frames = animation->getFrames();
    m_loops = animation->getLoops() == 0 ? 1 : animation->getLoops();
    m_restoreOriginalFrame = animation->getRestoreOriginalFrame();
    auto count = static_cast<float>(m_frames.size());
    for (std::size_t i = 0; i < m_frames.size(); ++i) m_splitTimes.push_back(static_cast<float>(i) / count);
    initWithDuration(animation->getDuration() * static_cast<float>(m_loops));
    return true;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_nextFrame = 0;
    m_executedLoops = 0;
    m_originalFrame = nullptr;
    if (auto* sprite = dynamic_cast<Sprite*>(target)) {
        if (m_restoreOriginalFrame) m_originalFrame = sprite->getSpriteFrame();
    } else if (target && !m_frames.empty()) {
        log("Animate runs on a node that is not a sprite: it shows nothing");
    }
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    if (!sprite || m_frames.empty()) return;
    if (t < 1.0f) {
        t *= static_cast<float>(m_loops);
        // With 2 loops, t = 0.6 becomes 1.2: loop 1, at 0.2 of it. A t of 1 skips this block,
        // since fmod would turn it into 0 and the last frames could be missed.
        auto loop = static_cast<unsigned>(t);
        if (loop > m_executedLoops) {
            m_nextFrame = 0;
            m_executedLoops = loop;
        }
        t = std::fmod(t, 1.0f);
    }
    auto count = static_cast<unsigned>(m_frames.size());
    // A long step catches up on the frames that are due, ending on the latest.
    while (m_nextFrame < count && m_splitTimes[m_nextFrame] <= t) {
        sprite->setSpriteFrame(m_frames[m_nextFrame].get());
        ++m_nextFrame;
    }
}

void Animate::stop() {
    if (m_restoreOriginalFrame && m_originalFrame) {
        if (auto* sprite = dynamic_cast<Sprite*>(m_target)) sprite->setSpriteFrame(m_originalFrame.get());
    }
    m_originalFrame = nullptr;
    ActionInterval::stop();
}

}  // namespace engine
