// Joint positions from joint angles: the limbs in three dimensions, projected onto the picture.
#include "Skeleton.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace figures {

namespace {

// Turns joint angles into picture points in a fixed order. solve builds each limb in 3D around a
// hip at the origin, flattens every joint with project, turns the flat points about the hip, and
// only then moves them to their final height. Angles are absolute from straight down, so a bent
// elbow does not inherit the upper arm's swing. bounds works on the finished joints and adds the
// thickness that solve leaves out.
struct Vec3 {
    double x = 0;  // forward
    double y = 0;  // up
    double z = 0;  // the figure's right
};

Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator*(Vec3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// A limb segment's direction: swung forward by `swing` from hanging down, spread outwards by `spread`
// (side +1 for the right of the body, -1 for the left).
Vec3 direction(double swing, double spread, double side) {
    const double a = radians(swing);
    const double b = radians(spread);
    // Unit length for any angles, so multiplying by a bone's length gives its end: swing 0 gives
    // (0, -1, 0), swing 90 gives (1, 0, 0).
    return {std::sin(a) * std::cos(b), -std::cos(a) * std::cos(b), side * std::sin(b)};
}

// Front and back views draw what is further forward a little lower or higher, a hint of perspective.
constexpr double kDepthSlant = 0.25;

Point project(const Vec3& p, View view, double& depth) {
    switch (view) {
        case View::Front:
            depth = p.x;
            // The figure faces the viewer, so its right side lands on the picture's left; a foot
            // 20 units forward is drawn 5 lower.
            return {-p.z, p.y - kDepthSlant * p.x};
        case View::Back:
            depth = -p.x;
            return {p.z, p.y + kDepthSlant * p.x};
        case View::Side:
        default:
            depth = p.z;
            return {p.x, p.y};
    }
}

Point turned(Point p, double degrees) {
    const double t = radians(degrees);
    // Clockwise for positive degrees: (0, 1) turned by 90 becomes (1, 0).
    return {p.x * std::cos(t) + p.y * std::sin(t), -p.x * std::sin(t) + p.y * std::cos(t)};
}

}  // namespace

Joints solve(const Pose& pose, const Build& build) {
    Joints j;
    const double standingHip = build.thigh + build.shin;
    const Vec3 hip{0, 0, 0};
    const double lean = radians(pose.lean);
    const Vec3 up{std::sin(lean), std::cos(lean), 0};
    const Vec3 neck = hip + up * build.torso;
    // Measured back down the torso's own axis, so the shoulders follow the lean.
    const Vec3 shoulderCentre = neck + up * -build.shoulderDrop;
    Vec3 headCentre;
    if (pose.view == View::Side) {
        const double tilt = radians(pose.lean + pose.headTilt);
        headCentre = neck + Vec3{std::sin(tilt), std::cos(tilt), 0} * build.neck;
    } else {
        // Seen from the front or the back the head tilts sideways.
        const double tilt = radians(pose.headTilt);
        headCentre = neck + Vec3{0, std::cos(tilt), std::sin(tilt)} * build.neck;
    }

    // Only fills project's output parameter; the depths of hip, neck and head are not kept.
    double depth = 0;
    j.hip = project(hip, pose.view, depth);
    j.neck = project(neck, pose.view, depth);
    j.head = project(headCentre, pose.view, depth);
    for (int s = 0; s < 2; ++s) {
        const double side = s == 0 ? 1 : -1;
        const Limb& arm = pose.arm[s];
        const Vec3 shoulder = shoulderCentre + Vec3{0, 0, side * build.shoulderHalf};
        const Vec3 elbow = shoulder + direction(arm.upper, arm.upperSide, side) * build.upperArm;
        const Vec3 hand = elbow + direction(arm.lower, arm.lowerSide, side) * build.forearm;
        double d1 = 0, d2 = 0, d3 = 0;
        j.shoulder[s] = project(shoulder, pose.view, d1);
        j.elbow[s] = project(elbow, pose.view, d2);
        j.hand[s] = project(hand, pose.view, d3);
        // The mean of three joints orders whole limbs: unspread arms in the side view get 9 and -9
        // with the default build.
        j.armDepth[s] = (d1 + d2 + d3) / 3;

        const Limb& leg = pose.leg[s];
        const Vec3 hipJoint = hip + Vec3{0, 0, side * build.hipHalf};
        const Vec3 knee = hipJoint + direction(leg.upper, leg.upperSide, side) * build.thigh;
        const Vec3 foot = knee + direction(leg.lower, leg.lowerSide, side) * build.shin;
        j.hipJoint[s] = project(hipJoint, pose.view, d1);
        j.knee[s] = project(knee, pose.view, d2);
        j.foot[s] = project(foot, pose.view, d3);
        j.legDepth[s] = (d1 + d2 + d3) / 3;
    }

    // The whole figure turns about the hip.
    Point* points[] = {&j.hip,       &j.neck,      &j.head,        &j.shoulder[0], &j.shoulder[1], &j.elbow[0],
                       &j.elbow[1],  &j.hand[0],   &j.hand[1],     &j.hipJoint[0], &j.hipJoint[1], &j.knee[0],
                       &j.knee[1],   &j.foot[0],   &j.foot[1]};
    // Must precede the grounding below, because turning changes which point is lowest.
    for (Point* p : points) *p = turned(*p, pose.turn);
    // Swapped atan2 arguments measure clockwise from up; the turn is already included.
    j.headAngle = std::atan2(j.head.x - j.neck.x, j.head.y - j.neck.y) * 180.0 / std::numbers::pi;

    double shift = standingHip + pose.lift;
    if (pose.grounded) {
        // The head counts with its radius, the joints by their centres.
        double lowest = j.head.y - build.head;
        for (const Point* p : points) lowest = std::min(lowest, p->y);
        // A straight standing leg ends at -62 by default, so everything rises 62; lift has no
        // effect here.
        shift = -lowest;
    }
    for (Point* p : points) {
        p->x += pose.shift;
        p->y += shift;
    }
    return j;
}

void bounds(const Joints& j, const Build& build, Point& low, Point& high) {
    const Point* points[] = {&j.hip,      &j.neck,     &j.shoulder[0], &j.shoulder[1], &j.elbow[0], &j.elbow[1],
                             &j.hand[0],  &j.hand[1],  &j.hipJoint[0], &j.hipJoint[1], &j.knee[0],  &j.knee[1],
                             &j.foot[0],  &j.foot[1]};
    const double pad = build.stroke / 2;
    // Starting from the head's circle gives real values to widen, so no sentinel is needed.
    low = {j.head.x - build.head, j.head.y - build.head};
    high = {j.head.x + build.head, j.head.y + build.head};
    for (const Point* p : points) {
        low.x = std::min(low.x, p->x - pad);
        low.y = std::min(low.y, p->y - pad);
        high.x = std::max(high.x, p->x + pad);
        high.y = std::max(high.y, p->y + pad);
    }
}

}  // namespace figures
