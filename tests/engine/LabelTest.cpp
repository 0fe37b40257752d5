// Labels: fonts and fallbacks, wrapping (also in Chinese without spaces), line breaks, alignment, size.
#include "MediaFixture.h"
#include "engine/Label.h"

using namespace engine;

namespace {

// Measures labels mostly by their content size, which must be right as soon as a label is created
// or changed, and compares one drawn label with a stored picture. Expected heights are multiples
// of a measured line height, so they don't depend on a particular font's metrics. The stage is 96
// x 64, which puts its middle at (48, 32).
class LabelTest : public mediatest::MediaTest {
protected:
    void SetUp() override { startStage(96, 64); }
};

// Measures a one-line label in the same font, so a missing font goes through the same fallback as
// the label under test.
float lineHeight(const std::string& font, float size) {
    return Label::createWithTTF("Ag", font, size)->getContentSize().height;
}

}  // namespace

TEST_F(LabelTest, FontFilesFallBackAndArialCoversChinese) {
    mediatest::LogCapture log;
    Label* latin = Label::createWithTTF("Score 12", "eurostileRegular.ttf", 30);
    Label::createWithTTF("again", "eurostileRegular.ttf", 30);
    // Two labels ask for the missing font, but it is logged once.
    EXPECT_EQ(log.count("font eurostileRegular.ttf not found"), 1);
    EXPECT_GT(latin->getContentSize().width, 60);
    EXPECT_NEAR(latin->getContentSize().height, lineHeight("eurostileRegular.ttf", 30), 0.01);
    EXPECT_EQ(latin->getAnchorPoint(), Vec2(0.5f, 0.5f));

    Label* chinese = Label::createWithTTF("时间到", "Arial", 50);
    // Chinese characters are about as wide as the font size: 3 x 50 = 150.
    EXPECT_NEAR(chinese->getContentSize().width, 150, 8);
    // Full-width brackets in the Latin font come from the Chinese font glyph by glyph.
    float plain = Label::createWithTTF("name", "eurostileRegular.ttf", 40)->getContentSize().width;
    float bracketed = Label::createWithTTF("【name】", "eurostileRegular.ttf", 40)->getContentSize().width;
    // The two brackets add about 40 each.
    EXPECT_NEAR(bracketed - plain, 80, 8);
}

TEST_F(LabelTest, WrapsAtTheWidthAtSpacesInsideChineseAndAtLineBreaks) {
    float line = lineHeight("Arial", 20);
    struct Case {
        const char* text;
        float width;
        int lines;
    };
    // Width 0 means no wrapping, so only line breaks count there. In "a\n\nb" the empty middle
    // line still takes a full line's height.
    const Case cases[] = {
        {"one two three four five", 0, 1},
        {"one two three four five", 90, 3},
        {"点击屏幕让zibbet插入空隙", 0, 1},
        {"点击屏幕让zibbet插入空隙", 100, 3},
        {"first\nsecond", 0, 2},
        {"a\n\nb", 0, 3},
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithTTF(c.text, "Arial", 20, Size(c.width, 0));
        EXPECT_NEAR(label->getContentSize().height, line * static_cast<float>(c.lines), 0.01) << c.text;
        // A wrapped label reports the width it was given, not that of its longest line.
        if (c.width > 0) {
            EXPECT_EQ(label->getContentSize().width, c.width) << c.text;
        }
    }
    // Closing punctuation never starts a line.
    Label* punctuated = Label::createWithTTF("一二三四，五", "Arial", 20, Size(80, 0));
    // Four characters of 20 fill the 80, so the comma falls right at the edge.
    EXPECT_NEAR(punctuated->getContentSize().height, line * 2, 0.01);
}

TEST_F(LabelTest, StringSizeAndFontChangesUpdateTheContentSizeAtOnce) {
    Label* label = Label::createWithTTF("1", "eurostileRegular.ttf", 40);
    float one = label->getContentSize().width;
    label->setString("1000");
    EXPECT_EQ(label->getString(), "1000");
    EXPECT_GT(label->getContentSize().width, 3 * one);
    // Changing the system font size also turns a font-file label into a system font label, so its
    // height is now Arial's.
    label->setSystemFontSize(20);
    EXPECT_TRUE(label->isSystemFont());
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 20);
    EXPECT_NEAR(label->getContentSize().height, lineHeight("Arial", 20), 0.01);
    Label* boxed = Label::createWithSystemFont("x", "Arial", 20, Size(50, 40), TextHAlignment::CENTER,
                                               TextVAlignment::CENTER);
    EXPECT_EQ(boxed->getContentSize(), Size(50, 40));
    label->setString("");
    EXPECT_EQ(label->getContentSize().width, 0);
}

TEST_F(LabelTest, WrappedCentredTintedLabelMatchesItsPicture) {
    Label* label = Label::createWithTTF("Touch to jump 1 to 3 times", "Arial", 14, Size(80, 0),
                                        TextHAlignment::CENTER);
    label->setColor(Color3B(255, 0, 0));
    label->setPosition(48, 32);
    m_scene->addChild(label);
    // The frame has to be drawn before the renderer's picture can be compared.
    m_stage->step(1);
    EXPECT_EQ(label->getContentSize().width, 80);
    EXPECT_NEAR(label->getContentSize().height, lineHeight("Arial", 14) * 3, 0.01);
    EXPECT_TRUE(pixelcheck::matchesGolden(*m_renderer, "wrapped_label", 24));
}
