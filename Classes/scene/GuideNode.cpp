// The rule guide.
#include "scene/GuideNode.h"

#include "Notifications.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/NotificationCenter.h"
#include "scene/GameFont.h"

namespace {

// Keeps a rule overlay on screen until the remove notification arrives. Construction raises the
// shared flag and subscribes the node; the notification lowers the flag and takes the node off its
// parent. Texts, sprites and nodes added meanwhile are children and leave with it.
constexpr float kTextMargin = 100;

}  // namespace

bool GuideNode::s_showing = false;

GuideNode::GuideNode() {
    s_showing = true;
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* object) { eventRemoveGuide(object); }, kEventRemoveGuide, nullptr, this);
}

// The observer's callback captures this node, so the subscription must not outlive it.
GuideNode::~GuideNode() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

void GuideNode::eventRemoveGuide(engine::Ref*) {
    s_showing = false;
    // Kept last because leaving the parent may destroy this node.
    removeFromParent();
}

void GuideNode::addText(const std::string& text, const engine::Vec2& position, float size,
                        const engine::Color3B& colour) {
    // A 1080-wide window gives 980, leaving 50 free on either side of a centred text.
    const float width = engine::Director::getInstance()->getVisibleSize().width - kTextMargin;
    engine::Label* label =
        engine::Label::createWithTTF(text, gameFontName(), size, engine::Size(width, 0),
                                     engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    if (!label) return;
    label->setPosition(position);
    label->setColor(colour);
    addChild(label, 0);
}

engine::Sprite* GuideNode::addSprite(const std::string& imageFile, const engine::Vec2& position) {
    engine::Sprite* sprite = engine::Sprite::create(imageFile);
    // Callers get null when the picture cannot be made, and nothing is added.
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    addChild(sprite);
    return sprite;
}

void GuideNode::addNode(engine::Node* node, const engine::Vec2& position) {
    if (!node) return;
    node->setPosition(position);
    addChild(node);
}
