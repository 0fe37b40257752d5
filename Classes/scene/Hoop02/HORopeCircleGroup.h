// The hoops of the hoops 2 game, oldest first: hangs new ones and judges them every frame.
#pragma once

#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"

class HORopeCircleGroup : public engine::Node {
public:
    ENGINE_CREATE_FUNC(HORopeCircleGroup)

    bool init() override { return true; }

    void startGame();
    void stopGame();
    // Hangs one new hoop one window to the right of the standing point.
    void generateNewCircles();
    void changeJumpStatus(bool front);
    // True when there is no hoop or the newest one's centre has passed the figure's back.
    bool shouldGenerateNextOne() const;
    void checkPosAndCollision(float dt);

private:
    // checkPosAndCollision()'s copy of the hoops, between frames.
    std::vector<engine::RefPtr<engine::Node>> m_childrenWalked;
};
