// The standard button.
#include "scene/RZScaleButton.h"

#include "MusicManager.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "scene/GameFont.h"

namespace {

// Makes a menu button from one picture, with a faint copy for the disabled state, and animates its
// scale around a resting value. Press and release each start a short scale action towards a target
// computed from that value, so it must be set before the first press.
constexpr uint8_t kDisabledOpacity = 50;
constexpr float kPressedFactor = 1.2f;
constexpr float kPressSeconds = 0.1f;
constexpr engine::Color3B kNumberColour{65, 59, 71};

}  // namespace

RZScaleButton* RZScaleButton::create(const std::string& imageFile, const engine::ccMenuCallback& callback) {
    auto* button = new RZScaleButton();
    button->autorelease();
    button->init(imageFile, callback);
    return button;
}

bool RZScaleButton::init(const std::string& imageFile, const engine::ccMenuCallback& callback) {
    initWithNormalImage(imageFile, imageFile, imageFile, callback);
    if (engine::Sprite* disabled = engine::Sprite::create(imageFile)) {
        disabled->setOpacity(kDisabledOpacity);
        setDisabledImage(disabled);
    }
    // Sets the resting scale, without which a press would scale the button towards 1.2 * 0.
    initScale(1.0f);
    return true;
}

void RZScaleButton::initScale(float scale) {
    m_initScale = scale;
    setScale(scale);
}

void RZScaleButton::selected() {
    MenuItemSpread::selected();
    // Ends a release animation still running, so two actions do not pull at the scale. It also
    // ends other actions on the button. At a resting scale of 0.5 the press goes to 0.6.
    stopAllActions();
    runAction(engine::ScaleTo::create(kPressSeconds, kPressedFactor * m_initScale));
}

void RZScaleButton::unselected() {
    MenuItemSpread::unselected();
    stopAllActions();
    runAction(engine::ScaleTo::create(kPressSeconds, m_initScale));
}

void RZScaleButton::activate() {
    // The callback may remove the button with its screen.
    engine::RefPtr<RZScaleButton> alive(this);
    MenuItemSpread::activate();
    MusicManager::getInstance()->playEffect(EFFECT_BUTTON, false);
}

void RZScaleButton::addNumber(int number, const int& fontSize) {
    // Kept even when the label cannot be made.
    m_number = number;
    engine::Label* label = engine::Label::createWithTTF(std::to_string(number), gameFontName(),
                                                        static_cast<float>(fontSize));
    if (!label) return;
    const engine::Size size = getContentSize();
    label->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    addChild(label);
    label->setColor(kNumberColour);
}
