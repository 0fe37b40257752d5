// The boxing game's stack of ten boxes, recycled from the bottom to the top as they are punched out.
#pragma once

#include "engine/Node.h"

class BOBoxSprite;

class BOBoxGroup : public engine::Node {
public:
    ENGINE_CREATE_FUNC(BOBoxGroup)

    bool init() override;

    // Puts the box on top of the stack with a new barrier state.
    void resetBoxStatus(BOBoxSprite* box);
    // The punch of a figure standing left of the stack (true) or right of it.
    void hitBottomBox(bool fromLeft);
    void checkCollision();
    // True, after the crash sound and the layer's stop, when the box's barrier is on the figure's side.
    bool isCollision(BOBoxSprite* box);

    int getHitCount() const { return m_hitCount; }
    int getBoxCount() const { return m_boxCount; }
    engine::Node* getBoxContainer() const { return m_boxContainer; }
    BOBoxSprite* getTopBox() const { return m_topBox; }
    // The box `above` places over the bottom one (0: the bottom box itself).
    BOBoxSprite* getStackBox(int above) const;

private:
    int m_hitCount = 0;
    // Descendants of this group; the tree owns them.
    engine::Node* m_boxContainer = nullptr;
    BOBoxSprite* m_topBox = nullptr;
    int m_boxCount = 0;
    int m_boxesWithoutBarrier = 0;
};
