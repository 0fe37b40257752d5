// Menu items shown by images.
#include "engine/MenuItemSprite.h"

namespace engine {

// Shows a menu item through up to three child nodes, for the normal, selected and disabled states.
// The setters swap a node in its slot, and state changes go through the base class first. Both
// then call updateImagesVisibility(), which derives from the flags which one node is visible.
MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const ccMenuCallback& callback) {
    return create(normal, selected, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, const ccMenuCallback& callback) {
    auto* item = new MenuItemSprite();
    if (item->initWithNormalSprite(normal, selected, disabled, callback)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                                          const ccMenuCallback& callback) {
    initWithCallback(callback);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// The slot is a reference to one of the three image members, so assigning it updates the item
// itself. A null image empties the slot.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (image == slot) return;
    if (image) {
        // addChild refuses a node that still has a parent, so it is detached from there first.
        if (image->getParent()) image->removeFromParent();
        addChild(image);
        image->setAnchorPoint(Vec2::ZERO);
        image->setPosition(Vec2::ZERO);
    }
    if (slot) removeChild(slot, true);
    slot = image;
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(m_normalImage, image);
    // The normal image alone sets the item's size; the other two do not affect it.
    if (m_normalImage) setContentSize(m_normalImage->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(m_selectedImage, image);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(m_disabledImage, image);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

// The normal image is the fallback. A disabled item without a disabled image shows the normal one
// even if it is selected, because the selected image also requires the item to be enabled.
void MenuItemSprite::updateImagesVisibility() {
    Node* shown = m_normalImage;
    if (!m_enabled && m_disabledImage) {
        shown = m_disabledImage;
    } else if (m_enabled && m_selected && m_selectedImage) {
        shown = m_selectedImage;
    }
    for (Node* image : {m_normalImage, m_selectedImage, m_disabledImage}) {
        if (image) image->setVisible(image == shown);
    }
}

}  // namespace engine
