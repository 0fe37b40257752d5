// The press-and-release button.
#include "scene/RZPressButton.h"

#include "engine/Sprite.h"

namespace {

// Builds a menu item from a single picture and turns its selection changes into two callbacks. The
// base class handles the selection first, then the matching callback runs.
constexpr uint8_t kPressedOpacity = 50;

}  // namespace

RZPressButton* RZPressButton::create(const std::string& imageFile, const std::function<void()>& onPressDown,
                                     const std::function<void()>& onPressUp) {
    auto* button = new RZPressButton();
    if (!button->initWithNormalImage(imageFile, imageFile, imageFile, nullptr)) {
        // Not yet in the autorelease pool, so it is deleted by hand here.
        delete button;
        return nullptr;
    }
    // A fainter copy of the picture replaces the selected image; without it the plain picture
    // stays.
    if (engine::Sprite* pressed = engine::Sprite::create(imageFile)) {
        pressed->setOpacity(kPressedOpacity);
        button->setSelectedImage(pressed);
    }
    button->init(onPressDown, onPressUp);
    button->autorelease();
    return button;
}

bool RZPressButton::init(const std::function<void()>& onPressDown, const std::function<void()>& onPressUp) {
    m_onPressDown = onPressDown;
    m_onPressUp = onPressUp;
    return true;
}

void RZPressButton::selected() {
    MenuItemSpread::selected();
    if (m_onPressDown) m_onPressDown();
}

void RZPressButton::unselected() {
    MenuItemSpread::unselected();
    if (m_onPressUp) m_onPressUp();
}
