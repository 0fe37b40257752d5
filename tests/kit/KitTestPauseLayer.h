// Stands in for the pause screen: a modal dialog whose one button resumes the game the way the pause screen
// does (it posts "EVENT_RESUME", enters every layer of the scene again and removes itself).
#pragma once

#include "scene/WQDialog.h"

class RZScaleButton;

class KitTestPauseLayer : public WQDialog {
public:
    ENGINE_CREATE_FUNC(KitTestPauseLayer)
    bool init() override;
    static void resumeGame();

    RZScaleButton* getResumeButton() const { return m_resume; }

private:
    RZScaleButton* m_resume = nullptr;  // a child of this dialog's menu
};
