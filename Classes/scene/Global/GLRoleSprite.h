// The stick figure of the current hero: it plays the hero's frame animations by kind (stand, run, walk,
// fight, die, jump with a spin) under the animation tag, and a timed drop to a height under the movement tag.
#pragma once

#include <functional>

#include "scene/Global/GLSPrite.h"

class GLRoleSprite : public GLSPrite {
public:
    using Done = std::function<void()>;

    static GLRoleSprite* create(AnimType type, float height, int frame);
    // Shows frame `frame` of the current hero's animation, scaled so the figure is `height` tall.
    void init(AnimType type, float height, int frame);

    // Does not stop a running animation, which replaces the frame on its next step.
    void glDisplayFrame(AnimType type, int frame);
    void glRunAnimation(AnimType type);
    // A duration above 0.000001 spreads the cached animation over it, for every later play too.
    void glRunAnimationWithTimes(AnimType type, int times, const Done& done, float duration);

    void glStayStand(bool flip);
    void glStayFight(bool flip);
    void glRunRunAnim(bool flip);
    void glRunWalkAnim(bool flip);
    void glRunWalkUpAnim();
    void glRunWalkDownAnim();
    void glRunWalkFastAnim(bool flip);
    void glRunWalkFastUpAnim();
    void glRunWalkFastDownAnim();
    void glRunStandAnim();
    void glRunFightAnim(const Done& done, bool flip);
    void glRunFightUpAnim(const Done& done);
    void glRunFightDownAnim(const Done& done);
    void glRunDeadAnim(float duration, const Done& done);
    void glRunJumpAnimForever();
    void glRunJumpAnim(float duration, int turns);
    // A fall (or rise) to the target's height, x kept; `time` is the time of a drop over the window height.
    void glRunDropAction(float time, engine::Vec2 target, const Done& done, bool dead);

    float getHeight() const { return m_height; }

private:
    static int heroId();

    float m_height = 0;
};
