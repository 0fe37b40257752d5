// Moves a progress timer's percentage from where it stands to a value over a duration.
#pragma once

#include "engine/Action.h"

namespace engine {

class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    ProgressTo() = default;
    float m_from = 0;
    float m_to = 0;
};

}  // namespace engine
