// The frame animations of the figures and effects.
#include "AnimManager.h"

#include <vector>

#include "Util.h"
#include "ZibbetManager.h"
#include "engine/ActionInterval.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"

namespace {

// Turns a kind of movement and a variant into a set of picture names and keeps the finished
// animations in the engine's shared caches. A kind and variant first become an AnimModel, from
// which the picture names, the cache key and the frame delay all follow, so building and fetching
// agree without any state held here. load() or one of the add methods has to run before the
// getters can find an animation. Actions and range animations are made from the cached animations,
// while single frames come straight from the sprite frame cache.
struct KindModel {
    const char* prefix;
    int lastFrame;
    float framesPerSecond;
};

constexpr int kFirstFrame = 1;

// Indexed by AnimType 0 to 23: prefix, last frame (the first is 1), frames per second.
constexpr KindModel kKindModels[] = {
    {"gl_run_", 10, 15},              // ANIM_RUN
    {"gl_stand_", 6, 6},              // ANIM_STAND
    {"gl_show_", 6, 6},               // ANIM_SHOW
    {"gl_dead_", 8, 12},              // ANIM_DEAD
    {"gl_walk_", 8, 12},              // ANIM_WALK
    {"gl_walkup_", 8, 12},            // ANIM_WALK_UP
    {"gl_walkdown_", 8, 12},          // ANIM_WALK_DOWN
    {"gl_walk_", 8, 18},              // ANIM_WALK_FAST
    {"gl_walkup_", 8, 18},            // ANIM_WALK_UP_FAST
    {"gl_walkdown_", 8, 18},          // ANIM_WALK_DOWN_FAST
    {"gl_fight_stand_", 1, 15},       // ANIM_FIGHT_STAND
    {"gl_fight_", 2, 12},             // ANIM_FIGHT
    {"gl_upfight_", 2, 12},           // ANIM_FIGHT_UP
    {"gl_downfight_", 2, 12},         // ANIM_FIGHT_DOWN
    {"gl_stop_", 1, 15},              // ANIM_STOP
    {"gl_hang_", 1, 15},              // ANIM_HANG
    {"gl_jumpstart_", 1, 10},         // ANIM_JUMP_START
    {"gl_jumping_", 1, 10},           // ANIM_JUMPING
    {"gl_jumpend_", 1, 10},           // ANIM_JUMP_END
    {"ni_%d_", 8, 12},                // ANIM_COLOR_RUN
    {"aa_dead_%d_", 8, 12},           // ANIM_COLOR_DEAD
    {"fight_effect_", 2, 12},         // ANIM_FIGHT_EFFECT
    {"fight_effectdown_", 2, 12},     // ANIM_FIGHT_EFFECT_DOWN
    {"fight_effectup_", 2, 12},       // ANIM_FIGHT_EFFECT_UP
};
// Follows the table's length, now 24. A new row has to stand at the index of its AnimType value,
// and kinds from this count on get the ball model.
constexpr int kKindCount = sizeof(kKindModels) / sizeof(kKindModels[0]);
// Its single picture is "db_ball01.png", because the frame number 1 is appended to a prefix that
// already ends in 0.
constexpr KindModel kBallModel = {"db_ball0", 1, 5};

// Hero kinds are recognised by range, so a kind that exists once per hero must be numbered at or
// below this one.
constexpr int kLastHeroKind = ANIM_JUMP_END;
constexpr int kFirstColour = 1;
constexpr int kLastColour = 4;
// Variant of the kinds that have none.
constexpr int kNoVariant = -1;
// The fast walks use the pictures of the walks; their own key keeps both speeds in the cache.
constexpr const char* kFastKeySuffix = "_fast";

bool isHeroKind(int kind) { return kind >= 0 && kind <= kLastHeroKind; }
bool isColourKind(int kind) { return kind == ANIM_COLOR_RUN || kind == ANIM_COLOR_DEAD; }
// Relies on the three fast walks having consecutive values, 7 to 9.
bool isFastWalk(int kind) { return kind >= ANIM_WALK_FAST && kind <= ANIM_WALK_DOWN_FAST; }

// An empty model has no speed; its animation then shows its frames without delay instead of forever.
float frameDelay(const AnimModel& model) {
    return model.m_framesPerSecond > 0 ? 1.0f / model.m_framesPerSecond : 0.0f;
}

// Both the building and the single-frame lookup use this name. Hero 2, ANIM_RUN, frame 10 gives
// "2_gl_run_10.png".
std::string frameName(const AnimModel& model, int frame) {
    return engine::formatString("%s%d.png", model.m_prefix.c_str(), frame);
}

}  // namespace

AnimManager* AnimManager::getInstance() {
    // Created on first use and kept for the life of the process.
    static AnimManager* const instance = new AnimManager();
    return instance;
}

AnimModel AnimManager::getAnimModel(AnimType kind, int variant) const {
    // Tested before the table is indexed, since a negative kind or one past the last row would
    // read outside it.
    const bool known = kind >= 0 && kind < kKindCount;
    const KindModel& base = known ? kKindModels[kind] : kBallModel;
    std::string prefix;
    if (isHeroKind(kind)) {
        prefix = engine::formatString("%d_%s", variant, base.prefix);
    } else if (isColourKind(kind)) {
        // Here the table's prefix is itself the format string: "ni_%d_" with colour 3 becomes
        // "ni_3_". Hero kinds instead get the variant in front, and the remaining kinds ignore it.
        prefix = engine::formatString(base.prefix, variant);
    } else {
        prefix = base.prefix;
    }
    return AnimModel(prefix, kFirstFrame, base.lastFrame, base.framesPerSecond,
                     isFastWalk(kind) ? kFastKeySuffix : "");
}

