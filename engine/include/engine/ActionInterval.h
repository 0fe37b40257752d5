// Interval actions: movers, property changes, delays and the composites that run other actions.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/Action.h"
#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

// The largest progress below 1. A wrapper uses it where its own mapping lands on exactly 1 before its end,
// so that an inner action still sees progress 1 only once, at the very end.
inline constexpr float kProgressBelowOne = 0x1.fffffep-1f;

// Keeps a mover on its path relative to where its target really is: a move made by anything else between
// two steps (another action, the game itself) shifts the rest of the path instead of being undone. This is
// what lets a vertical spline jump and a sideways walk run on one figure at the same time.
class PositionTrack {
public:
    void start(Node* target);
    // The sum of the outside moves since the start, including any made since the last step.
    Vec2 shift(Node* target);
    // Records where the target ended up after this action's own move.
    void moved(Node* target);

private:
    Vec2 m_previous;
    Vec2 m_shift;
};

// --- movers (all set the position through the node's virtual setPosition) ---

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta) { return createRef<MoveBy>(duration, delta); }
    bool init(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float p) override;

protected:
    Vec2 m_delta;
    Vec2 m_startPosition;
    PositionTrack m_track;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position) { return createRef<MoveTo>(duration, position); }
    bool init(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;

private:
    Vec2 m_endPosition;
};

// Jumps along parabolas: offset y = height * 4 f (1 - f) on top of the straight line, f the fraction of the
// current jump.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps) {
        return createRef<JumpBy>(duration, delta, height, jumps);
    }
    bool init(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float p) override;

protected:
    Vec2 m_delta;
    float m_height = 0;
    int m_jumps = 0;
    Vec2 m_startPosition;
    PositionTrack m_track;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps) {
        return createRef<JumpTo>(duration, position, height, jumps);
    }
    bool init(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;

private:
    Vec2 m_endPosition;
};

// A cubic Bezier curve from the start through two control points to the end.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};
using ccBezierConfig = BezierConfig;

// The points of the configuration are relative to the start position.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config) { return createRef<BezierBy>(duration, config); }
    bool init(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float p) override;

protected:
    BezierConfig m_config;
    Vec2 m_startPosition;
    PositionTrack m_track;
};

// The points of the configuration are absolute; the curve still starts where the target stands.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config) { return createRef<BezierTo>(duration, config); }
    bool init(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;

private:
    BezierConfig m_toConfig;
};

// --- scale, rotation, opacity, colour, visibility ---

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return createRef<ScaleTo>(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY) {
        return createRef<ScaleTo>(duration, scaleX, scaleY);
    }
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float p) override;

protected:
    float m_endScaleX = 1;
    float m_endScaleY = 1;
    float m_startScaleX = 1;
    float m_startScaleY = 1;
    float m_deltaX = 0;
    float m_deltaY = 0;
};

// Multiplies the scale the target has at the start.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale) { return createRef<ScaleBy>(duration, scale, scale); }
    static ScaleBy* create(float duration, float scaleX, float scaleY) {
        return createRef<ScaleBy>(duration, scaleX, scaleY);
    }
    void startWithTarget(Node* target) override;
};

// Degrees, clockwise positive, the shortest way round (at most 180 degrees either way).
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees) { return createRef<RotateTo>(duration, degrees); }
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float p) override;

private:
    float m_endAngle = 0;
    float m_startAngle = 0;
    float m_diffAngle = 0;
};

// Degrees, clockwise positive, added to the rotation at the start.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaDegrees) { return createRef<RotateBy>(duration, deltaDegrees); }
    bool init(float duration, float deltaDegrees);
    void startWithTarget(Node* target) override;
    void update(float p) override;

private:
    float m_delta = 0;
    float m_startAngle = 0;
};

// From the opacity at the start to the given one.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity) { return createRef<FadeTo>(duration, opacity); }
    bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float p) override;

protected:
    uint8_t m_toOpacity = 0;
    uint8_t m_fromOpacity = 0;
};

// To 255 from the current opacity.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration) { return createRef<FadeIn>(duration); }
    bool init(float duration) { return FadeTo::init(duration, 255); }
};

// To 0 from the current opacity.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration) { return createRef<FadeOut>(duration); }
    bool init(float duration) { return FadeTo::init(duration, 0); }
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
        return createRef<TintTo>(duration, Color3B(red, green, blue));
    }
    static TintTo* create(float duration, const Color3B& color) { return createRef<TintTo>(duration, color); }
    bool init(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float p) override;

private:
    Color3B m_to;
    Color3B m_from;
};

