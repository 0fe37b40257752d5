// The queue game's food.
#include "scene/GreedySnake/GSFood.h"

#include "AnimManager.h"
#include "ZibbetManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "scene/GreedySnake/GreedySnakeGameLayer.h"

namespace {

// Shows the current hero's standing frame as food and puts it on a cell of the board. init() only
// chooses the picture and scale; a cell comes later from resetRandPos(), which draws one and hands
// it to setPos().
constexpr int kStandFrame = 1;
constexpr float kFoodScale = 3.0f / 11;
constexpr long kBoardCells = 11;

}  // namespace

bool GSFood::init() {
    const int hero = ZibbetManager::getInstance()->getCurHeroId();
    if (engine::SpriteFrame* frame = AnimManager::getInstance()->getAnimationFrame(ANIM_STAND, kStandFrame, hero)) {
        if (!initWithSpriteFrame(frame)) return false;
    } else {
        // The atlases were not loaded: the frame's placeholder stands in for it.
        const AnimModel model = AnimManager::getInstance()->getAnimModel(ANIM_STAND, hero);
        const std::string name = engine::formatString("%s%d.png", model.m_prefix.c_str(), kStandFrame);
        engine::log("GSFood: frame %s is not in the cache", name.c_str());
        if (!initWithFile(name)) return false;
    }
    setScale(kFoodScale);
    return true;
}

void GSFood::setPos(GSPos pos) {
    m_pos = pos;
    // Without a game layer the cell is still remembered, but the sprite is not moved.
    if (GreedySnakeGameLayer* layer = GreedySnakeGameLayer::shareGreedySnakeGameLayer()) {
        setPosition(layer->getGridPoint(pos.row, pos.column));
    }
}

void GSFood::resetRandPos(GSPos avoid) {
    GSPos pos;
    do {
        // The remainder is 0 to 10, so rows and columns run from 1 to 11.
        pos.row = static_cast<int>(engine::random::lrand48() % kBoardCells) + 1;
        pos.column = static_cast<int>(engine::random::lrand48() % kBoardCells) + 1;
    } while (pos == avoid);
    setPos(pos);
}
