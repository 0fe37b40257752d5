// The road generator of the zig-zag road game.
#include "scene/CrazyRun/CRRoadManager.h"

#include <cmath>
#include <numbers>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

// The first segment starts below the screen, 400 wide and centred, and runs up a whole window height.
constexpr float kFirstRoadHalfWidth = 200;
constexpr float kFirstRoadStartY = -200;
constexpr float kFirstRoadWidth = 2 * kFirstRoadHalfWidth;
// An up segment is W/7 to 2W/7 long, a left or right one W/14 to W/7.
constexpr float kUpLengthParts = 7;
constexpr float kSideLengthParts = 14;
// After up, the turn is left or right with even odds.
constexpr long kTurnChoices = 2;
// Widths from 240 to 400.
constexpr float kNarrowestWidth = 240;
constexpr float kWidthRange = 160;
// One segment in eight carries a rice.
constexpr long kRiceOddsMask = 7;
// A rice lies at least this far from either edge.
constexpr float kRiceEdgeMargin = 35;
// The line of the check on a segment running down, which the road never makes.
constexpr int kDownSegmentLine = 98;

float length(const engine::Vec2& v) { return std::hypot(v.x, v.y); }

// The length of a segment after the first, in its direction, from one uniform draw.
float drawLength(CRRoadPoint::Direction direction, const engine::Size& win) {
    const float r = engine::random::uniform();
    const float parts = direction == CRRoadPoint::UP || direction == CRRoadPoint::DOWN ? kUpLengthParts
                                                                                         : kSideLengthParts;
    return win.width / parts + (win.width / parts) * r;
}

// p1 and p3 from p0 and p2: the inner edge of the turn just made is shorter by the distance between the
// entry corners, and the outer edge of the coming turn is longer by the next segment's width.
void placeEdgeEnds(CRRoadPoint& point, float len) {
    engine::Vec2& p0 = point.m_p0;
    engine::Vec2& p1 = point.m_p1;
    engine::Vec2& p2 = point.m_p2;
    engine::Vec2& p3 = point.m_p3;
    const float exit = point.m_exitWidth;
    switch (point.m_direction) {
        case CRRoadPoint::UP: {
            const float diff = std::fabs(p0.y - p2.y);
            if (p0.y < p2.y) {
                p1 = p0 + engine::Vec2(0, len + diff);
                p3 = p2 + engine::Vec2(0, len);
            } else {
                p1 = p0 + engine::Vec2(0, len);
                p3 = p2 + engine::Vec2(0, len + diff);
            }
            if (point.m_nextDirection == CRRoadPoint::LEFT) {
                p3 += engine::Vec2(0, exit);
            } else {
                p1 += engine::Vec2(0, exit);
            }
            break;
        }
        case CRRoadPoint::LEFT: {
            const float diff = std::fabs(p0.x - p2.x);
            if (p0.x < p2.x) {
                p1 = p0 - engine::Vec2(len, 0);
                p3 = p2 - engine::Vec2(len + diff, 0);
            } else {
                p1 = p0 - engine::Vec2(len + diff, 0);
                p3 = p2 - engine::Vec2(len, 0);
            }
            p1 -= engine::Vec2(exit, 0);
            break;
        }
        case CRRoadPoint::RIGHT: {
            const float diff = std::fabs(p0.x - p2.x);
            if (p0.x < p2.x) {
                p1 = p0 + engine::Vec2(len + diff, 0);
                p3 = p2 + engine::Vec2(len, 0);
            } else {
                p1 = p0 + engine::Vec2(len, 0);
                p3 = p2 + engine::Vec2(len + diff, 0);
            }
            p3 += engine::Vec2(exit, 0);
            break;
        }
        default:
            engine::log("%s function:%s line:%d", "CRRoadManager", "addRandPoints", kDownSegmentLine);
            p1 = p0;
            p3 = p2;
            break;
    }
}

// A rice on the perpendicular through the middle of one edge, into the road.
engine::Vec2 ricePoint(const CRRoadPoint& point) {
    const bool leftEdge = length(point.m_p0 - point.m_p1) < length(point.m_p0 - point.m_p3);
    const engine::Vec2 a = leftEdge ? point.m_p0 : point.m_p2;
    const engine::Vec2 b = leftEdge ? point.m_p1 : point.m_p3;
    const float turn = leftEdge ? -std::numbers::pi_v<float> / 2 : std::numbers::pi_v<float> / 2;
    const float d = kRiceEdgeMargin + (point.m_entryWidth - 2 * kRiceEdgeMargin) * engine::random::uniform();
    const engine::Vec2 middle = a + (b - a) * 0.5f;
    const float t = std::atan2(b.y - a.y, b.x - a.x) + turn;
    return middle + engine::Vec2(std::cos(t), std::sin(t)) * d;
}

}  // namespace

CRRoadManager* CRRoadManager::getInstance() {
    static CRRoadManager* const instance = new CRRoadManager();
    return instance;
}

void CRRoadManager::clear() { m_history.clear(); }

CRRoadPoint CRRoadManager::addRandPoints() {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    const bool first = m_history.empty();
    CRRoadPoint point;
    float len = 0;
    if (first) {
        point.m_p0 = engine::Vec2(win.width / 2 - kFirstRoadHalfWidth, kFirstRoadStartY);
        point.m_p2 = engine::Vec2(win.width / 2 + kFirstRoadHalfWidth, kFirstRoadStartY);
        point.m_direction = CRRoadPoint::UP;
        point.m_entryWidth = kFirstRoadWidth;
        len = win.height;
    } else {
        const CRRoadPoint& prev = m_history.back();
        point.m_p0 = prev.m_p1;
        point.m_p2 = prev.m_p3;
        point.m_direction = prev.m_nextDirection;
        point.m_entryWidth = prev.m_exitWidth;
        len = drawLength(point.m_direction, win);
    }

    if (point.m_direction == CRRoadPoint::UP || point.m_direction == CRRoadPoint::DOWN) {
        point.m_nextDirection =
            static_cast<CRRoadPoint::Direction>(CRRoadPoint::LEFT + engine::random::lrand48() % kTurnChoices);
    } else {
        point.m_nextDirection = CRRoadPoint::UP;
    }
    point.m_exitWidth = engine::random::uniform() * kWidthRange + kNarrowestWidth;
    placeEdgeEnds(point, len);

    if (!first && (engine::random::lrand48() & kRiceOddsMask) == 0) point.m_ricePoints.push_back(ricePoint(point));

    m_history.push_back(point);
    return point;
}
