// Menu items shown by picture files.
#include "engine/MenuItemImage.h"

#include "engine/Sprite.h"

namespace engine {
namespace {

// Turns file names and sprite frames into sprites and passes them on to initWithNormalSprite() and
// the image setters, which do the actual attaching and showing. An empty file name gives a null
// node, meaning no picture for that state.
Node* spriteOrNull(const std::string& file) { return file.empty() ? nullptr : Sprite::create(file); }

}  // namespace

MenuItemImage* MenuItemImage::create() { return createRef<MenuItemImage>(); }

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const ccMenuCallback& callback) {
    return create(normalImage, selectedImage, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, const ccMenuCallback& callback) {
    auto* item = new MenuItemImage();
    if (item->initWithNormalImage(normalImage, selectedImage, disabledImage, callback)) {
        item->autorelease();
        return item;
    }
    // The item has not been autoreleased at this point, so it is still owned here and must be
    // deleted directly.
    delete item;
    return nullptr;
}

bool MenuItemImage::init() { return initWithNormalImage("", "", "", nullptr); }

bool MenuItemImage::initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                                        const std::string& disabledImage, const ccMenuCallback& callback) {
    return initWithNormalSprite(spriteOrNull(normalImage), spriteOrNull(selectedImage), spriteOrNull(disabledImage),
                                callback);
}

// A null frame is ignored and the present picture stays, so this cannot be used to clear the
// normal image. The selected and disabled variants follow the same rule.
void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) {
    if (frame) setNormalImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) {
    if (frame) setSelectedImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) {
    if (frame) setDisabledImage(Sprite::createWithSpriteFrame(frame));
}

}  // namespace engine
