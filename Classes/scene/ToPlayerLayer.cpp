// The letter to the player.
#include "scene/ToPlayerLayer.h"

#include "AnimManager.h"
#include "DeviceLanguage.h"
#include "MusicManager.h"
#include "SceneManager.h"
#include "UserData.h"
#include "ZibbetManager.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "helper/PlatformUtil.h"
#include "scene/GameFont.h"
#include "scene/RZScaleButton.h"

namespace {

constexpr int kLetterHero = 4;
constexpr int kMenuGameCount = 8;
constexpr int kEventLetterOpened = 201;
constexpr int kEventLetterRated = 202;
constexpr int kEventLetterShared = 203;
constexpr const char* kSharePicture = "share_icon.png";

constexpr float kFigureScale = 0.7f;
constexpr float kFigureBelowTop = 100;
constexpr float kCaptionFontSize = 60;
constexpr float kCaptionGap = 80;
constexpr float kLetterFontSize = 55;
constexpr float kLetterMargin = 100;
constexpr float kLetterGap = 120;
constexpr engine::Color3B kTextColour{65, 59, 71};
constexpr float kTypeSecondsChinese = 0.1f;
constexpr float kTypeSecondsEnglish = 0.05f;

constexpr float kDesignHeight = 1920;
constexpr float kButtonY = 300;
constexpr float kButtonSpacing = 300;
constexpr float kMenuFadeSeconds = 1.0f;

// Bytes of the UTF-8 character that starts with this byte; a stray continuation byte counts as one.
int utf8Length(unsigned char lead) {
    // The high bits of the first byte give the length: 0xE4, which starts many Chinese characters,
    // masks to 0xE0 and so means 3 bytes.
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

}  // namespace

std::string ToPlayerLayer::composeLetter() {
    if (isChineseLanguage()) {
        return std::string("亲爱的朋友：") + "\n\n" + "看到这里，说明您已经体验完了#" + "Quorvantic3" + "#里的" +
               std::to_string(kMenuGameCount) + "个游戏。非常感谢您的支持!" + "\n\n" +
               "更多好玩虐心的zibbet游戏，敬请期待！";
    }
    return std::string("Dear friend:") + "\n\n" + "    Thank you for playing all the zibbet games! " + "\n\n" +
           "    More exciting zibbet games coming your way soon!";
}

bool ToPlayerLayer::init() {
    if (!BaseLayer::init()) return false;
    PlatformUtil::getInstance()->event(kEventLetterOpened);
    addGameBackground();

    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    AnimManager* anims = AnimManager::getInstance();
    engine::SpriteFrame* first = anims->getAnimationFrame(ANIM_SHOW, 1, kLetterHero);
    // Without the frame an empty sprite takes its place, so the positions below can still be
    // worked out.
    engine::Sprite* figure = first ? engine::Sprite::createWithSpriteFrame(first) : engine::Sprite::create();
    figure->setScale(kFigureScale);
    // The content size ignores the scale, so the shown height is worked out here. A picture 500
    // high shows as 350; in a window 1920 high its centre is then at 1920 - 175 - 100 = 1645 and
    // the caption at 1645 - 175 - 80 = 1390.
    const float h = figure->getContentSize().height * kFigureScale;
    figure->setPosition(engine::Vec2(win.width / 2, win.height - h / 2 - kFigureBelowTop));
    addChild(figure);
    if (engine::RepeatForever* dance = anims->getRepeatForever(ANIM_SHOW, kLetterHero)) figure->runAction(dance);

    engine::Label* caption =
        engine::Label::createWithTTF(isChineseLanguage() ? "解锁成功" : "Unlocked", gameFontName(), kCaptionFontSize);
    caption->setColor(kTextColour);
    caption->setPosition(engine::Vec2(win.width / 2, figure->getPositionY() - h / 2 - kCaptionGap));
    addChild(caption);

    m_letter = composeLetter();
    ZibbetManager::getInstance()->unLock(kLetterHero);

    // The fixed width wraps the text, at 880 in a window 1080 wide, and the height of 0 lets it
    // grow with the letter.
    m_letterLabel = engine::Label::createWithTTF("", gameFontName(), kLetterFontSize,
                                                 engine::Size(win.width - 2 * kLetterMargin, 0),
                                                 engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    // Anchored at its top left corner, the label grows downwards and the lines already typed stay
    // where they are.
    m_letterLabel->setAnchorPoint(engine::Vec2(0, 1));
    m_letterLabel->setPosition(engine::Vec2(kLetterMargin, caption->getPositionY() - kLetterGap));
    m_letterLabel->setColor(kTextColour);
    addChild(m_letterLabel);

    // Stored before the typing starts, so that leaving early keeps the hero and the menu drops the tile.
    UserData::getInstance()->setValue(USERDATA_LETTER_OPENED, 1);
    startUpdate();
    return true;
}

void ToPlayerLayer::startUpdate() {
    // One character appears per tick, so the Chinese letter, with fewer characters, is typed at
    // half the pace of the English one.
    schedule(&ToPlayerLayer::updateText, isChineseLanguage() ? kTypeSecondsChinese : kTypeSecondsEnglish);
}

void ToPlayerLayer::updateText(float) {
    // Both this length and m_typed count bytes, not characters.
    const int length = static_cast<int>(m_letter.size());
    if (m_typed < length) {
        const int bytes = utf8Length(static_cast<unsigned char>(m_letter[static_cast<std::size_t>(m_typed)]));
        // Moves on by a whole character, so the text shown never ends in the middle of one: after
        // two Chinese characters m_typed is 6.
        m_typed += bytes;
        // Line breaks, spaces and digits are single bytes and appear without the sound, as does
        // the whole English letter.
        if (bytes > 1 && isChineseLanguage()) MusicManager::getInstance()->playEffect(EFFECT_KEY_TYPE, false);
    }
    // Tested after the step, so the tick that shows the last character also brings the menu.
    // Unscheduling keeps a later tick from building a second menu, and setting m_typed to the
    // length corrects a last character that claims more bytes than are left.
    if (m_typed >= length) {
        m_typed = length;
        unschedule(&ToPlayerLayer::updateText);
        showMenu(true);
    }
    m_letterLabel->setString(m_letter.substr(0, static_cast<std::size_t>(m_typed)));
}

void ToPlayerLayer::showMenu(bool fadeIn) {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    // The height follows the window, 300 at 1920 and 150 at 960, while the spacing between the
    // buttons is fixed.
    const float y = win.height / kDesignHeight * kButtonY;

    // The three button callbacks capture nothing and fetch the managers when pressed, so they
    // don't depend on this layer's state.
    RZScaleButton* share = RZScaleButton::create("share2_btn.png", [](engine::Ref*) {
        PlatformUtil* platform = PlatformUtil::getInstance();
        platform->catchShareImageFromResource(platform->getAppShareText(), kSharePicture);
        platform->event(kEventLetterShared);
    });
    share->setPosition(engine::Vec2(win.width / 2 - kButtonSpacing, y));
    RZScaleButton* home = RZScaleButton::create(
        "home_btn.png", [](engine::Ref*) { SceneManager::getInstance()->gotoScene(SCENE_MAIN, 0); });
    home->setPosition(engine::Vec2(win.width / 2, y));
    RZScaleButton* like = RZScaleButton::create("like2_btn.png", [](engine::Ref*) {
        PlatformUtil* platform = PlatformUtil::getInstance();
        platform->evaluate(false);
        platform->event(kEventLetterRated);
    });
    like->setPosition(engine::Vec2(win.width / 2 + kButtonSpacing, y));

    m_menu = engine::Menu::create(share, home, like);
    // With the menu at the origin, the buttons' positions are positions in the layer.
    m_menu->setPosition(engine::Vec2::ZERO);
    addChild(m_menu);
    if (fadeIn) {
        // The fade raises the opacity to full, so it has to begin at 0 to be seen.
        m_menu->setOpacity(0);
        m_menu->runAction(engine::FadeIn::create(kMenuFadeSeconds));
    }
}
