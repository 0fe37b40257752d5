// The frame animations of the figures and effects: their models, building them into the engine's
// animation cache, and handing out animations, actions and single frames by kind and variant.
#pragma once

#include <string>

#include "AnimModel.h"

namespace engine {
class Animate;
class Animation;
class RepeatForever;
class SpriteFrame;
}  // namespace engine

// Kinds 0 to 18 exist once per hero (the variant is the hero id), 19 and 20 once per colour 1 to 4,
// the others have no variant. Any value without a name of its own is the dodge ball.
enum AnimType : int {
    ANIM_RUN = 0,
    ANIM_STAND = 1,
    ANIM_SHOW = 2,
    ANIM_DEAD = 3,
    ANIM_WALK = 4,
    ANIM_WALK_UP = 5,
    ANIM_WALK_DOWN = 6,
    ANIM_WALK_FAST = 7,
    ANIM_WALK_UP_FAST = 8,
    ANIM_WALK_DOWN_FAST = 9,
    ANIM_FIGHT_STAND = 10,
    ANIM_FIGHT = 11,
    ANIM_FIGHT_UP = 12,
    ANIM_FIGHT_DOWN = 13,
    ANIM_STOP = 14,
    ANIM_HANG = 15,
    ANIM_JUMP_START = 16,
    ANIM_JUMPING = 17,
    ANIM_JUMP_END = 18,
    ANIM_COLOR_RUN = 19,
    ANIM_COLOR_DEAD = 20,
    ANIM_FIGHT_EFFECT = 21,
    ANIM_FIGHT_EFFECT_DOWN = 22,
    ANIM_FIGHT_EFFECT_UP = 23,
    ANIM_BALL = 24,
};

class AnimManager {
public:
    static AnimManager* getInstance();

    // The model of a kind with the variant's naming applied.
    AnimModel getAnimModel(AnimType kind, int variant) const;
    // The animation cache's key of a model: prefix and first frame (plus the model's key suffix).
    static std::string getCacheKey(const AnimModel& model);

    // Builds every animation of the kinds 0 to 23 (all heroes, all colours): 106 of them.
    void load();
    void addAnimationToCache(AnimType kind, int variant);
    void addAnimationToCacheWithModel(const AnimModel& model);

    // Null when the animation was not built.
    engine::Animation* getAnimation(AnimType kind, int variant) const;
    engine::Animation* getAnimationWithModel(const AnimModel& model) const;
    // New actions on every call; null when the animation was not built (callers then run nothing).
    engine::Animate* getAnimate(AnimType kind, int variant) const;
    engine::RepeatForever* getRepeatForever(AnimType kind, int variant) const;
    // The cached frame picture `frame` (counted from 1); null when absent.
    engine::SpriteFrame* getAnimationFrame(AnimType kind, int frame, int variant) const;
    engine::SpriteFrame* getAnimationFrameWithModel(const AnimModel& model, int frame) const;
    // A new one-loop animation of the cached frames `from` to `to` (counted from 1, both included).
    engine::Animation* getRangeAnimation(AnimType kind, int from, int to, int variant) const;
    engine::Animation* getRangeAnimationWithModel(const AnimModel& model, int from, int to) const;

private:
    AnimManager() = default;
};
