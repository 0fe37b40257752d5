// The hero dialog's star corner: the stars collected in the menu games, and the hint of how many unlock
// the star hero.
#pragma once

#include "engine/Label.h"
#include "engine/Node.h"

class StarInfoNode : public engine::Node {
public:
    ENGINE_CREATE_FUNC(StarInfoNode)
    bool init() override;

    // The hint for n stars.
    void changeStarNumber(int n);

    engine::Label* getHint() const { return m_hint; }
    engine::Label* getTotalLabel() const { return m_total; }

private:
    // Children of this node.
    engine::Label* m_hint = nullptr;
    engine::Label* m_total = nullptr;
};
