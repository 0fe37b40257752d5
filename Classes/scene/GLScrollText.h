// A one-line ticker for the remote configuration's notice: it runs from the right edge of the window to
// the left, over and over, on at most five tickers after each new notice.
#pragma once

#include <string>

#include "engine/Label.h"
#include "engine/Node.h"

class GLScrollText : public engine::Node {
public:
    ENGINE_CREATE_FUNC(GLScrollText)

    bool init() override;
    // Shows the text and starts its endless run at a quarter of the window width a second.
    void scrollText(const std::string& text);

    engine::Label* getLabel() const { return m_label; }

private:
    // Not owned: a child of the ticker.
    engine::Label* m_label = nullptr;
};
