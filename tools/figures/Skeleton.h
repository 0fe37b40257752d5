// The stick figure's skeleton: a pose of joint angles turned into joint positions, seen from the side,
// the front or the back.
#pragma once

namespace figures {

struct Point {
    double x = 0;
    double y = 0;
};

enum class View { Side, Front, Back };

// Angles in degrees, measured from hanging straight down; positive swings forward (towards +x, the way the
// figure faces). `upperSide` and `lowerSide` spread the limb outwards, away from the body.
struct Limb {
    double upper = 0;
    double lower = 0;
    double upperSide = 0;
    double lowerSide = 0;
};

struct Pose {
    View view = View::Side;
    double lean = 0;      // the torso, forward from upright
    double headTilt = 0;  // the head, on top of the lean
    double turn = 0;      // the whole figure about the hip, forward (clockwise) positive
    Limb arm[2];          // [0] the near (right) side, [1] the far side
    Limb leg[2];
    // Grounded poses stand on y = 0 with their lowest point; the others keep the hip at standing height + lift.
    bool grounded = true;
    double lift = 0;
    double shift = 0;       // the whole figure sideways, forward positive
    bool mirrored = false;  // drawn facing the other way
    bool dazed = false;     // crossed eyes
};

// Lengths in figure units; a standing figure is about 135 units tall.
struct Build {
    double thigh = 31;
    double shin = 31;
    double torso = 42;
    double neck = 15;  // from the top of the torso to the centre of the head
    double head = 13;  // radius
    double upperArm = 24;
    double forearm = 22;
    double shoulderDrop = 4;  // the shoulders sit this far below the top of the torso
    double shoulderHalf = 9;  // half the shoulders' width, seen from the front
    double hipHalf = 6;
    double stroke = 8;
    double torsoStroke = 8;
};

// Joint positions on the picture plane (y up). Depth grows towards the viewer.
struct Joints {
    Point hip, neck, head;
    Point shoulder[2], elbow[2], hand[2];
    Point hipJoint[2], knee[2], foot[2];
    double armDepth[2] = {0, 0};
    double legDepth[2] = {0, 0};
    double headAngle = 0;  // the head's up direction, clockwise from straight up, in degrees
};

Joints solve(const Pose& pose, const Build& build);

// The lowest and highest points a figure of these joints covers (its strokes and head included).
void bounds(const Joints& joints, const Build& build, Point& low, Point& high);

}  // namespace figures