// The last frame and the speed are not part of the key, so two models that differ only in those
// would share one cache entry unless their suffixes differ. Hero 0 walking has "0_gl_walk_1", and
// walking fast "0_gl_walk_1_fast".
std::string AnimManager::getCacheKey(const AnimModel& model) {
    return engine::formatString("%s%d%s", model.m_prefix.c_str(), model.m_firstFrame, model.m_keySuffix.c_str());
}

// Covers just the rows of the table. The ball has no row, so its animation has to be added
// separately with addAnimationToCache().
void AnimManager::load() {
    const int heroes = ZibbetManager::getInstance()->getHeroNumber();
    for (int kind = 0; kind < kKindCount; ++kind) {
        engine::log("animmanager %d", kind);
        auto type = static_cast<AnimType>(kind);
        if (isColourKind(kind)) {
            for (int colour = kFirstColour; colour <= kLastColour; ++colour) addAnimationToCache(type, colour);
        } else if (isHeroKind(kind)) {
            // Hero ids run from 0 to one less than the hero number, whereas colours start at 1.
            for (int hero = 0; hero < heroes; ++hero) addAnimationToCache(type, hero);
        } else {
            addAnimationToCache(type, kNoVariant);
        }
    }
}

void AnimManager::addAnimationToCache(AnimType kind, int variant) {
    addAnimationToCacheWithModel(getAnimModel(kind, variant));
}

// Collects the model's pictures in order, taking each from the sprite frame cache or, failing
// that, from Util, and stores the result under the model's key.
void AnimManager::addAnimationToCacheWithModel(const AnimModel& model) {
    auto* frames = engine::SpriteFrameCache::getInstance();
    engine::Animation* animation = engine::Animation::create();
    for (int n = model.m_firstFrame; n <= model.m_lastFrame; ++n) {
        std::string name = frameName(model, n);
        engine::SpriteFrame* frame = frames->getSpriteFrameByName(name);
        if (!frame) {
            frame = Util::getInstance()->getFrame(name.c_str());
            if (!frame) {
                engine::log("AnimManager: frame %s is missing, left out", name.c_str());
                // A missing picture shortens the animation but does not stop it from being built
                // from the others.
                continue;
            }
            // Registered under its name so that later models with the same pictures, such as the
            // fast walks, and getAnimationFrameWithModel() find it in the cache.
            frames->addSpriteFrame(frame, name);
        }
        animation->addSpriteFrame(frame);
    }
    animation->setDelayPerUnit(frameDelay(model));
    engine::AnimationCache::getInstance()->addAnimation(animation, getCacheKey(model));
}

engine::Animation* AnimManager::getAnimation(AnimType kind, int variant) const {
    return getAnimationWithModel(getAnimModel(kind, variant));
}

engine::Animation* AnimManager::getAnimationWithModel(const AnimModel& model) const {
    // Only the key counts here, so a model passed in by a caller must have the prefix, first frame
    // and suffix it was built with.
    return engine::AnimationCache::getInstance()->getAnimation(getCacheKey(model));
}

engine::Animate* AnimManager::getAnimate(AnimType kind, int variant) const {
    engine::Animation* animation = getAnimation(kind, variant);
    return animation ? engine::Animate::create(animation) : nullptr;
}

engine::RepeatForever* AnimManager::getRepeatForever(AnimType kind, int variant) const {
    engine::Animate* animate = getAnimate(kind, variant);
    return animate ? engine::RepeatForever::create(animate) : nullptr;
}

engine::SpriteFrame* AnimManager::getAnimationFrame(AnimType kind, int frame, int variant) const {
    return getAnimationFrameWithModel(getAnimModel(kind, variant), frame);
}

engine::SpriteFrame* AnimManager::getAnimationFrameWithModel(const AnimModel& model, int frame) const {
    // Bypasses the animation cache and loads nothing: a picture is found only once it has been put
    // into the sprite frame cache, for example by building its animation.
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName(model, frame));
}

engine::Animation* AnimManager::getRangeAnimation(AnimType kind, int from, int to, int variant) const {
    return getRangeAnimationWithModel(getAnimModel(kind, variant), from, to);
}

// Picks frames by their position in the cached animation, then takes the delay from the model
// again.
engine::Animation* AnimManager::getRangeAnimationWithModel(const AnimModel& model, int from, int to) const {
    engine::Animation* cached = getAnimationWithModel(model);
    if (!cached) return nullptr;
    const auto& all = cached->getFrames();
    std::vector<engine::SpriteFrame*> frames;
    for (int n = from; n <= to; ++n) {
        // Positions outside the animation are skipped, so 9 to 12 of a ten-frame run gives frames
        // 9 and 10. The test for n >= 1 comes first because a negative n would turn into a huge
        // unsigned number in the cast.
        if (n >= 1 && static_cast<std::size_t>(n) <= all.size()) frames.push_back(all[n - 1].get());
    }
    return engine::Animation::createWithSpriteFrames(frames, frameDelay(model), 1);
}
