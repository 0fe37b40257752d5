// The two-state switch.
#include "scene/CheckBox.h"

namespace {

constexpr float kSpread = 3;

}  // namespace

// Both pictures are held by the box itself, so the one not on show stays alive while the other is
// the item's normal image.
CheckBox::CheckBox(const std::string& onImageFile, const std::string& offImageFile, const StatusCallback& onCallback,
                   const StatusCallback& offCallback)
    : m_onImage(engine::Sprite::create(onImageFile)),
      m_offImage(engine::Sprite::create(offImageFile)),
      m_onCallback(onCallback),
      m_offCallback(offCallback) {
    setSpread(kSpread, kSpread);
}

CheckBox* CheckBox::create(std::string onImageFile, std::string offImageFile, std::string disabledImageFile,
                           const StatusCallback& onCallback, const StatusCallback& offCallback) {
    auto* box = new CheckBox(onImageFile, offImageFile, onCallback, offCallback);
    // No callback goes to the base item; the box reports through its own two callbacks. On failure
    // it is deleted directly, as it is not yet autoreleased.
    if (!box->initWithNormalImage(onImageFile, onImageFile, disabledImageFile, nullptr)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

void CheckBox::activate() {
    // Keeps the box alive through the base call, so changeStatus() still has an object to work on.
    engine::RefPtr<CheckBox> alive(this);
    MenuItemSpread::activate();
    changeStatus();
}

void CheckBox::changeStatus() {
    // With m_canUnSelect off, a tap can switch the box on but not off again.
    if (m_openStatus && !m_canUnSelect) return;
    m_openStatus = !m_openStatus;
    updateStatus();
}

void CheckBox::updateStatus() {
    // A callback may take the box off its screen.
    engine::RefPtr<CheckBox> alive(this);
    if (m_openStatus) {
        if (m_onCallback) m_onCallback(this);
        if (m_onImage) setNormalImage(m_onImage.get());
    } else {
        if (m_offCallback) m_offCallback(this);
        if (m_offImage) setNormalImage(m_offImage.get());
    }
}

// Ignores m_canUnSelect, and runs the matching callback even when the status stays the same.
void CheckBox::setStatus(bool open) {
    m_openStatus = open;
    updateStatus();
}
