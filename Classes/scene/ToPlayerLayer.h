// The letter to the player, offered once the eight menu games were all played: it unlocks the fourth
// hero, shows it dancing, types a short thank-you letter and then offers sharing, home and rating.
#pragma once

#include <string>

#include "scene/BaseLayer.h"
#include "engine/Label.h"
#include "engine/Menu.h"

class ToPlayerLayer : public BaseLayer {
public:
    ENGINE_CREATE_FUNC(ToPlayerLayer)
    bool init() override;

    void startUpdate();
    // Shows one more character of the letter.
    void updateText(float dt);
    void showMenu(bool fadeIn);

    engine::Label* getLetterLabel() const { return m_letterLabel; }
    const std::string& getLetter() const { return m_letter; }
    int getTyped() const { return m_typed; }
    // Null until the letter is complete.
    engine::Menu* getMenu() const { return m_menu; }

private:
    static std::string composeLetter();

    // Children of this layer.
    engine::Label* m_letterLabel = nullptr;
    std::string m_letter;
    int m_typed = 0;
    engine::Menu* m_menu = nullptr;
};
