// One pillar of the stick hero game.
#include "scene/StickHero/SHStickNode.h"

#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

namespace {

// Sizes one pillar and places its body and heart at negative coordinates, the origin being the top
// right corner. The constructor raises s_stageCount before init runs, so init sees 1 on the first
// pillar after a reset.
constexpr float kStartPillarWidth = 300;
constexpr float kMinPillarWidth = 60;
constexpr long kPillarWidthSpread = 240;
constexpr const char* kBodyPicture = "gl_ground.png";
constexpr const char* kHeartPicture = "sh_love.png";
// Half the heart's nominal height of 18: its centre sits this far below the top.
constexpr float kHeartCentreBelowTop = 9;

}  // namespace

int SHStickNode::s_stageCount = 0;

SHStickNode::SHStickNode() { ++s_stageCount; }

bool SHStickNode::init() {
    const bool startPillar = s_stageCount <= 1;
    // The remainder runs from 0 to 239, giving whole widths from 60 to 299.
    const float w = startPillar ? kStartPillarWidth
                                : kMinPillarWidth + static_cast<float>(engine::random::lrand48() % kPillarWidthSpread);
    const float h = kTopPerHeight * engine::Director::getInstance()->getVisibleSize().height;
    setContentSize(engine::Size(w, h));

    engine::Scale9Sprite* body = engine::Scale9Sprite::create(kBodyPicture);
    body->setContentSize(engine::Size(w, h));
    body->setPosition(engine::Vec2(-w / 2, -h / 2));
    addChild(body);

    if (startPillar) return true;
    engine::Sprite* heart = engine::Sprite::create(kHeartPicture);
    const float hw = heart->getContentSize().width;
    // A pillar no wider than two hearts gets its heart in the middle.
    if (w - hw <= hw) {
        m_targetX = -w / 2;
    } else {
        // Leaves at least half a heart free at either side: for w 200 and hw 30 the centre lies
        // between -170 and -30.
        m_targetX = (hw - w) + (w - 2 * hw) * engine::random::uniform();
    }
    heart->setPosition(engine::Vec2(m_targetX, -kHeartCentreBelowTop));
    addChild(heart);
    m_hasHeart = true;
    return true;
}
