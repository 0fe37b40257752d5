// The notice ticker.
#include "scene/GLScrollText.h"

#include "UserData.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "scene/GameFont.h"

namespace {

// Puts the stored notice on a label and loops it across the window, counting each ticker that
// starts with it. With no notice, or once the count reaches the limit, the label stays empty and
// still.
constexpr float kFontSize = 60.0f;
const engine::Color3B kTextColor(65, 59, 71);
// A notice is shown on this many tickers after it arrived.
constexpr int kMaxShows = 5;
// The run crosses this share of the window width a second.
constexpr float kWidthsPerSecond = 0.25f;

}  // namespace

bool GLScrollText::init() {
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    m_label = engine::Label::createWithTTF("", gameFontName(), kFontSize);
    if (!m_label) return false;
    m_label->setColor(kTextColor);
    m_label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    m_label->setPosition(width, 0);
    addChild(m_label);

    UserData* store = UserData::getInstance();
    const std::string notice = store->getStringValue(USERDATA_NOTICE_TEXT);
    const int shown = store->getValue(USERDATA_NOTICE_SHOWN);
    if (!notice.empty() && shown < kMaxShows) {
        scrollText(notice);
        store->addValue(USERDATA_NOTICE_SHOWN, 1);
    }
    return true;
}

void GLScrollText::scrollText(const std::string& text) {
    const float window = engine::Director::getInstance()->getVisibleSize().width;
    m_label->setString(text);
    // Measured after the text is set, because the lap depends on its width. In a window 1080 wide,
    // a text of 540 runs 1620 at 270 a second, so a lap takes 6 seconds and ends with the text
    // just past the left edge.
    const float w = m_label->getContentSize().width;
    const float run = w + window;
    auto* lap = engine::Sequence::create(engine::MoveTo::create(0.0f, engine::Vec2(window, 0)),
                                         engine::MoveBy::create(run / (window * kWidthsPerSecond), engine::Vec2(-run, 0)));
    // Ends an earlier run, which would otherwise move the label along with the new one.
    m_label->stopAllActions();
    m_label->runAction(engine::RepeatForever::create(lap));
}
