// Menu items shown by a label.
#include "engine/MenuItemLabel.h"

#include "engine/Label.h"

namespace engine {

// Wraps one label node as a menu item: the label becomes a child, and the item takes over its
// content size. Pressing shows as a zoom of the whole item, disabling as a change of the label's
// colour, and both remember the earlier value in order to restore it.
MenuItemLabel* MenuItemLabel::create(Node* label, const ccMenuCallback& callback) {
    auto* item = new MenuItemLabel();
    if (item->initWithLabel(label, callback)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuItemLabel::initWithLabel(Node* label, const ccMenuCallback& callback) {
    initWithCallback(callback);
    m_originalScale = 1.0f;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (label == m_label) return;
    if (m_label) removeChild(m_label, true);
    m_label = label;
    if (m_label) {
        // addChild refuses a node that already has a parent, so the label must be detached first.
        if (m_label->getParent()) m_label->removeFromParent();
        addChild(m_label);
        m_label->setAnchorPoint(Vec2::ZERO);
        m_label->setPosition(Vec2::ZERO);
        m_colorBackup = m_label->getColor();
        setContentSize(m_label->getContentSize());
    }
}

void MenuItemLabel::setString(const std::string& text) {
    if (auto* label = dynamic_cast<Label*>(m_label)) {
        label->setString(text);
        setContentSize(label->getContentSize());
    }
}

void MenuItemLabel::selected() {
    if (!m_enabled) return;
    // The scale is saved on the first press alone; a repeated selected() would otherwise store the
    // zoomed scale and enlarge the item again.
    if (!m_selected) m_originalScale = getScale();
    MenuItem::selected();
    setScale(m_originalScale * kPressedZoom);
}

void MenuItemLabel::unselected() {
    if (!m_enabled) return;
    if (m_selected) setScale(m_originalScale);
    MenuItem::unselected();
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Without this check a second disable would save the disabled colour as the backup, and the
    // real colour would be lost.
    if (m_enabled == enabled) return;
    if (m_label) {
        if (!enabled) {
            m_colorBackup = m_label->getColor();
            m_label->setColor(m_disabledColor);
        } else {
            m_label->setColor(m_colorBackup);
        }
    }
    MenuItem::setEnabled(enabled);
}

}  // namespace engine
