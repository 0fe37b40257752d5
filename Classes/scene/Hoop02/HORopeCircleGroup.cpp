// The hoops of the hoops 2 game.
#include "scene/Hoop02/HORopeCircleGroup.h"

#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "scene/Hoop02/HORoleSprite.h"
#include "scene/Hoop02/HORopeCircleNode.h"
#include "scene/Hoop02/Hoop2GameLayer.h"
#include "scene/Global/KeptSnapshot.h"

namespace {

constexpr float kLeastRingSize = 230;
constexpr float kRingSizeRange = 120;
constexpr double kGroundPerHeight = 0.35;
// Rings hang between this share of the free height above the ground and the free height's top.
constexpr double kLowestShareOfFreeHeight = 0.3;
constexpr double kFreeHeightBelowTop = 120;
// The ring's top stays this far below the window's top.
constexpr float kRingTopMargin = 100;
constexpr float kStandingXPerWidth = 0.15f;
constexpr int kHeightCheckLine = 42;

}  // namespace

// Scheduled without an interval, so the check runs every frame until stopGame.
void HORopeCircleGroup::startGame() { schedule(&HORopeCircleGroup::checkPosAndCollision); }

void HORopeCircleGroup::stopGame() { unschedule(&HORopeCircleGroup::checkPosAndCollision); }

// Picks a random size, then a random height that fits it. On a window 1920 high, a ring of 290 may
// have its centre from 672 + 0.3 * 1128 = 1010.4 up to 1920 - 145 - 100 = 1675.
void HORopeCircleGroup::generateNewCircles() {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    const float size = kLeastRingSize + kRingSizeRange * engine::random::uniform();
    const double ground = kGroundPerHeight * win.height;
    const double free = win.height - ground - kFreeHeightBelowTop;
    const auto low = static_cast<float>(ground + kLowestShareOfFreeHeight * free);
    const auto top = static_cast<float>(ground + free);
    const float fitting = win.height - size / 2 - kRingTopMargin;
    const float high = fitting < top ? fitting : top;
    // An empty range is only logged; the hoop is still made.
    if (!(high > low)) {
        engine::log("Assert failed: generateNewCircles HORopeCircleGroup.cpp:%d: no height range for the ring",
                    kHeightCheckLine);
    }
    const float y = low + (high - low) * engine::random::uniform();
    // One full window width to the right of the figure's standing place, so each new hoop has the
    // same distance to travel.
    const engine::Vec2 centre(win.width + kStandingXPerWidth * win.width, y);
    HORopeCircleNode* hoop = HORopeCircleNode::create(centre, size);
    addChild(hoop);
    // The centre is in world space while children are placed in the group's own, so a shifted
    // group would misplace the hoop without the conversion.
    hoop->setPosition(convertToNodeSpace(centre));
}

void HORopeCircleGroup::changeJumpStatus(bool front) {
    Hoop2GameLayer* layer = Hoop2GameLayer::shareHoop2GameLayer();
    if (!layer) return;
    // A copy of the list, so the loop stays valid if changeParent moves hoops to another parent.
    const std::vector<engine::Node*> hoops = getChildren();
    for (engine::Node* hoop : hoops) layer->changeParent(static_cast<HORopeCircleNode*>(hoop), front);
}

// True with no hoops left, or once the newest hoop's centre has reached the figure's left edge:
// for a figure 100 wide at x 162, that is x 112 or less. It relies on the newest hoop being the
// last child.
bool HORopeCircleGroup::shouldGenerateNextOne() const {
    const auto& hoops = getChildren();
    if (hoops.empty()) return true;
    Hoop2GameLayer* layer = Hoop2GameLayer::shareHoop2GameLayer();
    HORoleSprite* figure = layer ? layer->getRoleSprite() : nullptr;
    if (!figure) return false;
    const float newestX = convertToWorldSpace(hoops.back()->getPosition()).x;
    return newestX <= figure->getPositionX() - figure->getFactSize(true).width / 2;
}

// Drops hoops that have left on the left side, adds the next one, and tests the others against a
// jumping figure.
void HORopeCircleGroup::checkPosAndCollision(float dt) {
    Hoop2GameLayer* layer = Hoop2GameLayer::shareHoop2GameLayer();
    HORoleSprite* figure = layer ? layer->getRoleSprite() : nullptr;
    if (!figure) return;
    const bool jumping = figure->getJumping();
    // The loop removes and adds children, so it walks a snapshot instead of the live list.
    const KeptSnapshot<engine::Node> hoops(m_childrenWalked, getChildren());
    for (const auto& node : hoops) {
        auto* hoop = static_cast<HORopeCircleNode*>(node.get());
        const float x = convertToWorldSpace(hoop->getPosition()).x;
        // The hoop's right edge has passed the window's left side: a hoop 290 wide goes once its
        // centre is below -145.
        if (x + hoop->getContentSize().width / 2 < 0) {
            // A hoop leaving while the figure is in the air has its right half in front: it goes too.
            if (engine::Sprite* half = hoop->getRightCircle(); half && half->getParent() != hoop) {
                half->removeFromParent();
            }
            hoop->removeFromParent();
            // Asked after the removal, so that the hoop just dropped no longer counts as the
            // newest.
            if (!jumping && shouldGenerateNextOne()) generateNewCircles();
            continue;
        }
        // The first hoop to report true ends this frame's walk; the hoops after it are not looked
        // at until the next frame.
        if (jumping && hoop->checkCollection(dt)) return;
    }
}
