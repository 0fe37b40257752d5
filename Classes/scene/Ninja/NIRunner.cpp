// The Ninja game's rank table.
#include "scene/Ninja/NIRunner.h"

#include <utility>

#include "AnimManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sprite.h"

namespace {

constexpr int kRankCount = 5;
// Rank 3 is the player's and keeps look 3 in every game.
constexpr int kPlayerLook = 3;
constexpr std::size_t kPlayerIndex = 2;
constexpr float kListOffset = 125.0f;

// The coloured figure of a look: looks 1 and 2 are colours 1 and 2, looks 4 and 5 colours 3 and 4.
engine::Sprite* lookSprite(int look) {
    const int colour = look > kPlayerLook ? look - 1 : look;
    AnimManager* animations = AnimManager::getInstance();
    if (engine::SpriteFrame* frame = animations->getAnimationFrame(ANIM_COLOR_RUN, 1, colour)) {
        return engine::Sprite::createWithSpriteFrame(frame);
    }
    // Not loaded yet: the picture of that frame by its name.
    const AnimModel model = animations->getAnimModel(ANIM_COLOR_RUN, colour);
    return engine::Sprite::createWithSpriteFrameName(model.m_prefix + "1.png");
}

}  // namespace

std::vector<int> NIRunner::s_vRanks;

bool NIRunner::init() { return true; }

void NIRunner::changeRank(int rank) {
    // Out of range the rank would index past the look table; the figure keeps its rank instead.
    if (rank < 1 || rank > kRankCount) {
        ::engine::reportFailedCheck("rank >= 1 && rank <= 5", "", "jni/../../Classes/scene/Ninja/NIRunner",
                                    "changeRank", 85);
        return;
    }
    m_rank = rank;
}

void NIRunner::shuffleRanks() {
    if (s_vRanks.empty()) {
        for (int look = 1; look <= kRankCount; ++look) s_vRanks.push_back(look);
    }
    engine::random::shuffle(s_vRanks.begin(), s_vRanks.end());
    for (std::size_t i = 0; i < s_vRanks.size(); ++i) {
        if (s_vRanks[i] == kPlayerLook) std::swap(s_vRanks[i], s_vRanks[kPlayerIndex]);
    }
}

engine::Node* NIRunner::generateListRankNode() {
    engine::Node* node = engine::Node::create();
    const float offsets[] = {-kListOffset, kListOffset};
    for (std::size_t i = 0; i < 2 && i < s_vRanks.size(); ++i) {
        engine::Sprite* figure = lookSprite(s_vRanks[i]);
        if (!figure) continue;
        figure->setPosition(offsets[i], 0);
        figure->setScale(1.0f);
        node->addChild(figure);
    }
    return node;
}
