// A menu item shown by images (any nodes): normal, selected (pressed) and disabled.
#pragma once

#include "engine/MenuItem.h"

namespace engine {

class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, const ccMenuCallback& callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled,
                                  const ccMenuCallback& callback = nullptr);

    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const ccMenuCallback& callback);

    // Replacing an image with itself changes nothing; the old image leaves the item.
    virtual void setNormalImage(Node* image);
    virtual void setSelectedImage(Node* image);
    virtual void setDisabledImage(Node* image);
    Node* getNormalImage() const { return m_normalImage; }
    Node* getSelectedImage() const { return m_selectedImage; }
    Node* getDisabledImage() const { return m_disabledImage; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();

    // Not owned: each image is a child of the item.
    Node* m_normalImage = nullptr;
    Node* m_selectedImage = nullptr;
    Node* m_disabledImage = nullptr;
};

}  // namespace engine
