// The ready screen before a game reached through the level chain: the game's name, its rule and its
// two-star target typed out with a key sound (once per position in a run), then home and play buttons.
#pragma once

#include <string>

#include "GameInfo.h"
#include "engine/Label.h"
#include "scene/BaseLayer.h"

class ReadyGameLayer : public BaseLayer {
public:
    ENGINE_CREATE_FUNC(ReadyGameLayer)

    bool init() override;
    // Types the text: updateText every 0.1 s, updateSound every 0.2 s.
    void startUpdate();
    // One step of the typewriter: the next character.
    void updateText(float dt);
    void updateSound(float dt);
    // The home and play buttons, fading in over a second when asked.
    void showMenu(bool fade);

    engine::Label* getTextLabel() const { return m_textLabel; }
    const std::string& getFullText() const { return m_fullText; }
    int getTypedCount() const { return m_typedCount; }

private:
    // Not owned: a child of the layer.
    engine::Label* m_textLabel = nullptr;
    // The rule line, an empty line and the target line.
    std::string m_fullText;
    // Bytes of the full text shown so far.
    int m_typedCount = 0;
    // The current game's row as it was when the screen was built.
    GameInfo m_gameInfo;
};
