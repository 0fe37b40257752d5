// The score node on a plate.
#include "scene/SHScoreNode.h"

#include "MusicManager.h"
#include "engine/Sprite.h"

namespace {

// Turns the inherited score into white text on a faint plate, and sends addScore through the
// popping path, whose playSound call lands in the override here.
constexpr float kFontSize = 80;
constexpr uint8_t kPlateOpacity = 50;

}  // namespace

bool SHScoreNode::init() {
    ScoreNode::init();
    setColor(engine::Color3B::WHITE);
    setFontSize(kFontSize);
    addBg();
    return true;
}

void SHScoreNode::addBg() {
    engine::Sprite* plate = engine::Sprite::create("gamescore_bg.png");
    if (!plate) return;
    plate->setOpacity(kPlateOpacity);
    plate->setPosition(engine::Vec2::ZERO);
    // Order 0 puts the plate behind the label, which was added earlier with order 1.
    addChild(plate, 0);
}

void SHScoreNode::addScore(int n) { addScoreWithAction(n, true); }

void SHScoreNode::playSound() { MusicManager::getInstance()->playEffect(EFFECT_SCORE, false); }
