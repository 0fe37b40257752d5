// The loading bar.
#include "scene/ProgressNode.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Sprite.h"

namespace {

// Turns a count of finished steps into the filled share of a picture bar. The bar shows the count
// capped at full, while completion compares the raw numbers, so counting past the total looks full
// but is not complete.
constexpr const char* kFramePicture = "loading01.png";
constexpr const char* kBarPicture = "loading02.png";

}  // namespace

ProgressNode* ProgressNode::create(int total) {
    auto* node = new ProgressNode();
    node->initWithTotal(total);
    node->autorelease();
    return node;
}

bool ProgressNode::initWithTotal(int total) {
    m_total = total;
    m_done = 0;
    engine::Sprite* frame = engine::Sprite::create(kFramePicture);
    if (frame) addChild(frame);

    m_bar = engine::ProgressTimer::create(engine::Sprite::create(kBarPicture));
    if (!m_bar) {
        engine::log("ProgressNode: no bar picture %s", kBarPicture);
        return false;
    }
    m_bar->setType(engine::ProgressTimer::Type::BAR);
    m_bar->setPosition(frame ? frame->getPosition() : engine::Vec2::ZERO);
    // Only the width changes with the percentage, and the midpoint at x 0 pins the left edge.
    m_bar->setBarChangeRate(engine::Vec2(1, 0));
    m_bar->setMidpoint(engine::Vec2(0, 0));
    addChild(m_bar);
    m_bar->setPercentage(0);
    return true;
}

void ProgressNode::addValue(int n) {
    m_done += n;
    // With a total of 8, 3 steps give 37.5 %; a total of zero or less shows full at the first call
    // instead of dividing by zero.
    const float share = m_total > 0 ? static_cast<float>(m_done) / static_cast<float>(m_total) : 1.0f;
    if (m_bar) m_bar->setPercentage(std::min(share, 1.0f) * 100.0f);
}

bool ProgressNode::isComplete() const { return m_done == m_total; }

float ProgressNode::getPercentage() const { return m_bar ? m_bar->getPercentage() : 0.0f; }
