// Moves a progress timer's percentage from one value to another over a duration.
#pragma once

#include "engine/Action.h"

namespace engine {

class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    void update(float progress) override;

private:
    ProgressFromTo() = default;
    float m_from = 0;
    float m_to = 0;
};

}  // namespace engine
