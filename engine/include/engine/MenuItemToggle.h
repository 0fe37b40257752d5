// A menu item that steps through its sub-items on every activation, then runs its callback.
#pragma once

#include <vector>

#include "engine/MenuItem.h"

namespace engine {

class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* createWithCallback(const ccMenuCallback& callback, const std::vector<MenuItem*>& items);

    bool initWithCallback(const ccMenuCallback& callback, const std::vector<MenuItem*>& items);

    void addSubItem(MenuItem* item);
    const std::vector<RefPtr<MenuItem>>& getSubItems() const { return m_subItems; }
    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return m_selectedIndex; }
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    std::vector<RefPtr<MenuItem>> m_subItems;
    unsigned m_selectedIndex = 0;
    MenuItem* m_shown = nullptr;  // not owned: the shown sub-item is a child
};

}  // namespace engine
