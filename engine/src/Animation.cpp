// Frame animations and the animation cache.
#include "engine/Animation.h"

#include "engine/Log.h"

namespace engine {

// Builds animations from sprite frames and keeps them by name in a process-wide cache. Both ways
// of filling one go through addSpriteFrame, which drops null frames, so an animation can hold
// fewer frames than it was given. A new animation is autoreleased: it must be retained or cached
// before the director clears the pool at the end of a frame.
Animation* Animation::create() {
    auto* animation = new Animation();
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->m_delayPerUnit = delayPerUnit;
    animation->m_loops = loops;
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("animation: a null frame was not added");
        return;
    }
    m_frames.emplace_back(frame);
}

void Animation::addSpriteFrameWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) return;
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
    if (frame) frame->setName(filename);
    // A frame that could not be made is passed on as null, so addSpriteFrame logs it; a texture
    // that did not load has already returned above.
    addSpriteFrame(frame);
}

AnimationCache* AnimationCache::getInstance() {
    static AnimationCache* cache = new AnimationCache();
    return cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) {
        // Adding null under a name removes that name, so no null entry is stored.
        m_animations.erase(name);
        return;
    }
    m_animations[name] = animation;
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = m_animations.find(name);
    return it != m_animations.end() ? it->second.get() : nullptr;
}

void AnimationCache::removeAnimation(const std::string& name) { m_animations.erase(name); }

void AnimationCache::removeAllAnimations() { m_animations.clear(); }

}  // namespace engine
