// Toggle menu items.
#include "engine/MenuItemToggle.h"

namespace engine {

// Cycles through a list of sub-items, one of which is attached as a child at a time. activate()
// moves to the next sub-item and then runs this item's own callback, while highlighting is
// forwarded to the current sub-item. m_selectedIndex and m_shown are kept in step by
// setSelectedIndex().
MenuItemToggle* MenuItemToggle::createWithCallback(const ccMenuCallback& callback,
                                                   const std::vector<MenuItem*>& items) {
    auto* item = new MenuItemToggle();
    if (item->initWithCallback(callback, items)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuItemToggle::initWithCallback(const ccMenuCallback& callback, const std::vector<MenuItem*>& items) {
    MenuItem::initWithCallback(callback);
    for (MenuItem* item : items) {
        if (item) m_subItems.emplace_back(item);
    }
    m_selectedIndex = 0;
    setSelectedIndex(0);
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    m_subItems.emplace_back(item);
    // The first sub-item added to an empty toggle is shown at once; later ones wait for their
    // turn.
    if (m_subItems.size() == 1) setSelectedIndex(0);
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return m_selectedIndex < m_subItems.size() ? m_subItems[m_selectedIndex].get() : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= m_subItems.size()) return;
    m_selectedIndex = index;
    MenuItem* item = m_subItems[index].get();
    if (m_shown == item) return;
    // Removed without cleanup, so the hidden sub-item keeps its actions and schedules for when it
    // is shown again.
    if (m_shown) removeChild(m_shown, false);
    m_shown = item;
    if (item->getParent()) item->removeFromParent();
    addChild(item);
    Size size = item->getContentSize();
    setContentSize(size);
    item->setPosition(Vec2(size.width / 2, size.height / 2));
}

void MenuItemToggle::activate() {
    if (!m_enabled) return;
    // The index moves before the callback runs, so the callback sees the new choice. With three
    // sub-items and index 2, (2 + 1) % 3 wraps to 0.
    if (!m_subItems.empty()) setSelectedIndex((m_selectedIndex + 1) % static_cast<unsigned>(m_subItems.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    MenuItem::setEnabled(enabled);
    // Hidden sub-items are updated too, so they already match when they are shown.
    for (auto& item : m_subItems) item->setEnabled(enabled);
}

}  // namespace engine