// Adds to each channel of the colour at the start; the result is held to 0..255.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
        return createRef<TintBy>(duration, deltaRed, deltaGreen, deltaBlue);
    }
    bool init(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    void startWithTarget(Node* target) override;
    void update(float p) override;

private:
    int16_t m_deltaR = 0;
    int16_t m_deltaG = 0;
    int16_t m_deltaB = 0;
    Color3B m_from;
};

// Hidden for the first half of each blink, shown for the second; the visibility the target had at the
// start comes back at the end (and when the action is stopped through stop()).
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int blinks) { return createRef<Blink>(duration, blinks); }
    bool init(float duration, int blinks);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float p) override;

private:
    int m_times = 0;
    bool m_originalVisible = false;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration) { return createRef<DelayTime>(duration); }
    bool init(float duration) { return initWithDuration(duration); }
    void update(float) override {}
};

// --- composites ---
// Composites keep (retain) the very actions they are given; they never copy them, so one object is started
// and stepped again where a part repeats.

// The base of the composites: it notices when a part's callback has ended the current run (this action was
// started again, or its stop() was called), so that no further part runs in that tick. A callback that stops
// it through the node, or removes the target, does not end the run: the parts due in that tick still run (on
// the removed target, which stays alive until the tick is over).
class ActionComposite : public ActionInterval {
public:
    void startWithTarget(Node* target) override;

protected:
    unsigned currentRun() const { return m_runs; }
    bool interrupted(unsigned run) const;

private:
    unsigned m_runs = 0;
};

// Runs its parts one after the other. Each part is started when the one before it ends, in the same tick;
// parts that take no time (instants, zero-length intervals) end in the tick they are reached, and the parts
// after the last interval run in the tick in which it completes.
class Sequence : public ActionComposite {
public:
    // Null parts are left out (a trailing null, the classic list terminator, without a log line).
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions) { return createRef<Sequence>(actions); }
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions) {
        return create(std::vector<FiniteTimeAction*>(actions));
    }
    template <class... Rest>
        requires(std::convertible_to<Rest, FiniteTimeAction*> && ...)
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
        return create(std::vector<FiniteTimeAction*>{first, second});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float p) override;

    std::size_t getPartCount() const { return m_parts.size(); }
    FiniteTimeAction* getPart(std::size_t index) const;

private:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        float start = 0;
        float end = 0;
    };
    std::vector<Part> m_parts;
    std::size_t m_current = 0;
    bool m_currentStarted = false;
};

// Runs its parts together; it lasts as long as the longest.
class Spawn : public ActionComposite {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions) { return createRef<Spawn>(actions); }
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions) {
        return create(std::vector<FiniteTimeAction*>(actions));
    }
    template <class... Rest>
        requires(std::convertible_to<Rest, FiniteTimeAction*> && ...)
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
        return create(std::vector<FiniteTimeAction*>{first, second});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float p) override;

private:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        bool finished = false;
    };
    std::vector<Part> m_parts;
};

// Runs the same action `times` times: at the end of each lap it is started again and given the time left
// over from the lap.
class Repeat : public ActionComposite {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times) { return createRef<Repeat>(action, times); }
    bool init(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float p) override;

    FiniteTimeAction* getInnerAction() const { return m_inner.get(); }
    unsigned getTimes() const { return m_times; }

private:
    RefPtr<FiniteTimeAction> m_inner;
    unsigned m_times = 0;
    unsigned m_completed = 0;
    bool m_lapStarted = false;
};

// Runs the same action again and again, started anew (startWithTarget) at each lap, which gets the time
// left over from the lap before; a lap of no length runs once a tick. It never ends, so it is run on a node
// (or wrapped in Speed), never made a part of a sequence.
class RepeatForever : public ActionComposite {
public:
    // Whole laps that fit in one step beyond this many are dropped (only the remainder is kept), so that a
    // very short lap cannot stall a frame.
    static constexpr int kMaxLapsPerStep = 64;

    static RepeatForever* create(ActionInterval* action) { return createRef<RepeatForever>(action); }
    bool init(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float) override {}
    bool isDone() const override { return false; }

    ActionInterval* getInnerAction() const { return m_inner.get(); }

private:
    RefPtr<ActionInterval> m_inner;
};

// Runs an action at a settable pace: the inner action gets dt x speed.
class Speed : public Action {
public:
    static Speed* create(ActionInterval* action, float speed) { return createRef<Speed>(action, speed); }
    bool init(ActionInterval* action, float speed);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;

    float getSpeed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }
    ActionInterval* getInnerAction() const { return m_inner.get(); }

private:
    RefPtr<ActionInterval> m_inner;
    float m_speed = 1;
};

}  // namespace engine
