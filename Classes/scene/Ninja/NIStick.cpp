// One platform of the Ninja game.
#include "scene/Ninja/NIStick.h"

#include "MusicManager.h"
#include "scene/Ninja/NIEnemy.h"
#include "scene/Ninja/NIRole.h"
#include "scene/Ninja/NinjaGameLayer.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/Scale9Sprite.h"

namespace {

// Holds one platform's ground and its pool of four enemies, and judges the player's figure against
// both in each frame. NIStickGroup calls resetStatus() whenever it places the platform, which
// deals the enemies anew and restarts the watch, so the same nodes are used again and again.
// update() settles the figure's footing first and the enemies after it, stopping once the figure
// is dead. The platforms judge independently and share the figure's flags.
constexpr const char* kGroundPicture = "gl_ground.png";
constexpr float kSlotWidthFactor = 0.375f;
// Passing a weaker enemy: the figure's back this far past the enemy's back without having met it.
constexpr float kMissWindow = 30;

float windowWidth() { return engine::Director::getInstance()->getVisibleSize().width; }

}  // namespace

bool NIStick::init() {
    if (!engine::Node::init()) return false;
    m_ground = engine::Scale9Sprite::create(kGroundPicture);
    if (!m_ground) return false;
    m_ground->setAnchorPoint(engine::Vec2(0, 0));
    addChild(m_ground);
    m_enemies = engine::Node::create();
    addChild(m_enemies);
    for (int i = 0; i < kEnemySlots; ++i) {
        NIEnemy* enemy = NIEnemy::create();
        if (!enemy) return false;
        // The pool is filled once and hidden; resetEnemyStatus() shows as many as the platform
        // needs.
        enemy->setVisible(false);
        m_enemies->addChild(enemy);
    }
    return true;
}

NIEnemy* NIStick::getEnemy(int index) const {
    const auto& children = m_enemies->getChildren();
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    // The cast holds because init() puts nothing but enemies into this node.
    return static_cast<NIEnemy*>(children[static_cast<std::size_t>(index)]);
}

void NIStick::resetStatus(const engine::Size& size, int count) {
    m_size = size;
    m_enemyCount = count;
    m_ground->setPreferredSize(size);
    // Reads the size and count stored above, and the platform's place, which the group must have
    // set before.
    resetEnemyStatus();
    m_enemies->stopAllActions();
    m_lastBox = getWorldBoundBox();
    unscheduleUpdate();
    scheduleUpdate();
}

void NIStick::resetEnemyStatus() {
    const float slot = windowWidth() * kSlotWidthFactor;
    int k = 0;
    for (int i = 0; i < kEnemySlots; ++i) {
        NIEnemy* enemy = getEnemy(i);
        if (i >= m_enemyCount) {
            enemy->setVisible(false);
            continue;
        }
        enemy->setVisible(true);
        const bool weaker = engine::random::lrand48() % 2 == 1;
        // Even odds for weaker (1 or 2) and stronger (4 or 5); the player's rank 3 never comes up.
        const int rank = weaker ? static_cast<int>(engine::random::lrand48() % 2) + 1
                                : static_cast<int>(engine::random::lrand48() % 2) + 4;
        // The rank must be set before refresh(), which picks the colour from it.
        enemy->changeRank(rank);
        const float width = enemy->getFactSize(false).width;
        // Fills the slots from the right end, one enemy at the right edge of each. With slots of
        // 300, a platform 900 wide and enemies 60 wide, they stand at 870, 570 and 270.
        enemy->setPosition(engine::Vec2(m_size.width - static_cast<float>(k) * slot - width / 2, m_size.height));
        enemy->refresh();
        // Every enemy walks at the slow pace: a fast one would leave its slot before the figure arrives.
        enemy->setRunFast(false);
        ++k;
    }
}

// The parent's conversion includes the scrolling of the group, so the box can be compared with the
// figure's. Without a parent the platform's own position is used.
engine::Rect NIStick::getWorldBoundBox() const {
    const engine::Vec2 origin = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    return engine::Rect(origin.x, origin.y, m_size.width, m_size.height);
}

void NIStick::update(float) {
    NinjaGameLayer* layer = NinjaGameLayer::shareNinjaGameLayer();
    NIRole* role = layer ? layer->getRole() : nullptr;
    if (!getParent() || !role || role->getDead()) return;
    const engine::Rect stick = getWorldBoundBox();
    const engine::Rect figure = role->getWorldBoundBox();
    const float height = engine::Director::getInstance()->getVisibleSize().height;

    if (role->getJumping()) {
        if (stick.intersectsRect(figure)) {
            // The figure's centre decides. With the figure spanning 170 to 230, a platform
            // starting at 190 carries it, while one starting at 210 has been hit with its side and
            // the figure drops.
            if (figure.getMidX() >= stick.getMinX() && figure.getMidX() <= stick.getMaxX()) {
                // The curve has to stop before the height is set, or its next step would move the
                // figure off the platform again.
                role->stopjump();
                role->setPositionYWithBottomY(m_size.height);
            } else {
                MusicManager::getInstance()->playEffect(EFFECT_CRASH, false);
                role->drop();
            }
        }
        // A figure that died here has already ended its run: one end per figure.
        if (role->getDead()) return;
        if (figure.getMaxY() < 0) role->jumpover();
        if (figure.getMaxY() >= height) {
            MusicManager::getInstance()->playEffect(EFFECT_CRASH2, false);
            role->drop();
        }
    } else if (figure.getMinX() >= stick.getMaxX() && figure.getMinX() < m_lastBox.getMaxX()) {
        // The platform's end passed the figure's back since the last frame: with the back at 170,
        // the end went from 175 to 168. In the next frame the stored end is 168, so the fall is
        // not started twice.
        role->jump(false);
    }

    for (int i = 0; i < m_enemyCount && !role->getDead(); ++i) {
        NIEnemy* enemy = getEnemy(i);
        if (!enemy || enemy->getDead()) continue;
        const engine::Rect box = enemy->getWorldBoundBox();
        // Contact counts while the figure's back is not yet past the enemy's left edge; beyond
        // that, the passing rule below applies.
        if (box.intersectsRect(figure) && figure.getMinX() <= box.getMinX()) {
            if (role->getRank() < enemy->getRank()) {
                MusicManager::getInstance()->playEffect(EFFECT_HIT, false);
                role->crash();
            } else if (role->getRank() > enemy->getRank()) {
                role->addScore(1, engine::Vec2(box.getMidX(), box.getMaxY()));
                enemy->crash();
            }
        } else {
            const float d = figure.getMinX() - box.getMinX();
            // Jumping over a weaker enemy ends the run. With the figure's back at 170 and the
            // enemy's left edge at 150, d is 20 and the rule applies. At 60 frames a second the
            // scrolling covers about 10 points a frame, so the window of 30 is not stepped over.
            if (enemy->getRank() < role->getRank() && d > 0 && d < kMissWindow) {
                // A figure with a missed enemy refuses further jumps.
                role->setMissEnemy(enemy);
                enemy->shark();
                role->crash();
                MusicManager::getInstance()->playEffect(EFFECT_KICK, false);
            }
        }
    }
    m_lastBox = stick;
}
