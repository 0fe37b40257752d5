// The ring of four platforms of the Ninja game: it scrolls them leftwards and places each one that has
// left the window again after the last.
#pragma once

#include "engine/Node.h"

class NIStick;

class NIStickGroup : public engine::Node {
public:
    ENGINE_CREATE_FUNC(NIStickGroup)

    static constexpr int kStickCount = 4;

    bool init() override;
    void update(float dt) override;

    void startRun();
    void stopRun();
    void resetStickStatus(NIStick* stick);
    // The platform spanning x = 200, or null.
    NIStick* getCurStick() const;

    NIStick* getStick(int index) const;
    engine::Node* getInnerNode() const { return m_innerNode; }

private:
    // Descendants of this group; the tree owns them.
    engine::Node* m_innerNode = nullptr;
    NIStick* m_lastStick = nullptr;
};
