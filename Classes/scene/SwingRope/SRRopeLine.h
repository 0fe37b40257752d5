// The ring of four ropes of the swing rope game: the rope the figure hangs on, the next ones, and the
// scroll by half a screen per catch that sends the rope left behind to the far end.
#pragma once

#include "engine/Node.h"

class SRSwingRope;

class SRRopeLine : public engine::Node {
public:
    static constexpr int kRopeCount = 4;

    ENGINE_CREATE_FUNC(SRRopeLine)

    bool init() override;

    // Advances the current rope by n and scrolls by n half-screens; touch comes back when the scroll ends.
    void moveScene(int n);
    // Moves each rope whose pivot has left the screen on the left to the far end, with a fresh offset.
    void checkRopesPoss();
    SRSwingRope* getCurSwingRope() const;
    SRSwingRope* getNextSwingRope() const;
    SRSwingRope* getNextNextSwingRope() const;

    int getCurIndex() const { return m_curIndex; }
    // In creation order, 0 to 3.
    SRSwingRope* getRope(int index) const;

private:
    // A child of this node; it owns the ropes.
    engine::Node* m_container = nullptr;
    int m_curIndex = 0;
};
