// The star corner of the hero dialog.
#include "scene/StarInfoNode.h"

#include <string>

#include "DeviceLanguage.h"
#include "UserData.h"
#include "engine/Sprite.h"
#include "scene/GLStoreDialog.h"
#include "scene/GameFont.h"

namespace {

// Lays out three things in the coordinates of the store dialog's panel: the star total at the top
// right, a star picture to its left and a hint line near the bottom. The total is read from
// UserData once, in init, so a node already shown does not follow later changes. The hint stays
// blank until changeStarNumber fills it.
constexpr float kTotalFontSize = 80;
constexpr float kTotalInFromRight = 100;
constexpr float kTotalBelowTop = 60;
constexpr float kStarScale = 0.6f;
constexpr float kStarGap = 30;
constexpr float kHintFontSizeChinese = 50;
constexpr float kHintFontSizeEnglish = 40;
constexpr float kHintY = 200;
constexpr engine::Color3B kTextColour{65, 59, 71};

}  // namespace

bool StarInfoNode::init() {
    if (!engine::Node::init()) return false;
    constexpr float kWidth = GLStoreDialog::kPanelWidth;
    constexpr float kHeight = GLStoreDialog::kPanelHeight;

    const int total = UserData::getInstance()->getTotalStarNumber();
    m_total = engine::Label::createWithTTF(std::to_string(total), gameFontName(), kTotalFontSize);
    // Anchored at its right edge, the number grows to the left, and the margin of 100 holds for
    // any count of digits.
    m_total->setAnchorPoint(engine::Vec2(1, 0.5f));
    m_total->setColor(kTextColour);
    m_total->setPosition(engine::Vec2(kWidth - kTotalInFromRight, kHeight - kTotalBelowTop));
    addChild(m_total);

    if (engine::Sprite* star = engine::Sprite::createWithSpriteFrameName("go_star.png")) {
        star->setScale(kStarScale);
        star->setAnchorPoint(engine::Vec2(1, 0.5f));
        // Placed by the measured text: for a total 90 wide, the star's right edge is 120 left of
        // the number's.
        star->setPosition(m_total->getPosition() - engine::Vec2(m_total->getContentSize().width + kStarGap, 0));
        addChild(star);
    }

    m_hint = engine::Label::createWithTTF("", gameFontName(),
                                          isChineseLanguage() ? kHintFontSizeChinese : kHintFontSizeEnglish);
    m_hint->setPosition(engine::Vec2(kWidth / 2, kHintY));
    m_hint->setColor(kTextColour);
    addChild(m_hint);
    return true;
}

void StarInfoNode::changeStarNumber(int n) {
    const std::string number = std::to_string(n);
    m_hint->setString(isChineseLanguage() ? "达到" + number + "颗星星解锁人物"
                                          : "Get " + number + " stars to unlock this zibbet");
}
