// The self-moving two-piece background.
#include "scene/Global/ScrollBg.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "scene/Global/ScrollNode.h"

// Moves two background pieces leftwards side by side for a set time, sending a piece that has left
// on the left back to the right. Either initialiser places the pieces one window width apart and
// stores them; nothing moves until startScrollWithDuration() schedules update(), which unschedules
// itself when the time is up. The creators return the layer even if its initialiser failed.
ScrollBg* ScrollBg::createWithFileName(const std::string& file, const float& speed) {
    auto* layer = new (std::nothrow) ScrollBg();
    if (!layer) return nullptr;
    layer->initWithFileName(file, speed);
    layer->autorelease();
    return layer;
}

ScrollBg* ScrollBg::createWithNodes(engine::Node* first, engine::Node* second, float speed, bool resetFlag) {
    auto* layer = new (std::nothrow) ScrollBg();
    if (!layer) return nullptr;
    layer->initWithNodes(first, second, speed, resetFlag);
    layer->autorelease();
    return layer;
}

bool ScrollBg::initWithFileName(const std::string& file, const float& speed) {
    Layer::init();
    m_speed = speed;
    const engine::Size window = engine::Director::getInstance()->getVisibleSize();
    engine::Sprite* first = engine::Sprite::create(file);
    engine::Sprite* second = engine::Sprite::create(file);
    // Leaving here keeps both piece pointers null, and update() skips null pieces, so the layer
    // stays empty but can still be started.
    if (!first || !second) return false;
    first->setAnchorPoint(engine::Vec2(0, 0));
    second->setAnchorPoint(engine::Vec2(0, 0));
    first->setPosition(0, 0);
    second->setPosition(window.width, 0);
    addChild(first);
    addChild(second);
    // Pictures lower than the window are stretched to its height; taller ones keep their size.
    if (window.height > first->getContentSize().height) {
        first->setScaleY(window.height / first->getContentSize().height);
        second->setScaleY(window.height / second->getContentSize().height);
    }
    m_first = first;
    m_second = second;
    return true;
}

bool ScrollBg::initWithNodes(engine::Node* first, engine::Node* second, float speed, bool resetFlag) {
    Layer::init();
    if (!first || !second) return false;
    const engine::Size window = engine::Director::getInstance()->getVisibleSize();
    addChild(first);
    addChild(second);
    first->setPosition(0, 0);
    second->setPosition(window.width, 0);
    m_first = first;
    m_second = second;
    m_speed = speed;
    m_resetFlag = resetFlag;
    return true;
}

void ScrollBg::startScrollWithDuration(const float& duration) {
    m_duration = duration;
    // Starting again counts the full duration from zero, while the pieces go on from where they
    // stand.
    m_elapsed = 0.0f;
    scheduleUpdate();
}

void ScrollBg::update(float dt) {
    m_elapsed += dt;
    if (m_elapsed >= m_duration) {
        // With a duration of 2, 1.9 elapsed and a frame of 0.25, the elapsed time becomes 2.15 and
        // the last step is cut to 0.1.
        unscheduleUpdate();
        // Only the part of this frame that was still inside the duration moves the pieces.
        dt = m_duration - (m_elapsed - dt);
    }
    const float window = engine::Director::getInstance()->getVisibleSize().width;
    for (engine::Node* piece : {m_first, m_second}) {
        if (!piece) continue;
        float x = piece->getPositionX() - m_speed * dt;
        const bool wrapped = x < -piece->getContentSize().width;
        // Adding two window widths instead of setting a fixed x keeps the overshoot: in a window
        // of 1000, -1005 becomes 995, flush with a window-wide partner at -5.
        if (wrapped) x += 2 * window;
        piece->setPositionX(x);
        if (wrapped && m_resetFlag) {
            // Pieces that are not ScrollNodes fail the cast and wrap unchanged.
            if (auto* tile = dynamic_cast<ScrollNode*>(piece)) tile->resetStatus();
        }
    }
}
