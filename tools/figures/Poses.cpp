// Joint angles per frame. Cycles (run, walk, stand, show) are functions of the phase; the single poses
// and the fall are tables.
#include "Poses.h"

#include <cmath>
#include <numbers>

namespace figures {

namespace {

double phase(int frame, int frames) { return 2 * std::numbers::pi * (frame - 1) / frames; }

double positive(double v) { return v > 0 ? v : 0; }

Limb limb(double upper, double lower) { return Limb{upper, lower, 0, 0}; }

// One leg and the opposite arm of a stride at phase p: the thigh swings, the knee folds while the leg
// comes forward.
struct Stride {
    double thighSwing, thighBase, kneeBase, kneeFold, armSwing, elbow;
};

void stride(Pose& pose, double p, const Stride& s) {
    for (int side = 0; side < 2; ++side) {
        const double q = p + side * std::numbers::pi;
        const double thigh = s.thighBase + s.thighSwing * std::sin(q);
        const double fold = s.kneeBase + s.kneeFold * std::pow(positive(std::cos(q)), 1.5);
        pose.leg[side] = limb(thigh, thigh - fold);
        const double arm = -s.armSwing * std::sin(q);
        pose.arm[side] = limb(arm, arm + s.elbow);
    }
}

constexpr Stride kRun{38, 10, 28, 66, 48, 88};
constexpr Stride kWalk{24, 3, 5, 42, 22, 16};
// Seen from the front or the back a step shows as the lifted knee: a longer stride, a deeper fold.
constexpr Stride kWalkFacing{30, 0, 6, 78, 26, 20};

Pose run(double p) {
    Pose pose;
    pose.lean = 14;
    pose.headTilt = -8;
    stride(pose, p, kRun);
    return pose;
}

Pose walk(double p, View view) {
    Pose pose;
    pose.view = view;
    pose.lean = view == View::Side ? 4 : 0;
    stride(pose, p, view == View::Side ? kWalk : kWalkFacing);
    if (view != View::Side) {
        for (Limb& arm : pose.arm) arm.upperSide = arm.lowerSide = 10;
        for (Limb& leg : pose.leg) leg.upperSide = leg.lowerSide = 3;
        // The body rocks from foot to foot.
        pose.turn = 3 * std::sin(p);
    }
    return pose;
}

Pose stop() {
    Pose pose;
    pose.arm[0] = limb(6, 12);
    pose.arm[1] = limb(-5, 2);
    pose.leg[0] = limb(5, 2);
    pose.leg[1] = limb(-5, -3);
    return pose;
}

// A light bounce on the knees, the arms loose.
Pose stand(double p) {
    Pose pose;
    const double dip = 3 + 7 * (0.5 - 0.5 * std::cos(p));
    pose.lean = 3 + 1.5 * std::sin(p);
    pose.headTilt = -2 * std::sin(p);
    pose.arm[0] = limb(10 + 4 * std::sin(p), 35 + 6 * std::sin(p));
    pose.arm[1] = limb(-6 + 3 * std::sin(p), 18);
    pose.leg[0] = limb(dip + 8, -dip + 6);
    pose.leg[1] = limb(dip - 8, -dip - 10);
    return pose;
}

// Facing the viewer: one hand waves above the head, the other rests on the hip, the body sways.
Pose show(double p) {
    Pose pose;
    pose.view = View::Front;
    pose.turn = 4 * std::sin(p);
    pose.headTilt = -6 * std::sin(p);
    pose.arm[0] = Limb{0, 0, 125, 165 + 25 * std::sin(p)};
    pose.arm[1] = Limb{0, 0, 45, -50};
    const double dip = 4 + 6 * (0.5 - 0.5 * std::cos(2 * p));
    pose.leg[0] = Limb{dip, -dip, 7, 4};
    pose.leg[1] = Limb{dip, -dip, 7, 4};
    return pose;
}

// The fall: thrown back by the blow, the knees give, flat on the back.
struct FallKey {
    double turn, lean, head;
    Limb nearArm, farArm, nearLeg, farLeg;
};

constexpr FallKey kFall[] = {
    {0, -18, -20, {150, 172}, {125, 150}, {25, 15}, {-10, -16}},
    {-35, -10, -15, {168, 196}, {140, 172}, {50, 20}, {30, -10}},
    {-68, -4, -8, {150, 176}, {135, 160}, {42, 28}, {26, 8}},
    {-90, 0, 12, {118, 128}, {100, 112}, {22, 12}, {12, 2}},
};
// Frame of each key above; the frames between are blended.
constexpr int kFallFrames[] = {1, 4, 6, 8};

double mix(double a, double b, double t) { return a + (b - a) * t; }
Limb mix(const Limb& a, const Limb& b, double t) {
    return Limb{mix(a.upper, b.upper, t), mix(a.lower, b.lower, t), mix(a.upperSide, b.upperSide, t),
                mix(a.lowerSide, b.lowerSide, t)};
}

Pose dead(int frame, int frames) {
    // Spread the keys over however many frames the animation has.
    const double at = 1 + (frame - 1) * 7.0 / (frames > 1 ? frames - 1 : 1);
    int k = 0;
    while (k < 2 && at > kFallFrames[k + 1]) ++k;
    const double t = (at - kFallFrames[k]) / (kFallFrames[k + 1] - kFallFrames[k]);
    const FallKey& a = kFall[k];
    const FallKey& b = kFall[k + 1];
    Pose pose;
    pose.turn = mix(a.turn, b.turn, t);
    pose.lean = mix(a.lean, b.lean, t);
    pose.headTilt = mix(a.head, b.head, t);
    pose.arm[0] = mix(a.nearArm, b.nearArm, t);
    pose.arm[1] = mix(a.farArm, b.farArm, t);
    pose.leg[0] = mix(a.nearLeg, b.nearLeg, t);
    pose.leg[1] = mix(a.farLeg, b.farLeg, t);
    pose.dazed = at >= 4;
    return pose;
}

Pose guard() {
    Pose pose;
    pose.lean = 6;
    pose.arm[0] = limb(55, 158);
    pose.arm[1] = limb(35, 150);
    pose.leg[0] = limb(22, 10);
    pose.leg[1] = limb(-16, -24);
    return pose;
}

Pose fight(int frame) {
    Pose pose = guard();
    // Back a little, so the fist stays inside the frame.
    pose.shift = -9;
    pose.lean = frame == 1 ? 10 : 16;
    pose.arm[0] = frame == 1 ? limb(78, 100) : limb(90, 90);
    pose.arm[1] = limb(30, 150);
    pose.leg[0] = frame == 1 ? limb(26, 14) : limb(32, 20);
    pose.leg[1] = frame == 1 ? limb(-20, -28) : limb(-26, -32);
    return pose;
}

Pose upfight(int frame) {
    Pose pose = guard();
    pose.lean = frame == 1 ? 0 : -5;
    pose.headTilt = -15;
    pose.arm[0] = frame == 1 ? limb(125, 150) : limb(142, 160);
    pose.arm[1] = limb(30, 140);
    pose.leg[0] = frame == 1 ? limb(14, 4) : limb(8, 0);
    pose.leg[1] = frame == 1 ? limb(-12, -20) : limb(-10, -14);
    return pose;
}

Pose downfight(int frame) {
    Pose pose;
    pose.lean = frame == 1 ? 28 : 36;
    pose.headTilt = 10;
    pose.shift = -8;
    pose.arm[0] = frame == 1 ? limb(45, 30) : limb(18, 6);
    pose.arm[1] = limb(-30, 60);
    pose.leg[0] = frame == 1 ? limb(70, -15) : limb(82, -8);
    pose.leg[1] = frame == 1 ? limb(20, -50) : limb(30, -62);
    return pose;
}

// Clinging to a rope: both hands on it at chest height, the knees drawn up against it.
FramePose hang() {
    FramePose out;
    Pose& pose = out.pose;
    pose.mirrored = true;
    pose.grounded = false;
    pose.lean = 12;
    pose.headTilt = -10;
    pose.arm[0] = limb(72, 112);
    pose.arm[1] = limb(66, 104);
    pose.leg[0] = limb(78, 25);
    pose.leg[1] = limb(64, 10);
    out.heldByHand = true;
    // Where the rope's end holds the figure in the game.
    out.hand = {0.27, 0.74};
    return out;
}

Pose jumpstart() {
    Pose pose;
    pose.lean = 26;
    pose.headTilt = -10;
    pose.arm[0] = limb(-48, -26);
    pose.arm[1] = limb(-38, -14);
    pose.leg[0] = limb(62, -32);
    pose.leg[1] = limb(48, -40);
    return pose;
}

Pose jumping() {
    Pose pose;
    pose.grounded = false;
    pose.lift = 4;
    pose.lean = 6;
    pose.headTilt = -6;
    pose.arm[0] = limb(140, 162);
    pose.arm[1] = limb(118, 150);
    pose.leg[0] = limb(72, -8);
    pose.leg[1] = limb(24, -62);
    return pose;
}

Pose jumpend() {
    Pose pose;
    pose.lean = 16;
    pose.arm[0] = limb(62, 84);
    pose.arm[1] = limb(46, 70);
    pose.leg[0] = limb(56, -34);
    pose.leg[1] = limb(36, -46);
    return pose;
}

}  // namespace

bool posesFor(const std::string& kind, int frame, int frames, FramePose& out) {
    out = FramePose{};
    const double p = phase(frame, frames);
    if (kind == "run") {
        out.pose = run(p);
    } else if (kind == "walk") {
        out.pose = walk(p, View::Side);
    } else if (kind == "walkup") {
        out.pose = walk(p, View::Back);
    } else if (kind == "walkdown") {
        out.pose = walk(p, View::Front);
    } else if (kind == "stand") {
        out.pose = stand(p);
    } else if (kind == "show") {
        out.pose = show(p);
    } else if (kind == "dead") {
        out.pose = dead(frame, frames);
    } else if (kind == "fight_stand") {
        out.pose = guard();
    } else if (kind == "fight") {
        out.pose = fight(frame);
    } else if (kind == "upfight") {
        out.pose = upfight(frame);
    } else if (kind == "downfight") {
        out.pose = downfight(frame);
    } else if (kind == "stop") {
        out.pose = stop();
    } else if (kind == "hang") {
        out = hang();
    } else if (kind == "jumpstart") {
        out.pose = jumpstart();
    } else if (kind == "jumping") {
        out.pose = jumping();
    } else if (kind == "jumpend") {
        out.pose = jumpend();
    } else {
        return false;
    }
    return true;
}

}  // namespace figures
