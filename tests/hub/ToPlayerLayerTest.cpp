// The letter to the player: the fourth hero unlocked and the shown flag stored at once, the letter typed a
// character at a time (with the key sound in Chinese), the buttons after the last character, the back key.
#include <gtest/gtest.h>

#include <string>

#include "HubTestSupport.h"
#include "ZibbetManager.h"
#include "engine/Menu.h"
#include "scene/SelectHeroDialog.h"
#include "scene/ToPlayerLayer.h"

namespace {

// Opens the letter's scene and follows it frame by frame, from the empty label through the typing
// to the buttons. The hero's unlocking and the stored flag are there as soon as gotoScene()
// returns, while the text and the menu need frames to pass. The expected letters are written out
// here, and the typing time and the number of key sounds are worked out from their UTF-8 bytes.
// Tests that use the buttons first run typeToTheEnd() and then wait out the fade.
const std::string kEnglishLetter =
    "Dear friend:\n\n    Thank you for playing all the zibbet games! \n\n"
    "    More exciting zibbet games coming your way soon!";
// Mixes wide characters with ASCII letters, digits and line breaks, so the two counts below differ
// for it. The full-width punctuation counts as wide.
const std::string kChineseLetter =
    "亲爱的朋友：\n\n看到这里，说明您已经体验完了#Quorvantic3#里的8个游戏。非常感谢您的支持!\n\n"
    "更多好玩虐心的zibbet游戏，敬请期待！";

// Counts the bytes that do not continue a UTF-8 character, which have the form 10xxxxxx. "a：" is
// 61 EF BC 9A: 61 and EF count, BC and 9A do not, so the result is 2.
int characterCount(const std::string& text) {
    int n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// Counts only the lead bytes of longer characters, 11xxxxxx. For "a：" that is EF alone, so 1;
// plain ASCII text gives 0.
int multiByteCount(const std::string& text) {
    int n = 0;
    for (unsigned char c : text) n += (c & 0xC0) == 0xC0 ? 1 : 0;
    return n;
}

class LetterTest : public hubtest::HubTest {
protected:
    // The language has to be passed on here, since the base class takes the stage's options in its
    // constructor.
    explicit LetterTest(testkit::Stage::Options options = {}) : HubTest(options) {}

    ToPlayerLayer* openLetter() {
        toMenu();
        SceneManager::getInstance()->gotoScene(SCENE_TO_PLAYER, 0);
        // The new scene is looked up after a frame; letter() gives null as long as another screen
        // is shown.
        stage.step();
        return letter();
    }
    ToPlayerLayer* letter() const { return hubtest::shownScreen<ToPlayerLayer>(stage); }
    std::size_t keySounds(std::size_t from) const {
        std::size_t n = 0;
        for (std::size_t i = from; i < stage.audio().size(); ++i) {
            n += stage.audio()[i].file.find("keytype.mp3") != std::string::npos ? 1 : 0;
        }
        return n;
    }
    // Frames until the letter is complete, checking on the way that every shown text is a whole-character
    // prefix of the letter and that the buttons wait for the end.
    int typeToTheEnd() {
        int frames = 0;
        std::string last;
        // getTyped() is compared with size(), so it counts bytes, not characters. The limit of
        // 2000 frames ends the loop if the typing stalls, and the comparison after it then fails.
        while (letter()->getTyped() < static_cast<int>(letter()->getLetter().size()) && frames < 2000) {
            // Checked before the step, because the step that completes the text may already add
            // the buttons.
            EXPECT_EQ(letter()->getMenu(), nullptr);
            stage.step();
            ++frames;
            const std::string& shownText = letter()->getLetterLabel()->getString();
            EXPECT_EQ(letter()->getLetter().compare(0, shownText.size(), shownText), 0);
            // The first byte still hidden must begin a character. If only E4 of 亲 (E4 BA B2) were
            // shown, the next byte BA would be a continuation and the check would fail. The
            // complete text has no next byte to test.
            EXPECT_TRUE(shownText.size() == letter()->getLetter().size() ||
                        (static_cast<unsigned char>(letter()->getLetter()[shownText.size()]) & 0xC0) != 0x80)
                << "cut inside a character at byte " << shownText.size();
            last = shownText;
        }
        EXPECT_EQ(last, letter()->getLetter());
        return frames;
    }
};

TEST_F(LetterTest, OpeningUnlocksTheFourthHeroAndDropsTheTileBeforeTyping) {
    hubtest::markOpened(hubtest::kMenuGameCount);
    ASSERT_NE(toMenu(), nullptr);
    const std::size_t from = stage.javaCalls().size();
    SceneManager::getInstance()->gotoScene(SCENE_TO_PLAYER, 0);
    // No frame has run since gotoScene(), so the hero and the flag do not depend on the player
    // waiting for the text.
    EXPECT_TRUE(ZibbetManager::getInstance()->getUnLock(4));
    EXPECT_EQ(UserData::getInstance()->getValue(USERDATA_LETTER_OPENED), 1);
    EXPECT_TRUE(hubtest::contains(hubtest::javaMethods(stage, from), "event(201)"));
    stage.step();
    ASSERT_NE(letter(), nullptr);
    // One frame is shorter than the typing interval, so nothing has been typed yet.
    EXPECT_EQ(letter()->getLetterLabel()->getString(), "");
    // Anchored at its upper left corner, the label keeps its first line in place while the text
    // grows to the right and down.
    EXPECT_EQ(letter()->getLetterLabel()->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_FLOAT_EQ(letter()->getLetterLabel()->getDimensions().width, width() - 200);

    // The back key during the typing goes home; the hero stays and the letter tile does not come back.
    stage.step(20);
    stage.back();
    stage.step();
    MainLayer* menu = hubtest::shownScreen<MainLayer>(stage);
    ASSERT_NE(menu, nullptr);
    // All the games are still marked as opened, which alone would give nine tiles; the stored
    // letter flag is what takes the ninth away.
    EXPECT_EQ(menu->getLogoCount(), 8);
    EXPECT_TRUE(ZibbetManager::getInstance()->getUnLock(4));

    // Hero 4 can now be chosen.
    SelectHeroDialog* dialog = SelectHeroDialog::create(4);
    stage.scene()->addChild(dialog);
    EXPECT_TRUE(dialog->getSelectButton()->isVisible());
}

TEST_F(LetterTest, TheEnglishLetterTypesACharacterEveryTwentiethOfASecondWithoutSound) {
    ASSERT_NE(openLetter(), nullptr);
    EXPECT_EQ(letter()->getLetter(), kEnglishLetter);
    const std::size_t from = stage.audio().size();
    const int frames = typeToTheEnd();
    // 0.05 s is three frames.
    EXPECT_NEAR(frames, 3 * characterCount(kEnglishLetter), 3);
    EXPECT_EQ(keySounds(from), 0u);

    // Then the buttons fade in over a second.
    ASSERT_NE(letter()->getMenu(), nullptr);
    // The menu exists at once but starts fully transparent, so its presence alone does not mean
    // that it can be seen.
    EXPECT_EQ(letter()->getMenu()->getOpacity(), 0);
    stage.runFor(1.05f);
    EXPECT_EQ(letter()->getMenu()->getOpacity(), 255);
    EXPECT_EQ(letter()->getMenu()->getChildrenCount(), 3u);
}

TEST_F(LetterTest, TheButtonsShareRateAndGoHome) {
    ASSERT_NE(openLetter(), nullptr);
    typeToTheEnd();
    stage.runFor(1.05f);
    // The buttons' height scales with the window: 300 at 1920, 375 at 2400.
    const float y = height() / 1920 * 300;
    std::size_t from = stage.javaCalls().size();
    stage.tap(width() / 2 + 300, y);
    // The whole list is compared, so the order matters and no further call may slip in.
    EXPECT_EQ(hubtest::javaMethods(stage, from), (std::vector<std::string>{"evaluate()", "event(202)"}));

    from = stage.javaCalls().size();
    stage.tap(width() / 2 - 300, y);
    stage.runFor(1.1f);
    auto methods = hubtest::javaMethods(stage, from);
    // event(203) and the share call, and nothing else; the share follows only after about a
    // second, hence the wait before reading the list.
    ASSERT_EQ(methods.size(), 2u);
    EXPECT_EQ(methods[0], "event(203)");
    EXPECT_EQ(stage.javaCalls().back().method, "share");

    stage.tap(width() / 2, y);
    stage.step();
    EXPECT_NE(hubtest::shownScreen<MainLayer>(stage), nullptr);
}

class ChineseLetterTest : public LetterTest {
protected:
    ChineseLetterTest() : LetterTest({.chinese = true}) {}
};

TEST_F(ChineseLetterTest, TheChineseLetterTypesEveryTenthOfASecondWithTheKeySoundOnWideCharacters) {
    ASSERT_NE(openLetter(), nullptr);
    EXPECT_EQ(letter()->getLetter(), kChineseLetter);
    EXPECT_EQ(letter()->getLetterLabel()->getFontName(), "Arial");
    const std::size_t from = stage.audio().size();
    const int frames = typeToTheEnd();
    // A tenth of a second is six frames, and narrow characters take as long as wide ones; the
    // tolerance is again one character.
    EXPECT_NEAR(frames, 6 * characterCount(kChineseLetter), 6);
    // One sound for each wide character, however many bytes it has, and none for ASCII letters,
    // digits or line breaks.
    EXPECT_EQ(keySounds(from), static_cast<std::size_t>(multiByteCount(kChineseLetter)));
    EXPECT_NE(letter()->getMenu(), nullptr);
}

}  // namespace
