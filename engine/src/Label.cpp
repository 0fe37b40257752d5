// Labels.
#include "engine/Label.h"

#include <cmath>

#include "TextRaster.h"
#include "engine/Renderer.h"

namespace engine {

namespace {

// Turns text into a texture and draws it as one tinted quad. The factories reach initWith through
// makeLabel, which deletes the label if setup fails. Setup and the setters for text, font, box and
// alignment all end in updateContent, which has the shared TextRaster build a new texture and
// takes over its size. The text colour is not part of the texture but is applied in draw, so
// changing it needs no new rendering.
template <class Init>
Label* makeLabel(Init&& init) {
    auto* label = new Label();
    if (init(*label)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return makeLabel([&](Label& l) {
        return l.initWith(text, fontFile, fontSize, dimensions, hAlignment, vAlignment, false);
    });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return makeLabel([&](Label& l) {
        return l.initWith(text, fontName, fontSize, dimensions, hAlignment, vAlignment, true);
    });
}

Label* Label::create() { return createRef<Label>(); }

// Labels are placed by their centre.
Label::Label() { m_anchorPoint = Vec2(0.5f, 0.5f); }

bool Label::init() { return initWith("", "Arial", 12, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP, true); }

bool Label::initWith(const std::string& text, const std::string& font, float fontSize, const Size& dimensions,
                     TextHAlignment hAlignment, TextVAlignment vAlignment, bool systemFont) {
    m_text = text;
    m_fontName = font;
    m_fontSize = fontSize;
    m_dimensions = dimensions;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    // Tells resolveFont how to read m_fontName: as a system font name or as a font file.
    m_systemFont = systemFont;
    updateContent();
    return true;
}

void Label::setString(const std::string& text) {
    // Setting the same text again is common, and this skips the costly rendering.
    if (text == m_text) return;
    m_text = text;
    updateContent();
}

void Label::setSystemFontSize(float fontSize) {
    // An equal size is only a no-op for a label that already uses a system font; a font-file label
    // must still switch over and be rendered again.
    if (m_systemFont && fontSize == m_fontSize) return;
    m_systemFont = true;
    m_fontSize = fontSize;
    updateContent();
}

void Label::setSystemFontName(const std::string& fontName) {
    m_systemFont = true;
    m_fontName = fontName;
    updateContent();
}

void Label::setDimensions(float width, float height) {
    Size dims(width, height);
    if (dims == m_dimensions) return;
    m_dimensions = dims;
    updateContent();
}

// Changes the horizontal alignment only and keeps the current vertical one.
void Label::setAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, m_vAlignment); }

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (hAlignment == m_hAlignment && vAlignment == m_vAlignment) return;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    updateContent();
}

void Label::setTextColor(const Color4B& color) { m_textColor = color; }

void Label::updateContent() {
    auto& raster = detail::TextRaster::getInstance();
    detail::TextStyle style;
    style.fontPath = raster.resolveFont(m_fontName, m_systemFont);
    // The rasteriser takes whole sizes, so 12.4 renders as 12 and 12.5 as 13.
    style.size = static_cast<int>(std::lround(m_fontSize));
    style.box = m_dimensions;
    style.hAlign = m_hAlignment;
    style.vAlign = m_vAlignment;
    detail::RenderedText rendered = raster.render(m_text, style);
    // The texture may be null, in which case draw skips the label; the content size is still
    // updated.
    m_texture = rendered.texture;
    setContentSize(rendered.contentSize);
}

void Label::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!m_texture) return;
    const Color3B& c = getDisplayedColor();
    // Multiplies two 0 to 255 channels and scales back: 128 * 128 / 255 gives 64, and 255 leaves
    // the other factor unchanged. The products are formed in int, so they do not overflow a byte
    // before the division.
    Color4B tint(static_cast<uint8_t>(c.r * m_textColor.r / 255), static_cast<uint8_t>(c.g * m_textColor.g / 255),
                 static_cast<uint8_t>(c.b * m_textColor.b / 255),
                 static_cast<uint8_t>(getDisplayedOpacity() * m_textColor.a / 255));
    // The quad follows the texture's pixel size, which need not equal the content size set from
    // the rasteriser.
    float w = static_cast<float>(m_texture->getPixelsWide()), h = static_cast<float>(m_texture->getPixelsHigh());
    // Corners run bottom left, bottom right, top left, top right. The v coordinate is 1 at the
    // bottom and 0 at the top because node space has y pointing up; swapping the rows would turn
    // the text upside down.
    TexturedQuad quad{{Vec2(0, 0), Vec2(w, 0), Vec2(0, h), Vec2(w, h)},
                      {Vec2(0, 1), Vec2(1, 1), Vec2(0, 0), Vec2(1, 0)}};
    renderer.drawQuad(quad, transform, m_texture.get(), tint);
}

}  // namespace engine
