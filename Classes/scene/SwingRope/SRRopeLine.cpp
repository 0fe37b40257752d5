// The ring of four ropes of the swing rope game.
#include "scene/SwingRope/SRRopeLine.h"

#include "scene/SwingRope/SRSwingRope.h"
#include "scene/SwingRope/SwingRopeGameLayer.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"

namespace {

// The ropes stand half a window width apart, so the ring of four spans two widths.
constexpr float kRopeSpacingPerWidth = 0.5f;
// After a catch, a tap is refused until this wait and the scroll are both over, so 1.5 seconds for
// one rope.
constexpr float kScrollWaitSeconds = 0.5f;
constexpr float kScrollSecondsPerRope = 1.0f;

}  // namespace

bool SRRopeLine::init() {
    m_curIndex = 0;
    m_container = engine::Node::create();
    addChild(m_container);

    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    const float spacing = win.width * kRopeSpacingPerWidth;
    // The pivots sit on the top line of the play square.
    const float pivotY = win.height - (win.height - win.width) / 2;
    // With a window 720 wide the pivots start at x 180, 540, 900 and 1260, so the last two wait
    // beyond the right edge.
    for (int i = 0; i < kRopeCount; ++i) {
        SRSwingRope* rope = SRSwingRope::create();
        if (!rope) return false;
        rope->setPosition(engine::Vec2(spacing * (static_cast<float>(i) + 0.5f), pivotY));
        m_container->addChild(rope);
        // The radius and amplitude are set here, and startSwing() below needs both.
        rope->resetStatus(i);
    }
    getRope(0)->startSwing();
    return true;
}

// The index counts the container's children, so nothing but the ropes may be added to it.
SRSwingRope* SRRopeLine::getRope(int index) const {
    return static_cast<SRSwingRope*>(m_container->getChildren().at(static_cast<std::size_t>(index)));
}

SRSwingRope* SRRopeLine::getCurSwingRope() const { return getRope(m_curIndex); }

SRSwingRope* SRRopeLine::getNextSwingRope() const { return getRope((m_curIndex + 1) % kRopeCount); }

SRSwingRope* SRRopeLine::getNextNextSwingRope() const { return getRope((m_curIndex + 2) % kRopeCount); }

// The index changes at once, before the scroll, because the jumper asks for the current rope right
// after this call to hang on it and start its swing.
void SRRopeLine::moveScene(int n) {
    m_curIndex = (m_curIndex + n) % kRopeCount;
    const float halfWidth = engine::Director::getInstance()->getVisibleSize().width * kRopeSpacingPerWidth;
    const auto ropes = static_cast<float>(n);
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kScrollWaitSeconds),
        engine::MoveBy::create(ropes * kScrollSecondsPerRope, engine::Vec2(-ropes * halfWidth, 0)),
        engine::CallFunc::create([this] {
            // This has to follow the move, since only then is the pivot left behind past the left
            // edge.
            checkRopesPoss();
            if (SwingRopeGameLayer* layer = SwingRopeGameLayer::shareSwingRopeGameLayer()) {
                layer->setTouchEnabled(true);
            }
        }),
    }));
}

void SRRopeLine::checkRopesPoss() {
    const float ringLength =
        engine::Director::getInstance()->getVisibleSize().width * kRopeSpacingPerWidth * kRopeCount;
    for (int i = 0; i < kRopeCount; ++i) {
        SRSwingRope* rope = getRope(i);
        // The scroll moves this node, not the ropes in it, so the test needs world space. At width
        // 720 the first scroll takes the pivot at 180 to -180, and adding 1440 puts it at 1260,
        // one spacing past the rope at 900.
        if (m_container->convertToWorldSpace(rope->getPosition()).x >= 0) continue;
        rope->setPosition(rope->getPosition() + engine::Vec2(ringLength, 0));
        rope->resetStatus(i);
    }
}
