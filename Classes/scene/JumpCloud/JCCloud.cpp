// One cloud of the jump cloud game.
#include "scene/JumpCloud/JCCloud.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Random.h"

namespace {

// Sizes a cloud, glides it between the window's edges and tells whether a given x would land on
// it. startRun() works out its distances and times from the position, width and velocity of that
// moment, so these must be set first, and a later change needs another call. The sign of the
// velocity follows the glide, so a reader gets the cloud's current direction as well as its speed.
constexpr const char* kPicture = "jc_cloud01.png";
// The figure stands on the cloud's top, just below the picture's upper edge.
const engine::Vec2 kAnchor(0.5f, 0.9f);
constexpr long kLeastWidth = 150;
constexpr long kWidthSpread = 50;
// The share of the width a landing accepts, centred on the cloud.
constexpr float kLandingShare = 0.85f;

}  // namespace

bool JCCloud::init() {
    if (!initWithFile(kPicture)) return false;
    setAnchorPoint(kAnchor);
    return true;
}

engine::Size JCCloud::getFactSize() const {
    return engine::Size(m_contentSize.width * m_scaleX, m_contentSize.height * m_scaleY);
}

engine::Rect JCCloud::getBoundBox() const {
    const engine::Size size = getFactSize();
    // Converting through the parent takes in any scrolling of the nodes above the cloud.
    const engine::Vec2 centre = m_parent ? m_parent->convertToWorldSpace(m_position) : m_position;
    return engine::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
}

void JCCloud::resetSize() {
    const float width = m_contentSize.width;
    const auto wanted = static_cast<float>(kLeastWidth + engine::random::lrand48() % kWidthSpread);
    // Measured against the unscaled picture, so repeated calls do not compound: 150 wanted from a
    // 300 wide picture gives 0.5 each time.
    if (width > 0) setScale(wanted / width);
}

void JCCloud::startRun() {
    // A cloud that is placed again still has its old glide, which would otherwise run alongside
    // the new one.
    stopActionByTag(kGlideTag);
    const float windowWidth = engine::Director::getInstance()->getVisibleSize().width;
    const float x = getPositionX();
    const float halfWidth = getFactSize().width / 2;
    const float speed = m_velocity;
    // In a 640 wide window, a 160 wide cloud at x 200 with speed 250 has 120 to go on the left
    // (0.48 s) and 360 on the right (1.44 s).
    const float left = x - halfWidth;
    const float right = windowWidth - x - halfWidth;
    const float leftSeconds = left / speed;
    const float rightSeconds = right / speed;
    auto turn = [this] { return engine::CallFunc::create([this] { m_velocity = -m_velocity; }); };
    auto move = [](float seconds, float dx) { return engine::MoveBy::create(seconds, engine::Vec2(dx, 0)); };

    engine::Sequence* cycle = nullptr;
    // Either cycle ends where it began and turns twice, so neither the position nor the velocity's
    // sign drifts from one repeat to the next.
    if (engine::random::lrand48() % 2 == 1) {
        m_velocity = -speed;
        cycle = engine::Sequence::create({move(leftSeconds, -left), turn(), move(leftSeconds, left),
                                          move(rightSeconds, right), turn(), move(rightSeconds, -right)});
    } else {
        cycle = engine::Sequence::create({move(rightSeconds, right), turn(), move(rightSeconds, -right),
                                          move(leftSeconds, -left), turn(), move(leftSeconds, left)});
    }
    engine::Action* glide = engine::RepeatForever::create(cycle);
    glide->setTag(kGlideTag);
    runAction(glide);
}

bool JCCloud::isUptome(float x) const {
    // A 160 wide cloud centred at 300 accepts x from 232 to 368, both ends included.
    const float halfReach = kLandingShare * getBoundBox().size.width / 2;
    const float centre = m_parent ? m_parent->convertToWorldSpace(m_position).x : m_position.x;
    return centre - halfReach <= x && x <= centre + halfReach;
}
