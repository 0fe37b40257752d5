// Spline moves through a list of control points: cardinal splines with a tension, and Catmull-Rom ones.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/ActionInterval.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

// The control points of a spline. Reads past either end give the end point (the ends are clamped).
class PointArray : public Ref {
public:
    static PointArray* create(std::size_t capacity = 0) { return createRef<PointArray>(capacity); }
    bool init(std::size_t capacity) {
        m_points.reserve(capacity);
        return true;
    }

    void addControlPoint(const Vec2& point) { m_points.push_back(point); }
    // At the index, or at the end when the index is past it.
    void insertControlPoint(const Vec2& point, std::size_t index);
    void replaceControlPoint(const Vec2& point, std::size_t index);
    void removeControlPointAtIndex(std::size_t index);
    // The point at the index held to 0..count - 1; the origin when there are no points.
    Vec2 getControlPointAtIndex(std::ptrdiff_t index) const;
    std::size_t count() const { return m_points.size(); }
    const std::vector<Vec2>& getControlPoints() const { return m_points; }
    void setControlPoints(std::vector<Vec2> points) { m_points = std::move(points); }

private:
    std::vector<Vec2> m_points;
};

// The point at t (0 to 1) of the cardinal segment from p1 to p2, with p0 and p3 its neighbours; tension 0
// is a Catmull-Rom spline, tension 1 straight lines.
Vec2 cardinalSplineAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension, float t);

// Moves through absolute control points. Every segment between two neighbouring points takes the same
// time, and the path starts at the first point: point i of n is reached at i / (n - 1) of the duration.
// Moves made by anything else while it runs shift the rest of the path, as with the other movers.
class CardinalSplineTo : public ActionInterval {
public:
    static CardinalSplineTo* create(float duration, PointArray* points, float tension) {
        return createRef<CardinalSplineTo>(duration, points, tension);
    }
    bool init(float duration, PointArray* points, float tension);
    void startWithTarget(Node* target) override;
    void update(float p) override;

    PointArray* getPoints() const { return m_points.get(); }
    float getTension() const { return m_tension; }

protected:
    // Where the target goes for a point of the path.
    virtual Vec2 placeOf(const Vec2& pathPoint) const { return pathPoint; }

    RefPtr<PointArray> m_points;
    float m_tension = 0;
    PositionTrack m_track;
};

// The control points are offsets from the position the target has at the start (so a first point other
// than (0, 0) puts the target at start + that point when it begins); timing as for CardinalSplineTo.
class CardinalSplineBy : public CardinalSplineTo {
public:
    static CardinalSplineBy* create(float duration, PointArray* points, float tension) {
        return createRef<CardinalSplineBy>(duration, points, tension);
    }
    void startWithTarget(Node* target) override;

protected:
    Vec2 placeOf(const Vec2& pathPoint) const override { return m_startPosition + pathPoint; }

private:
    Vec2 m_startPosition;
};

// The true Catmull-Rom spline, tension 0.
class CatmullRomTo : public CardinalSplineTo {
public:
    static CatmullRomTo* create(float duration, PointArray* points) { return createRef<CatmullRomTo>(duration, points); }
    bool init(float duration, PointArray* points) { return CardinalSplineTo::init(duration, points, 0.0f); }
};

class CatmullRomBy : public CardinalSplineBy {
public:
    static CatmullRomBy* create(float duration, PointArray* points) { return createRef<CatmullRomBy>(duration, points); }
    bool init(float duration, PointArray* points) { return CardinalSplineBy::init(duration, points, 0.0f); }
};

}  // namespace engine
