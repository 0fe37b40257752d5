// The loading screen's bar: a frame picture with a bar that fills from its left edge, one share per step.
#pragma once

#include "engine/Node.h"
#include "engine/ProgressTimer.h"

class ProgressNode : public engine::Node {
public:
    // The result of the set-up is not looked at: the bar is there whatever its pictures.
    static ProgressNode* create(int total);
    virtual bool initWithTotal(int total);

    // Counts n more steps; the bar never passes 100 %.
    void addValue(int n);
    // Exactly total steps counted.
    bool isComplete() const;

    float getPercentage() const;
    int getTotal() const { return m_total; }
    int getDone() const { return m_done; }

private:
    // A child of this node.
    engine::ProgressTimer* m_bar = nullptr;
    int m_total = 0;
    int m_done = 0;
};
