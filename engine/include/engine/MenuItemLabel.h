// A menu item shown by a label (any node with a colour): it zooms while pressed and greys when disabled.
#pragma once

#include <string>

#include "engine/MenuItem.h"

namespace engine {

class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label, const ccMenuCallback& callback = nullptr);

    bool initWithLabel(Node* label, const ccMenuCallback& callback);

    Node* getLabel() const { return m_label; }
    virtual void setLabel(Node* label);
    // Sets the text when the label is a Label; the item's size follows.
    virtual void setString(const std::string& text);
    void setDisabledColor(const Color3B& color) { m_disabledColor = color; }
    const Color3B& getDisabledColor() const { return m_disabledColor; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    static constexpr float kPressedZoom = 1.2f;

    Node* m_label = nullptr;  // not owned: a child of the item
    Color3B m_disabledColor{126, 126, 126};
    Color3B m_colorBackup = Color3B::WHITE;
    float m_originalScale = 1.0f;
};

}  // namespace engine
