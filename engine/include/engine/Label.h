// Text drawn with a TrueType font through SDL2_ttf: a font file or a font name, a size, an optional box
// width (lines wrap, also inside Chinese text) and height, alignment, and its colour as a tint.
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/TextAlignment.h"
#include "engine/Texture2D.h"

namespace engine {

class Label : public Node {
public:
    // fontFile: a file along the search paths ("eurostileRegular.ttf"), else the engine's default font;
    // a name without a file ending ("Arial") selects the font that covers Chinese.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    // The platform's font (it covers Chinese), whatever the name.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* create();

    Label();
    bool init() override;

    virtual void setString(const std::string& text);
    const std::string& getString() const { return m_text; }

    const std::string& getFontName() const { return m_fontName; }
    float getTTFFontSize() const { return m_fontSize; }
    // Switches to the platform's font at this size.
    virtual void setSystemFontSize(float fontSize);
    float getSystemFontSize() const { return m_fontSize; }
    virtual void setSystemFontName(const std::string& fontName);
    bool isSystemFont() const { return m_systemFont; }

    // A width above 0 wraps the lines at it; a height above 0 fixes the box height.
    void setDimensions(float width, float height);
    Size getDimensions() const { return m_dimensions; }
    void setWidth(float width) { setDimensions(width, m_dimensions.height); }
    void setMaxLineWidth(float width) { setDimensions(width, m_dimensions.height); }
    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, m_vAlignment); }
    void setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(m_hAlignment, vAlignment); }
    TextHAlignment getHorizontalAlignment() const { return m_hAlignment; }
    TextVAlignment getVerticalAlignment() const { return m_vAlignment; }

    // The text colour; it multiplies the node's colour and opacity like a tint.
    virtual void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return m_textColor; }

    Texture2D* getTexture() const { return m_texture.get(); }
    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    bool initWith(const std::string& text, const std::string& font, float fontSize, const Size& dimensions,
                  TextHAlignment hAlignment, TextVAlignment vAlignment, bool systemFont);
    // Lays the text out again: the content size follows at once.
    void updateContent();

    std::string m_text;
    std::string m_fontName;
    float m_fontSize = 12;
    bool m_systemFont = false;
    Size m_dimensions;
    TextHAlignment m_hAlignment = TextHAlignment::LEFT;
    TextVAlignment m_vAlignment = TextVAlignment::TOP;
    Color4B m_textColor = Color4B::WHITE;
    RefPtr<Texture2D> m_texture;
};

}  // namespace engine
