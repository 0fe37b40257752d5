// The settings dialog over the main menu: the music and sound switches, the leaderboard, sharing and rating
// the app, and a close button.
#pragma once

#include "scene/CheckBox.h"
#include "scene/WQDialog.h"

class SettingLayer : public WQDialog {
public:
    ENGINE_CREATE_FUNC(SettingLayer)
    bool init() override;

    CheckBox* getMusicSwitch() const { return m_musicSwitch; }
    CheckBox* getSoundSwitch() const { return m_soundSwitch; }

private:
    // Not owned: items of the dialog's menu.
    CheckBox* m_musicSwitch = nullptr;
    CheckBox* m_soundSwitch = nullptr;
};
