// Eases: wrappers that run an interval action along a curve of its progress (Robert Penner's curves).
#pragma once

#include "engine/Action.h"
#include "engine/Ref.h"

namespace engine {

// The curves, each mapping progress t in [0, 1] to eased progress, 0 at 0 and 1 at 1.
namespace tweenfunc {

inline constexpr float kBackOvershoot = 1.70158f;
inline constexpr float kElasticPeriod = 0.3f;

float easeIn(float t, float rate);     // t^rate
float easeOut(float t, float rate);    // t^(1/rate)
float easeInOut(float t, float rate);  // 0.5 (2t)^rate, then 1 - 0.5 (2 - 2t)^rate
float sineEaseIn(float t);
float sineEaseOut(float t);
float sineEaseInOut(float t);
float expoEaseIn(float t);
float expoEaseOut(float t);
float expoEaseInOut(float t);
float backEaseIn(float t);
float backEaseOut(float t);
float backEaseInOut(float t);
float bounceEaseIn(float t);
float bounceEaseOut(float t);
float bounceEaseInOut(float t);
float elasticEaseIn(float t, float period);
float elasticEaseOut(float t, float period);
float elasticEaseInOut(float t, float period);
float quadraticIn(float t);
float quadraticOut(float t);
float quadraticInOut(float t);
float cubicEaseIn(float t);
float cubicEaseOut(float t);
float cubicEaseInOut(float t);

}  // namespace tweenfunc

// Runs the action it was given (retained, not copied) and shows it at the eased progress. The inner action
// gets exactly 1 only with the last update, even where a curve touches 1 earlier (the bounces).
class ActionEase : public ActionInterval {
public:
    bool init(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float p) override;
    ActionInterval* getInnerAction() const { return m_inner.get(); }

protected:
    virtual float ease(float t) const = 0;

    RefPtr<ActionInterval> m_inner;
};

// An ease whose curve has no parameter.
template <class Self, float (*Curve)(float)>
class SimpleEase : public ActionEase {
public:
    static Self* create(ActionInterval* action) { return createRef<Self>(action); }

protected:
    float ease(float t) const override { return Curve(t); }
};

// An ease with a rate (the power of the EaseIn, EaseOut and EaseInOut curves).
template <class Self, float (*Curve)(float, float)>
class RateEase : public ActionEase {
public:
    static Self* create(ActionInterval* action, float rate) { return createRef<Self>(action, rate); }
    bool init(ActionInterval* action, float rate) {
        m_rate = rate;
        return ActionEase::init(action);
    }
    float getRate() const { return m_rate; }
    void setRate(float rate) { m_rate = rate; }

protected:
    float ease(float t) const override { return Curve(t, m_rate); }

    float m_rate = 1;
};

// An elastic ease with its period.
template <class Self, float (*Curve)(float, float)>
class ElasticEase : public ActionEase {
public:
    static Self* create(ActionInterval* action, float period = tweenfunc::kElasticPeriod) {
        return createRef<Self>(action, period);
    }
    bool init(ActionInterval* action, float period) {
        m_period = period;
        return ActionEase::init(action);
    }
    float getPeriod() const { return m_period; }
    void setPeriod(float period) { m_period = period; }

protected:
    float ease(float t) const override { return Curve(t, m_period); }

    float m_period = tweenfunc::kElasticPeriod;
};

class EaseIn final : public RateEase<EaseIn, tweenfunc::easeIn> {};
class EaseOut final : public RateEase<EaseOut, tweenfunc::easeOut> {};
class EaseInOut final : public RateEase<EaseInOut, tweenfunc::easeInOut> {};
class EaseSineIn final : public SimpleEase<EaseSineIn, tweenfunc::sineEaseIn> {};
class EaseSineOut final : public SimpleEase<EaseSineOut, tweenfunc::sineEaseOut> {};
class EaseSineInOut final : public SimpleEase<EaseSineInOut, tweenfunc::sineEaseInOut> {};
class EaseExponentialIn final : public SimpleEase<EaseExponentialIn, tweenfunc::expoEaseIn> {};
class EaseExponentialOut final : public SimpleEase<EaseExponentialOut, tweenfunc::expoEaseOut> {};
class EaseExponentialInOut final : public SimpleEase<EaseExponentialInOut, tweenfunc::expoEaseInOut> {};
class EaseBackIn final : public SimpleEase<EaseBackIn, tweenfunc::backEaseIn> {};
class EaseBackOut final : public SimpleEase<EaseBackOut, tweenfunc::backEaseOut> {};
class EaseBackInOut final : public SimpleEase<EaseBackInOut, tweenfunc::backEaseInOut> {};
class EaseBounceIn final : public SimpleEase<EaseBounceIn, tweenfunc::bounceEaseIn> {};
class EaseBounceOut final : public SimpleEase<EaseBounceOut, tweenfunc::bounceEaseOut> {};
class EaseBounceInOut final : public SimpleEase<EaseBounceInOut, tweenfunc::bounceEaseInOut> {};
class EaseElasticIn final : public ElasticEase<EaseElasticIn, tweenfunc::elasticEaseIn> {};
class EaseElasticOut final : public ElasticEase<EaseElasticOut, tweenfunc::elasticEaseOut> {};
class EaseElasticInOut final : public ElasticEase<EaseElasticInOut, tweenfunc::elasticEaseInOut> {};
class EaseQuadraticActionIn final : public SimpleEase<EaseQuadraticActionIn, tweenfunc::quadraticIn> {};
class EaseQuadraticActionOut final : public SimpleEase<EaseQuadraticActionOut, tweenfunc::quadraticOut> {};
class EaseQuadraticActionInOut final : public SimpleEase<EaseQuadraticActionInOut, tweenfunc::quadraticInOut> {};
class EaseCubicActionIn final : public SimpleEase<EaseCubicActionIn, tweenfunc::cubicEaseIn> {};
class EaseCubicActionOut final : public SimpleEase<EaseCubicActionOut, tweenfunc::cubicEaseOut> {};
class EaseCubicActionInOut final : public SimpleEase<EaseCubicActionInOut, tweenfunc::cubicEaseInOut> {};

}  // namespace engine
