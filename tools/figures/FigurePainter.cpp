// Flat, antialiased drawing of the figures, the effects and the ball.
#include "FigurePainter.h"

#include <cmath>
#include <numbers>
#include <string>

namespace figures {

namespace {

constexpr Colour kWhite{1, 1, 1};
constexpr Colour kPupil{0.13, 0.12, 0.15};

// Maps 0 to 255 onto the 0 to 1 that cairo expects.
Colour rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

// A factor below 1 darkens: 0.78 turns a red of 200 into 156.
Colour shade(const Colour& c, double k) { return {c.r * k, c.g * k, c.b * k}; }

void setColour(cairo_t* cr, const Colour& c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// The open path through the points, in order.
void tracePath(cairo_t* cr, std::initializer_list<Point> points) {
    bool first = true;
    for (const Point& p : points) {
        if (first) {
            cairo_move_to(cr, p.x, p.y);
            first = false;
        } else {
            cairo_line_to(cr, p.x, p.y);
        }
    }
}

// The width counts in the units of the current transform, so it grows with the figure's scale.
// Caps and joins are whatever the caller has set on the context; the path is used up by the
// stroke.
void stroke(cairo_t* cr, std::initializer_list<Point> points, double width, const Colour& c) {
    tracePath(cr, points);
    cairo_set_line_width(cr, width);
    setColour(cr, c);
    cairo_stroke(cr);
}

// Starting a new sub-path keeps cairo_arc from drawing a line from a leftover current point to the
// circle.
void disc(cairo_t* cr, Point centre, double radius, const Colour& c) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * std::numbers::pi);
    setColour(cr, c);
    cairo_fill(cr);
}

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Head-local coordinates: u along the facing direction, v along the head's up.
struct HeadFrame {
    Point centre;
    double radius;
    double angle;  // clockwise from up, degrees
    View view;
    // Both coordinates count in head radii, so (1, 0) lies on the head's outline at the face side.
    // At angle 0 forward is (1, 0) and up is (0, 1); at 90 the head's top points right and the
    // face down, with y growing upwards. The headgear and the eyes are placed through here, so
    // they tilt and grow with the head.
    Point at(double u, double v) const {
        const double a = radians(angle);
        const Point forward{std::cos(a), -std::sin(a)};
        const Point up{std::sin(a), std::cos(a)};
        return {centre.x + radius * (u * forward.x + v * up.x), centre.y + radius * (u * forward.y + v * up.y)};
    }
};

// One eye in the side view, two from the front, none from the back. The side view's pupil sits
// 0.09 radii ahead of the white, so the figure looks where it faces. A dazed eye becomes a cross
// whose centre follows the head's tilt while its strokes keep to the figure's diagonals.
void drawEyes(cairo_t* cr, const HeadFrame& h, bool dazed) {
    if (h.view == View::Back) return;
    const double r = h.radius;
    auto eye = [&](double u, double v, double look) {
        const Point c = h.at(u, v);
        if (dazed) {
            const double d = 0.17 * r;
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            stroke(cr, {{c.x - d, c.y - d}, {c.x + d, c.y + d}}, 0.12 * r, kPupil);
            stroke(cr, {{c.x - d, c.y + d}, {c.x + d, c.y - d}}, 0.12 * r, kPupil);
            return;
        }
        disc(cr, c, 0.27 * r, kWhite);
        disc(cr, h.at(u + look, v), 0.14 * r, kPupil);
    };
    if (h.view == View::Side) {
        eye(0.5, 0.18, 0.09);
    } else {
        eye(-0.38, 0.12, 0);
        eye(0.38, 0.12, 0);
    }
}

// A strip across the head (a headband, a mask), clipped to the head.
void headStrip(cairo_t* cr, const HeadFrame& h, double from, double to, const Colour& c) {
    // The save and restore pair is what lifts the clip again; without it all later drawing would
    // be cut to the head.
    cairo_save(cr);
    cairo_new_path(cr);
    // The clip reaches half a unit past the head's disc, so the strip also covers the disc's soft
    // edge. The strip itself runs from u = -2 to 2, well beyond the head, and the clip gives it
    // its rounded ends.
    cairo_arc(cr, h.centre.x, h.centre.y, h.radius + 0.5, 0, 2 * std::numbers::pi);
    cairo_clip(cr);
    const Point a = h.at(-2, from), b = h.at(2, from), cc = h.at(2, to), d = h.at(-2, to);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_line_to(cr, cc.x, cc.y);
    cairo_line_to(cr, d.x, d.y);
    cairo_close_path(cr);
    setColour(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The two loose ends of a band, tied at the back of the head.
void bandTails(cairo_t* cr, const HeadFrame& h, double v, const Colour& c) {
    // From the front the knot is hidden behind the head. In the side view the tails stream towards
    // negative u, away from the face; from the back they hang down from the middle.
    if (h.view == View::Front) return;
    const double w = 0.3 * h.radius;
    if (h.view == View::Side) {
        stroke(cr, {h.at(-0.95, v), h.at(-1.7, v - 0.25), h.at(-2.2, v - 0.05)}, w, c);
        stroke(cr, {h.at(-0.95, v), h.at(-1.6, v - 0.7), h.at(-2.0, v - 0.75)}, w, c);
    } else {
        stroke(cr, {h.at(0, v), h.at(-0.35, v - 1.0)}, w, c);
        stroke(cr, {h.at(0, v), h.at(0.3, v - 0.95)}, w, c);
    }
}

void polygon(cairo_t* cr, std::initializer_list<Point> points, const Colour& c) {
    tracePath(cr, points);
    cairo_close_path(cr);
    setColour(cr, c);
    cairo_fill(cr);
}

// Headgear drawn behind the head (the ponytail seen from the side or the front).
void drawHeadgearBehind(cairo_t* cr, const HeadFrame& h, const Look& look) {
    // Has to run before the torso and the head are drawn, so that they cover the inner ends of the
    // hair. Seen from the back the hair lies over the head instead, and drawHeadgear draws it.
    if (look.headgear != Headgear::Ponytail) return;
    if (h.view == View::Side) {
        stroke(cr, {h.at(-0.7, 0.45), h.at(-1.35, 0.1), h.at(-1.45, -0.55)}, 0.55 * h.radius, look.body);
    } else if (h.view == View::Front) {
        disc(cr, h.at(-1.05, -0.25), 0.42 * h.radius, look.body);
        disc(cr, h.at(1.05, -0.25), 0.42 * h.radius, look.body);
    }
}

// Called after the head's disc and before the eyes. The order matters for the mask: its strip
// spans v from -0.08 to 0.46 and the eyes sit at 0.12 or 0.18, so eyes drawn earlier would vanish
// under it.
void drawHeadgear(cairo_t* cr, const HeadFrame& h, const Look& look) {
    const Colour& a = look.accent;
    switch (look.headgear) {
        case Headgear::Headband:
            headStrip(cr, h, 0.42, 0.72, a);
            bandTails(cr, h, 0.57, a);
            break;
        case Headgear::Mask:
            headStrip(cr, h, -0.08, 0.46, a);
            bandTails(cr, h, 0.2, a);
            break;
        case Headgear::Hat: {
            // In the side view the brim reaches further over the face (1.75) than behind the head
            // (1.45); from the front and the back it is even.
            const double brim = h.view == View::Side ? 1.75 : 1.6;
            const double back = h.view == View::Side ? -1.45 : -1.6;
            stroke(cr, {h.at(back, 0.55), h.at(brim, 0.55)}, 0.32 * h.radius, a);
            polygon(cr, {h.at(-0.85, 0.55), h.at(0.9, 0.55), h.at(0.75, 1.45), h.at(0.1, 1.3), h.at(-0.7, 1.45)}, a);
            stroke(cr, {h.at(-0.8, 0.78), h.at(0.85, 0.78)}, 0.18 * h.radius, shade(look.body, 0.85));
            break;
        }
        case Headgear::Crown:
            polygon(cr,
                    {h.at(-0.8, 0.62), h.at(0.8, 0.62), h.at(0.9, 1.55), h.at(0.45, 1.1), h.at(0, 1.65),
                     h.at(-0.45, 1.1), h.at(-0.9, 1.55)},
                    a);
            disc(cr, h.at(0, 0.85), 0.13 * h.radius, rgb(220, 60, 70));
            break;
        case Headgear::Ponytail:
            if (h.view == View::Back) {
                stroke(cr, {h.at(0, 0.3), h.at(0, -0.6)}, 0.55 * h.radius, shade(look.body, 0.82));
            }
            // A bow on the side of the head.
            {
                // The side view puts the bow towards the back of the head, clear of the eye. Only
                // its centre follows the head's tilt; the two wings spread along the figure's own
                // axes.
                const Point c = h.view == View::Side ? h.at(-0.55, 0.85) : h.at(0.6, 0.85);
                const double s = 0.42 * h.radius;
                polygon(cr, {c, {c.x - s, c.y + 0.6 * s}, {c.x - s, c.y - 0.6 * s}}, a);
                polygon(cr, {c, {c.x + s, c.y + 0.6 * s}, {c.x + s, c.y - 0.6 * s}}, a);
                disc(cr, c, 0.3 * s, shade(a, 0.8));
            }
            break;
        case Headgear::None:
            break;
    }
}

// A trapezoid laid along the line from hip to neck, so it leans with the torso. For an upright
// torso its top edge is 10 wide, 9 above the hip, and its hem 34 wide, 17 below.
void drawSkirt(cairo_t* cr, const Joints& j, const Look& look) {
    const double dx = j.neck.x - j.hip.x, dy = j.neck.y - j.hip.y;
    const double len = std::hypot(dx, dy);
    // Hip and neck on the same point give no direction, and the division below would fail.
    if (len <= 0) return;
    const Point up{dx / len, dy / len};
    const Point across{up.y, -up.x};
    const Point top{j.hip.x + up.x * 9, j.hip.y + up.y * 9};
    const Point bottom{j.hip.x - up.x * 17, j.hip.y - up.y * 17};
    polygon(cr,
            {{top.x - across.x * 5, top.y - across.y * 5},
             {top.x + across.x * 5, top.y + across.y * 5},
             {bottom.x + across.x * 17, bottom.y + across.y * 17},
             {bottom.x - across.x * 17, bottom.y - across.y * 17}},
            look.skirtColour);
}

}  // namespace

// heroLook and colourLook return a look for every number, so an id out of range can be told apart
// only by asking these two.
bool isKnownHero(int hero) { return hero >= 0 && hero <= 4; }
bool isKnownColour(int colour) { return colour >= 1 && colour <= 4; }

// Fields a case leaves alone keep the defaults of Look and Build; hero 0 needs no accent because
// it wears nothing.
Look heroLook(int hero) {
    Look look;
    switch (hero) {
        case 0:  // the red runner, plain
            look.body = rgb(209, 61, 61);
            break;
        case 1:  // black, a white headband
            look.body = rgb(44, 44, 54);
            look.accent = rgb(238, 238, 238);
            look.headgear = Headgear::Headband;
            break;
        case 2:  // heavy build, a broad hat
            look.body = rgb(160, 104, 56);
            look.accent = rgb(90, 56, 30);
            look.headgear = Headgear::Hat;
            look.build.stroke = 10;
            look.build.torsoStroke = 15;
            look.build.head = 13.5;
            break;
        case 3:  // slim, ponytail, bow and skirt
            look.body = rgb(226, 92, 158);
            look.accent = rgb(250, 214, 60);
            look.headgear = Headgear::Ponytail;
            look.skirt = true;
            look.skirtColour = rgb(142, 54, 128);
            look.build.stroke = 6.5;
            look.build.torsoStroke = 6.5;
            look.build.head = 12.5;
            break;
        // Hero 4, and also the answer for an id that isKnownHero refuses.
        default:  // slate, a golden crown
            look.body = rgb(78, 92, 122);
            look.accent = rgb(244, 190, 36);
            look.headgear = Headgear::Crown;
            look.build.head = 14;
            break;
    }
    return look;
}

Look colourLook(int colour) {
    // The colours of the colour ring's sectors 1 to 4: the coloured figures are told apart by them.
    static const Colour kColours[] = {rgb(35, 216, 134), rgb(40, 138, 234), rgb(244, 206, 17), rgb(176, 67, 239)};
    Look look;
    // Colours count from 1 and the array from 0: colour 3 takes entry 2, the yellow. A number out
    // of range takes the first colour, so the index stays inside the array.
    look.body = kColours[(colour >= 1 && colour <= 4 ? colour : 1) - 1];
    look.accent = rgb(40, 40, 52);
    look.headgear = Headgear::Mask;
    return look;
}

void drawFigure(cairo_t* cr, double x, double y, double width, double height, const FramePose& framePose,
                const Look& look) {
    const Pose& pose = framePose.pose;
    const Build& b = look.build;
    const Joints j = solve(pose, b);
    // The height alone sets the scale, so a frame 300 high doubles the figure. The width only
    // centres and clips it; a narrow frame cuts limbs off rather than squeezing them.
    const double scale = height / kFigureFrameHeight;

    cairo_save(cr);
    // Keeps a limb that reaches out of its frame from painting over whatever lies beside it on the
    // surface.
    cairo_rectangle(cr, x, y, width, height);
    cairo_clip(cr);
    // Figure space: y up, the ground line on the frame's ground margin, x = 0 in the middle.
    double originX = x + width / 2;
    // Surface y grows downwards, so the margin is taken off the lower edge: in a frame 150 high
    // the ground lies 146 below the top.
    double originY = y + height - kGroundMargin * scale;
    const double facing = pose.mirrored ? -1 : 1;
    // Solves for the origin that puts hand 0 on the wanted point, undoing the mirroring and the y
    // flip applied below. A hand point of (0.27, 0.74) in a frame 100 by 150 lands 27 from the
    // left and 111 above the lower edge. The ground line plays no part here.
    if (framePose.heldByHand) {
        const Point hand = j.hand[0];
        originX = x + framePose.hand.x * width - facing * hand.x * scale;
        originY = y + height - framePose.hand.y * height + hand.y * scale;
    }
    cairo_translate(cr, originX, originY);
    // Negative y turns the surface's axis upwards, and facing -1 mirrors the figure about x = 0.
    // The translation must come first, or the origin would be scaled and flipped too.
    cairo_scale(cr, facing * scale, -scale);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

    const bool side = pose.view == View::Side;
    // A negative depth marks a far limb. It decides the drawing order in each view, but the darker
    // shade is used only from the side.
    auto limbColour = [&](double depth) { return side && depth < 0 ? shade(look.body, 0.78) : look.body; };
    auto drawArm = [&](int s) {
        stroke(cr, {j.shoulder[s], j.elbow[s], j.hand[s]}, b.stroke, limbColour(j.armDepth[s]));
    };
    auto drawLeg = [&](int s) {
        stroke(cr, {j.hipJoint[s], j.knee[s], j.foot[s]}, b.stroke, limbColour(j.legDepth[s]));
    };
    // Far limbs first, then the body, then the near limbs.
    for (int s = 0; s < 2; ++s) {
        if (j.legDepth[s] < 0) drawLeg(s);
    }
    for (int s = 0; s < 2; ++s) {
        if (j.armDepth[s] < 0) drawArm(s);
    }
    const HeadFrame head{j.head, b.head, j.headAngle, pose.view};
    drawHeadgearBehind(cr, head, look);
    stroke(cr, {j.hip, j.neck}, b.torsoStroke, look.body);
    // From the front and the back a bar joins the two hip joints, so that both legs connect to the
    // torso.
    if (!side) stroke(cr, {j.hipJoint[0], j.hipJoint[1]}, b.stroke, look.body);
    if (look.skirt) drawSkirt(cr, j, look);
    // Drawn before the head's disc, which hides the upper end of the neck.
    stroke(cr, {j.neck, j.head}, b.stroke * 0.8, look.body);
    disc(cr, j.head, b.head, look.body);
    drawHeadgear(cr, head, look);
    drawEyes(cr, head, pose.dazed);
    // The exact opposite of the test for far limbs, so each limb is drawn once; depth 0 counts as
    // near. Arms come last and pass in front of the head and the legs.
    for (int s = 0; s < 2; ++s) {
        if (j.legDepth[s] >= 0) drawLeg(s);
    }
    for (int s = 0; s < 2; ++s) {
        if (j.armDepth[s] >= 0) drawArm(s);
    }
    cairo_restore(cr);
}

void drawFightEffect(cairo_t* cr, double x, double y, double width, double height, const std::string& direction,
                     int frame) {
    // The fist of hero 0's punch in the matching pose; the effect is drawn around the figure's middle.
    FramePose punch;
    // An empty direction gives "fight", "up" gives "upfight": the kind names posesFor knows.
    const std::string kind = direction.empty() ? "fight" : direction + "fight";
    posesFor(kind, frame, 2, punch);
    // heroLook leaves the build of hero 0 at its defaults, so this finds the fist where that
    // hero's figure has it.
    const Build build;
    const Joints j = solve(punch.pose, build);
    const double dx = j.hand[0].x - j.elbow[0].x, dy = j.hand[0].y - j.elbow[0].y;
    const double len = std::hypot(dx, dy);
    const double reach = frame == 1 ? 10 : 22;
    // Moves from the hand along the forearm, so the burst sits ahead of the fist: 10 units in the
    // first frame, 22 after that.
    Point centre{j.hand[0].x + dx / len * reach, j.hand[0].y + dy / len * reach};
    // The figure frame's middle, in figure units, sits at the effect frame's middle.
    const double middle = kFigureFrameHeight / 2 - kGroundMargin;
    // Drawn at the figure's own scale: the effect frame is twice a figure frame's height.
    const double scale = height / (2 * kFigureFrameHeight);

    cairo_save(cr);
    cairo_rectangle(cr, x, y, width, height);
    cairo_clip(cr);
    cairo_translate(cr, x + width / 2, y + height / 2);
    cairo_scale(cr, scale, -scale);
    // Applied to the points before the scaling. The middle is 150 / 2 - 4 = 71 units above the
    // ground, so the point (0, 71) lands on the centre of the effect frame. An effect frame 300
    // high has scale 1, the same as a figure frame 150 high, and the two line up when centred on
    // each other.
    cairo_translate(cr, 0, -middle);

    const double outer = frame == 1 ? 24 : 40;
    const int spikes = 9;
    const double spin = std::atan2(dy, dx);
    // Places 18 points 20 degrees apart, the even ones on the outer radius and the odd ones on the
    // inner. Starting at spin makes the first spike point along the punch.
    auto star = [&](double r1, double r2, const Colour& c) {
        for (int i = 0; i < 2 * spikes; ++i) {
            const double a = spin + i * std::numbers::pi / spikes;
            const double r = i % 2 == 0 ? r1 : r2;
            const double px = centre.x + r * std::cos(a), py = centre.y + r * std::sin(a);
            if (i == 0) {
                cairo_move_to(cr, px, py);
            } else {
                cairo_line_to(cr, px, py);
            }
        }
        cairo_close_path(cr);
        setColour(cr, c);
        cairo_fill(cr);
    };
    if (frame != 1) {
        // Speed lines along the punch.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Three lines, at half a radian to either side of the punch and straight along it. With
        // outer at 40 they run from 46 to 62 units from the centre, so they begin beyond the
        // spikes.
        for (int i = -1; i <= 1; ++i) {
            const double a = spin + i * 0.5;
            const Point from{centre.x + std::cos(a) * (outer + 6), centre.y + std::sin(a) * (outer + 6)};
            const Point to{centre.x + std::cos(a) * (outer + 22), centre.y + std::sin(a) * (outer + 22)};
            stroke(cr, {from, to}, 4, rgb(255, 150, 40));
        }
    }
    // Painted from the largest to the smallest, each layer covering the middle of the one before.
    // In the full burst the orange star has radii 40 and 22, the yellow one 28.8 and 16, and the
    // pale core 12.
    star(outer, outer * 0.55, rgb(255, 140, 36));
    star(outer * 0.72, outer * 0.4, rgb(255, 214, 64));
    disc(cr, centre, outer * 0.3, rgb(255, 252, 232));
    cairo_restore(cr);
}

// Works in surface coordinates with y downwards, unlike the figures. The radius keeps 2 units
// clear of the nearest edges: a frame 64 by 64 gives 30.
void drawBall(cairo_t* cr, double x, double y, double width, double height) {
    const double r = std::min(width, height) / 2 - 2;
    const Point c{x + width / 2, y + height / 2};
    cairo_save(cr);
    disc(cr, c, r, rgb(232, 84, 58));
    // Two seams and a shine.
    cairo_new_path(cr);
    // Clips to the ball, because the seam arcs below are drawn longer than the part that shows.
    cairo_arc(cr, c.x, c.y, r, 0, 2 * std::numbers::pi);
    cairo_clip(cr);
    cairo_set_line_width(cr, r * 0.09);
    setColour(cr, rgb(176, 52, 38));
    cairo_new_path(cr);
    // The circle's centre lies 1.45 radii left of the ball's and its own radius is 1.1, so the
    // seam comes within 0.35 radii of the middle. The second arc mirrors it on the right.
    cairo_arc(cr, c.x - 1.45 * r, c.y, 1.1 * r, -0.9, 0.9);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, c.x + 1.45 * r, c.y, 1.1 * r, std::numbers::pi - 0.9, std::numbers::pi + 0.9);
    cairo_stroke(cr);
    cairo_move_to(cr, c.x - r, c.y);
    cairo_line_to(cr, c.x + r, c.y);
    cairo_stroke(cr);
    // Drops the clip and the seam's line settings before the shine is drawn.
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, c.x - 0.38 * r, c.y - 0.42 * r);
    // The unit circle traced under this scale becomes an ellipse, 9.6 by 6 in half axes for a ball
    // of radius 30. It sits up and to the left of the middle, and its partial alpha lets the
    // ball's colour through.
    cairo_scale(cr, 0.32 * r, 0.2 * r);
    cairo_rotate(cr, -0.6);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace figures
