// The flat style's pictures: backgrounds, grounds and lines, round things, buttons as icons, scenery and texts.
#include "Styles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numbers>
#include <sstream>
#include <vector>

#include "Painter.h"

namespace pictures {
namespace {

// Holds the painters behind the style names of the picture table. findStyle looks a name up in the
// map built by styles and returns a function that takes the context, the row with its pixel size,
// and the style's argument. Painters work in pixels from the top left with y running down, mostly
// sizing shapes from the width, height or shorter side, and paint back to front. They do not
// restore the colour, line settings or transform they change, so a second picture on the same
// context would start from what the first left behind.
constexpr double kPi = std::numbers::pi;

// The fallback covers only an empty argument; a malformed one such as "red" goes through
// parseColour and comes out as ink.
Rgb colourOr(const std::string& param, const Rgb& fallback) { return param.empty() ? fallback : parseColour(param); }

// Opaque vertical gradient, "top-bottom" in hex.
void backdrop(cairo_t* cr, const PictureRow& row, const std::string& param) {
    // The first dash splits the two colours: "ffffff-000000" runs from white at the top to black
    // at the bottom. Without a dash both ends are paper, which gives a flat background.
    const auto dash = param.find('-');
    const Rgb top = dash == std::string::npos ? palette::kPaper : parseColour(param.substr(0, dash));
    const Rgb bottom = dash == std::string::npos ? palette::kPaper : parseColour(param.substr(dash + 1));
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, row.height);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so this only gives up ours.
    cairo_pattern_destroy(g);
}

// A dialog or plate: a rounded panel with a soft border.
void panel(cairo_t* cr, const PictureRow& row, const std::string& param) {
    const Rgb fill = colourOr(param, palette::kWhite);
    // Two percent of the shorter side but at least 2 pixels: a 300 x 200 panel gets 4, a 50 x 50
    // one gets 2.
    const double border = std::max(2.0, std::min(row.width, row.height) * 0.02);
    // A stroke is centred on its path, so the rectangle is inset by half the border; with a 4
    // pixel border the path runs at 2 and the stroke covers 0 to 4.
    roundedRect(cr, border / 2, border / 2, row.width - border, row.height - border,
                std::min(row.width, row.height) * 0.08);
    setColour(cr, fill);
    // The path has to survive the fill, as the border is stroked along it next.
    cairo_fill_preserve(cr);
    setColour(cr, mix(fill, palette::kInk, 0.35));
    cairo_set_line_width(cr, border);
    cairo_stroke(cr);
}

// A full rectangle of one colour (lines, bars, ropes): stretched by the game along its length.
void bar(cairo_t* cr, const PictureRow&, const std::string& param) {
    setColour(cr, colourOr(param, palette::kInk));
    // Covers the whole surface whatever its size, so no edge is left half transparent to show when
    // the picture is stretched.
    cairo_paint(cr);
}

// A rounded bar (time lines, progress bars).
void roundBar(cairo_t* cr, const PictureRow& row, const std::string& param) {
    // Half the shorter side as the radius turns the ends into half circles; dividing by 2.0 keeps
    // the half pixel of an odd size.
    roundedRect(cr, 0, 0, row.width, row.height, std::min(row.width, row.height) / 2.0);
    setColour(cr, colourOr(param, palette::kInk));
    cairo_fill(cr);
}

// A solid block with a lighter top edge (grounds, platforms, boxes).
void block(cairo_t* cr, const PictureRow& row, const std::string& param) {
    const Rgb fill = colourOr(param, palette::kInk);
    setColour(cr, fill);
    cairo_paint(cr);
    // Eight percent of the height, at least 2 pixels: 100 high gives an edge of 8, 20 high gives
    // 2.
    const double edge = std::max(2.0, row.height * 0.08);
    cairo_rectangle(cr, 0, 0, row.width, edge);
    setColour(cr, mix(fill, palette::kWhite, 0.3));
    cairo_fill(cr);
}

// A box drawn with a frame and a cross brace.
void crate(cairo_t* cr, const PictureRow& row, const std::string& param) {
    const Rgb fill = colourOr(param, Rgb{0.78, 0.55, 0.33});
    const double w = row.width, h = row.height, t = std::min(w, h) * 0.1;
    setColour(cr, fill);
    cairo_paint(cr);
    setColour(cr, mix(fill, palette::kInk, 0.45));
    cairo_set_line_width(cr, t);
    // Inset by half the line so the frame's outer edge meets the picture's edge.
    cairo_rectangle(cr, t / 2, t / 2, w - t, h - t);
    // The brace runs from the frame's inner top left corner to its inner bottom right one, and
    // shares the frame's stroke.
    cairo_move_to(cr, t, t);
    cairo_line_to(cr, w - t, h - t);
    cairo_stroke(cr);
}

void disc(cairo_t* cr, const PictureRow& row, const std::string& param) {
    const double r = std::min(row.width, row.height) / 2.0;
    // One pixel less than fits leaves room for the smoothed rim, which would otherwise be cut flat
    // at the picture's edge.
    circle(cr, row.width / 2.0, row.height / 2.0, r - 1);
    setColour(cr, colourOr(param, palette::kAccent));
    cairo_fill(cr);
}

// A disc that fades out to its rim (trails, glows).
void glow(cairo_t* cr, const PictureRow& row, const std::string& param) {
    const Rgb c = colourOr(param, palette::kWhite);
    const double r = std::min(row.width, row.height) / 2.0;
    // Both circles share a centre, with radii 0 and r, so the colour fades evenly in every
    // direction.
    cairo_pattern_t* g = cairo_pattern_create_radial(row.width / 2.0, row.height / 2.0, 0, row.width / 2.0,
                                                     row.height / 2.0, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 1);
    // The same colour at alpha 0 fades only the opacity, without a shift in tint. Past r the last
    // stop carries on, so the corners stay clear.
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

// A ring; the argument is "colour" or "colour:thickness in pixels".
void ring(cairo_t* cr, const PictureRow& row, const std::string& param) {
    const auto colon = param.find(':');
    // Without a colon find gives npos, and substr then returns the whole text, so one line serves
    // both forms.
    const Rgb c = colourOr(param.substr(0, colon), palette::kInk);
    const double side = std::min(row.width, row.height);
    // By default 4 percent of the side, at least 4 pixels: a side of 200 gives 8. "ffffff:12" sets
    // 12 instead.
    const double t = colon == std::string::npos ? std::max(4.0, side * 0.04) : std::atof(param.c_str() + colon + 1);
    // Leaves a pixel outside the stroke: side 200 with thickness 8 gives radius 95, and the outer
    // edge is at 99.
    circle(cr, row.width / 2.0, row.height / 2.0, side / 2 - t / 2 - 1);
    setColour(cr, c);
    cairo_set_line_width(cr, t);
    cairo_stroke(cr);
}

// Concentric lane lines around the centre; the argument lists their radii in pixels ("352,470").
void lanes(cairo_t* cr, const PictureRow& row, const std::string& param) {
    const double cx = row.width / 2.0, cy = row.height / 2.0;
    std::vector<double> radii;
    std::istringstream list(param);
    // Splits at the commas; atof turns a piece that is not a number into 0.
    for (std::string radius; std::getline(list, radius, ',');) radii.push_back(std::atof(radius.c_str()));
    if (radii.size() >= 2) {  // the road between the first and the last lane, faintly
        // Takes the last radius as the largest, so the list must ascend: "352,470" shades the band
        // from 336 to 486.
        circle(cr, cx, cy, radii.back() + 16);
        circle(cr, cx, cy, radii.front() - 16);
        // Both circles run the same way round, so the default winding rule would fill the hole as
        // well; even-odd leaves it open.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        setColour(cr, palette::kInk, 0.08);
        cairo_fill(cr);
    }
    setColour(cr, palette::kInk);
    cairo_set_line_width(cr, 6);
    for (double r : radii) {
        // Each lane gets its own stroke, on top of the faint road.
        circle(cr, cx, cy, r);
        cairo_stroke(cr);
    }
}

// The orbit's backdrop: the outer rim the items stand on (radius "outer,inner" in pixels), the runner's
// first orbit dashed inside it, and the centre it spirals to.
void orbit(cairo_t* cr, const PictureRow& row, const std::string& param) {
    const double cx = row.width / 2.0, cy = row.height / 2.0;
    char* end = nullptr;
    const double outer = std::strtod(param.c_str(), &end);
    // strtod leaves end at the first character it did not use. "400,200" gives 400 and 200, while
    // "400" alone falls back to half, also 200.
    const double inner = *end == ',' ? std::strtod(end + 1, nullptr) : outer / 2;
    circle(cr, cx, cy, outer);
    // A light wash over the whole disc first; the kept path is then outlined in full ink.
    setColour(cr, palette::kInk, 0.06);
    cairo_fill_preserve(cr);
    setColour(cr, palette::kInk);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // In pixels: 18 drawn, 14 left open.
    const double dash[] = {18, 14};
    cairo_set_dash(cr, dash, 2, 0);
    circle(cr, cx, cy, inner);
    setColour(cr, palette::kInk, 0.6);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    circle(cr, cx, cy, 12);
    setColour(cr, palette::kAccent);
    cairo_fill(cr);
}

// The left or right half of a hoop, meeting the other half at the picture's inner edge.
void halfRing(cairo_t* cr, const PictureRow& row, const std::string& param) {
    // Any argument other than "left" draws the right half.
    const bool left = param == "left";
    const double r = row.height / 2.0;
    const double t = std::max(6.0, r * 0.14);
    // The centre lies on the inner edge, the right edge for the left half and x = 0 for the right
    // half, so two pictures side by side close the hoop.
    const double cx = left ? row.width : 0;
    // The left arc runs from 90 to 270 degrees, through 180; the right one from -90 to 90. At
    // height 200 the line is 14 wide on radius 92, so its outer edge is at 99.
    cairo_arc(cr, cx, r, r - t / 2 - 1, left ? kPi / 2 : -kPi / 2, left ? 3 * kPi / 2 : kPi / 2);
    setColour(cr, palette::kAccent);
    cairo_set_line_width(cr, t);
    cairo_stroke(cr);
}

// The spin game's wheel: three sectors of 120 degrees, colour k centred at 90 + (k - 1) x 120 degrees
// counter-clockwise from +x (the picture's y runs down, so the angles are negated), with a hub.
void wheel3(cairo_t* cr, const PictureRow& row, const std::string&) {
    // The 2 pixels make room for the outer half of the 4 pixel outline drawn last.
    const double cx = row.width / 2.0, cy = row.height / 2.0, r = std::min(row.width, row.height) / 2.0 - 2;
    for (int k = 1; k <= 3; ++k) {
        // k = 1 is centred at 90, the top, and covers 30 to 150 degrees; k = 2 lies at the lower
        // left and k = 3 at the lower right.
        const double centre = (90 + (k - 1) * 120) * kPi / 180;
        cairo_move_to(cr, cx, cy);
        // With negated angles the sweep must go down, from -30 to -150 for k = 1. Plain cairo_arc
        // would take the long way round, 240 degrees.
        cairo_arc_negative(cr, cx, cy, r, -(centre - kPi / 3), -(centre + kPi / 3));
        cairo_close_path(cr);
        setColour(cr, palette::colour(k));
        cairo_fill(cr);
    }
    // Covers the inner 55 percent, so the sectors show only as a coloured band around the hub.
    circle(cr, cx, cy, r * 0.55);
    setColour(cr, palette::kPaper);
    cairo_fill(cr);
    circle(cr, cx, cy, r);
    setColour(cr, palette::kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// An upward spike.
void spike(cairo_t* cr, const PictureRow& row, const std::string& param) {
    // The base spans the full width and the tip touches the top edge, so the spike fills its
    // picture.
    cairo_move_to(cr, 0, row.height);
    cairo_line_to(cr, row.width / 2.0, 0);
    cairo_line_to(cr, row.width, row.height);
    cairo_close_path(cr);
    setColour(cr, colourOr(param, palette::kInk));
    cairo_fill(cr);
}

void heart(cairo_t* cr, double cx, double cy, double s) {
    // Only builds the path, for the caller to fill. It starts at the bottom point, climbs the left
    // lobe to the notch and returns down the mirrored right one. With s = 62 around y = 40 the
    // point is at 67.9 and the notch at 24.5.
    cairo_move_to(cr, cx, cy + s * 0.45);
    cairo_curve_to(cr, cx - s * 0.9, cy - s * 0.1, cx - s * 0.45, cy - s * 0.75, cx, cy - s * 0.25);
    cairo_curve_to(cr, cx + s * 0.45, cy - s * 0.75, cx + s * 0.9, cy - s * 0.1, cx, cy + s * 0.45);
    cairo_close_path(cr);
}

void heartPicture(cairo_t* cr, const PictureRow& row, const std::string& param) {
    // The heart is laid out in a box of 100 x 70, which is then stretched to the row's size.
    cairo_scale(cr, row.width / 100.0, row.height / 70.0);
    heart(cr, 50, 40, 62);
    setColour(cr, colourOr(param, Rgb{0.9, 0.25, 0.35}));
    cairo_fill(cr);
}

// --- icons on round buttons ---

void speaker(cairo_t* cr, double s) {
    // A small box that flares into a cone with its mouth at x = 0.05 s; the sound arcs of the icon
    // are centred on that mouth.
    cairo_move_to(cr, -0.3 * s, -0.12 * s);
    cairo_line_to(cr, -0.15 * s, -0.12 * s);
    cairo_line_to(cr, 0.05 * s, -0.3 * s);
    cairo_line_to(cr, 0.05 * s, 0.3 * s);
    cairo_line_to(cr, -0.15 * s, 0.12 * s);
    cairo_line_to(cr, -0.3 * s, 0.12 * s);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void note(cairo_t* cr, double s) {
    circle(cr, -0.14 * s, 0.2 * s, 0.1 * s);
    circle(cr, 0.18 * s, 0.14 * s, 0.1 * s);
    cairo_fill(cr);
    // Two stems and the beam as one open line, each stem rising near the right side of its head.
    // It uses the line width and colour that icon has set.
    cairo_move_to(cr, -0.05 * s, 0.2 * s);
    cairo_line_to(cr, -0.05 * s, -0.28 * s);
    cairo_line_to(cr, 0.27 * s, -0.34 * s);
    cairo_line_to(cr, 0.27 * s, 0.14 * s);
    cairo_stroke(cr);
}

void slash(cairo_t* cr, double s) {
    // Falls from the upper left to the lower right, in the current colour and line style.
    cairo_move_to(cr, -0.32 * s, -0.32 * s);
    cairo_line_to(cr, 0.32 * s, 0.32 * s);
    cairo_stroke(cr);
}

// Draws the named icon in white, centred on the origin, in a box of side s.
void icon(cairo_t* cr, const std::string& name, double s) {
    // Set before any branch, because speaker, note and slash choose neither colour nor width
    // themselves.
    setColour(cr, palette::kWhite);
    cairo_set_line_width(cr, s * 0.08);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // A name that matches no branch draws nothing, so its button stays a plain disc.
    if (name == "play") {
        // The box reaches further right than left, but the triangle's centre of mass is at -0.02
        // s, so it looks centred.
        cairo_move_to(cr, -0.18 * s, -0.28 * s);
        cairo_line_to(cr, 0.3 * s, 0);
        cairo_line_to(cr, -0.18 * s, 0.28 * s);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else if (name == "home") {
        cairo_move_to(cr, -0.32 * s, -0.02 * s);
        cairo_line_to(cr, 0, -0.3 * s);
        cairo_line_to(cr, 0.32 * s, -0.02 * s);
        cairo_stroke(cr);
        // Starts just above the roof's lower ends, so walls and roof join without a gap.
        cairo_rectangle(cr, -0.22 * s, -0.04 * s, 0.44 * s, 0.3 * s);
        cairo_fill(cr);
    } else if (name == "again") {
        // Sweeps 324 degrees, from -63 to 261, and leaves a gap near the top. The arrowhead covers
        // the end of the arc beside it.
        cairo_arc(cr, 0, 0, 0.24 * s, -kPi * 0.35, kPi * 1.45);
        cairo_stroke(cr);
        cairo_move_to(cr, 0.26 * s, -0.34 * s);
        cairo_line_to(cr, 0.26 * s, -0.1 * s);
        cairo_line_to(cr, 0.04 * s, -0.16 * s);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else if (name == "share") {
        // The left node comes second, so a single line through the three makes a sideways V with a
        // dot on each point.
        const double pts[3][2] = {{0.22, -0.22}, {-0.2, 0}, {0.22, 0.22}};
        cairo_move_to(cr, pts[0][0] * s, pts[0][1] * s);
        cairo_line_to(cr, pts[1][0] * s, pts[1][1] * s);
        cairo_line_to(cr, pts[2][0] * s, pts[2][1] * s);
        cairo_stroke(cr);
        for (const auto& p : pts) circle(cr, p[0] * s, p[1] * s, 0.1 * s);
        cairo_fill(cr);
    } else if (name == "pause") {
        cairo_rectangle(cr, -0.2 * s, -0.26 * s, 0.13 * s, 0.52 * s);
        cairo_rectangle(cr, 0.07 * s, -0.26 * s, 0.13 * s, 0.52 * s);
        cairo_fill(cr);
    } else if (name == "settings") {
        for (int i = 0; i < 8; ++i) {
            // Each tooth starts from the unturned state; without the save and restore the turns
            // would add up to 0, 45, 135 and so on.
            cairo_save(cr);
            cairo_rotate(cr, i * kPi / 4);
            cairo_rectangle(cr, -0.07 * s, -0.33 * s, 0.14 * s, 0.12 * s);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        cairo_set_line_width(cr, s * 0.1);
        // Radius 0.17 with a line of 0.1 reaches out to 0.22, just past the teeth's inner edge at
        // 0.21, so they join the ring.
        circle(cr, 0, 0, 0.17 * s);
        cairo_stroke(cr);
    } else if (name == "soundon" || name == "soundoff") {
        // Moves speaker and waves together to the left, to balance the room the waves take on the
        // right. It is not undone, as nothing else is drawn after it here.
        cairo_translate(cr, -0.04 * s, 0);
        speaker(cr, s);
        if (name == "soundon") {
            cairo_arc(cr, 0.05 * s, 0, 0.17 * s, -kPi / 4, kPi / 4);
            // Stroked on its own, since a second arc on the same path would be tied to this one by
            // a line.
            cairo_stroke(cr);
            cairo_arc(cr, 0.05 * s, 0, 0.3 * s, -kPi / 4, kPi / 4);
            cairo_stroke(cr);
        } else {
            // A small cross takes the place of the waves, to the right of the cone's mouth.
            cairo_move_to(cr, 0.16 * s, -0.12 * s);
            cairo_line_to(cr, 0.38 * s, 0.12 * s);
            cairo_move_to(cr, 0.38 * s, -0.12 * s);
            cairo_line_to(cr, 0.16 * s, 0.12 * s);
            cairo_stroke(cr);
        }
    } else if (name == "musicon" || name == "musicoff") {
        note(cr, s);
        if (name == "musicoff") slash(cr, s);
    } else if (name == "close") {
        cairo_set_line_width(cr, s * 0.1);
        cairo_move_to(cr, -0.2 * s, -0.2 * s);
        cairo_line_to(cr, 0.2 * s, 0.2 * s);
        cairo_move_to(cr, 0.2 * s, -0.2 * s);
        cairo_line_to(cr, -0.2 * s, 0.2 * s);
        cairo_stroke(cr);
    } else if (name == "rate") {
        // A star reaches further up than down from its centre, so it sits slightly lower to look
        // centred.
        starPath(cr, 0, 0.02 * s, 0.32 * s, 0.13 * s);
        cairo_fill(cr);
    } else if (name == "like") {
        heart(cr, 0, 0.04 * s, 0.6 * s);
        cairo_fill(cr);
    } else if (name == "rank") {
        // The three bars share a base at 0.26 s (0 + 0.26, -0.26 + 0.52, -0.1 + 0.36), with the
        // tallest in the middle like a podium.
        cairo_rectangle(cr, -0.3 * s, 0.0 * s, 0.18 * s, 0.26 * s);
        cairo_rectangle(cr, -0.09 * s, -0.26 * s, 0.18 * s, 0.52 * s);
        cairo_rectangle(cr, 0.12 * s, -0.1 * s, 0.18 * s, 0.36 * s);
        cairo_fill(cr);
    } else if (name == "role") {
        // stickFigure sets its own colour and line width, so the settings above do not reach it.
        stickFigure(cr, 0, 0.33 * s, 0.66 * s, Pose{35, -35, 18, -18}, palette::kWhite);
    } else if (name == "social") {
        roundedRect(cr, -0.3 * s, -0.26 * s, 0.6 * s, 0.4 * s, 0.1 * s);
        cairo_fill(cr);
        // The bubble's tail begins inside the bubble, whose bottom is at 0.14 s, so no seam shows;
        // the fill closes the triangle.
        cairo_move_to(cr, -0.14 * s, 0.1 * s);
        cairo_line_to(cr, -0.2 * s, 0.3 * s);
        cairo_line_to(cr, 0.04 * s, 0.12 * s);
        cairo_fill(cr);
    } else if (name == "pad") {  // one picture serves all four directions, unturned: no arrow on it
        circle(cr, 0, 0, 0.2 * s);
        cairo_stroke(cr);
    } else if (name == "check") {
        cairo_set_line_width(cr, s * 0.1);
        cairo_move_to(cr, -0.24 * s, 0);
        cairo_line_to(cr, -0.06 * s, 0.18 * s);
        cairo_line_to(cr, 0.26 * s, -0.18 * s);
        cairo_stroke(cr);
    }
}

// A round button with a white icon; the argument is "icon" or "icon:colour".
void button(cairo_t* cr, const PictureRow& row, const std::string& param) {
    const auto colon = param.find(':');
    const std::string name = param.substr(0, colon);
    // Without a colon the button takes the accent colour; a malformed colour after the colon gives
    // ink.
    const Rgb fill = colon == std::string::npos ? palette::kAccent : parseColour(param.substr(colon + 1));
    const double side = std::min(row.width, row.height);
    const double cx = row.width / 2.0, cy = row.height / 2.0;
    // The darker disc lies lower and is slightly larger: at side 100 it ends at y = 100 and the
    // face at 95, which leaves a shaded rim below.
    circle(cr, cx, cy + side * 0.03, side / 2 - side * 0.03);
    setColour(cr, mix(fill, palette::kInk, 0.4));
    cairo_fill(cr);
    circle(cr, cx, cy - side * 0.0, side / 2 - side * 0.05);
    setColour(cr, fill);
    cairo_fill(cr);
    // The icons are drawn around the origin, so the origin moves to the button's centre; this
    // comes last because the discs use picture coordinates.
    cairo_translate(cr, cx, cy);
    icon(cr, name, side);
}

void star(cairo_t* cr, const PictureRow& row, const std::string& param) {
    const double s = std::min(row.width, row.height) / 2.0;
    // Lowered a little because the bottom points reach less far than the top one: at side 100 the
    // star runs from about 5.5 to 91.
    starPath(cr, row.width / 2.0, row.height / 2.0 + s * 0.06, s * 0.95, s * 0.42);
    // Only "empty" gives the grey star; any other argument gives the gold one.
    if (param == "empty") {
        setColour(cr, Rgb{0.82, 0.8, 0.78});
        cairo_fill_preserve(cr);
        setColour(cr, mix(palette::kInk, palette::kWhite, 0.5));
    } else {
        setColour(cr, Rgb{1.0, 0.8, 0.2});
        cairo_fill_preserve(cr);
        setColour(cr, Rgb{0.85, 0.55, 0.1});
    }
    cairo_set_line_width(cr, s * 0.06);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void cloud(cairo_t* cr, const PictureRow& row, const std::string& param) {
    const double w = row.width, h = row.height;
    // Circles and rectangle run the same way round, so one fill merges their overlaps into a solid
    // shape. The rectangle ends at 0.92 h, level with the outer circles, for a flat base.
    circle(cr, w * 0.3, h * 0.62, h * 0.3);
    circle(cr, w * 0.52, h * 0.45, h * 0.4);
    circle(cr, w * 0.74, h * 0.6, h * 0.3);
    cairo_rectangle(cr, w * 0.3, h * 0.6, w * 0.44, h * 0.32);
    setColour(cr, colourOr(param, palette::kWhite));
    cairo_fill(cr);
}

// A rule guide for a game played by halves: a finger tapping, with an arrow out to each side.
void sideGuide(cairo_t* cr, const PictureRow& row, const std::string&) {
    const double w = row.width, h = row.height, s = std::min(w, h);
    setColour(cr, palette::kInk, 0.85);
    cairo_set_line_width(cr, s * 0.06);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // side mirrors the whole arrow around the middle: at width 200 the tips are at 10 and 190, the
    // inner ends at 60 and 140.
    for (int side : {-1, 1}) {
        const double tip = w / 2 + side * w * 0.45, base = w / 2 + side * w * 0.2;
        cairo_move_to(cr, base, h * 0.3);
        cairo_line_to(cr, tip, h * 0.3);
        // The head is an open angle drawn through the tip, in the same path as the shaft.
        cairo_move_to(cr, tip - side * s * 0.12, h * 0.3 - s * 0.1);
        cairo_line_to(cr, tip, h * 0.3);
        cairo_line_to(cr, tip - side * s * 0.12, h * 0.3 + s * 0.1);
    }
    cairo_stroke(cr);
    // The touch: rings around the tip of a raised finger.
    setColour(cr, palette::kAccent);
    circle(cr, w / 2, h * 0.3, s * 0.08);
    cairo_fill(cr);
    setColour(cr, palette::kAccent, 0.5);
    circle(cr, w / 2, h * 0.3, s * 0.15);
    cairo_stroke(cr);
    setColour(cr, palette::kWhite);
    // Drawn after the dot and the ring, so the finger covers their lower part and seems to touch
    // in front of them.
    roundedRect(cr, w / 2 - s * 0.07, h * 0.32, s * 0.14, h * 0.62, s * 0.07);
    cairo_fill_preserve(cr);
    setColour(cr, palette::kInk);
    cairo_set_line_width(cr, s * 0.03);
    cairo_stroke(cr);
}

// A disc with a spoke, so that its turning shows.
void markedDisc(cairo_t* cr, const PictureRow& row, const std::string& param) {
    // Paints the plain disc first, with the argument as its colour; the marks go on top.
    disc(cr, row, param);
    const double r = std::min(row.width, row.height) / 2.0;
    // Half transparent, so the disc's own colour shows through the spoke and hub.
    setColour(cr, palette::kWhite, 0.5);
    cairo_set_line_width(cr, r * 0.06);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, row.width / 2.0, row.height / 2.0);
    // Points straight up while the disc is unturned, and stops at 0.8 r, inside the rim.
    cairo_line_to(cr, row.width / 2.0, row.height / 2.0 - r * 0.8);
    cairo_stroke(cr);
    circle(cr, row.width / 2.0, row.height / 2.0, r * 0.1);
    cairo_fill(cr);
}

void sun(cairo_t* cr, const PictureRow& row, const std::string&) {
    const double cx = row.width / 2.0, cy = row.height / 2.0, r = std::min(cx, cy);
    setColour(cr, Rgb{1.0, 0.78, 0.25});
    cairo_set_line_width(cr, r * 0.1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Twelve rays 30 degrees apart. Their round caps add 0.05 r at each end, so they stay inside
    // the picture at 0.97 r and clear of the disc, whose radius is 0.58 r.
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        cairo_move_to(cr, cx + r * 0.72 * std::cos(a), cy + r * 0.72 * std::sin(a));
        cairo_line_to(cr, cx + r * 0.92 * std::cos(a), cy + r * 0.92 * std::sin(a));
    }
    cairo_stroke(cr);
    circle(cr, cx, cy, r * 0.58);
    cairo_fill(cr);
}

void mountain(cairo_t* cr, const PictureRow& row, const std::string&) {
    const double w = row.width, h = row.height;
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, w * 0.5, h * 0.05);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    setColour(cr, Rgb{0.6, 0.7, 0.78});
    cairo_fill(cr);
    // The cap's lower corners lie on the slopes, which pass 0.28 h at 0.38 w and 0.62 w; its lower
    // edge dips to 0.34 h in the middle.
    cairo_move_to(cr, w * 0.38, h * 0.28);
    cairo_line_to(cr, w * 0.5, h * 0.05);
    cairo_line_to(cr, w * 0.62, h * 0.28);
    cairo_line_to(cr, w * 0.5, h * 0.34);
    cairo_close_path(cr);
    setColour(cr, palette::kWhite);
    cairo_fill(cr);
}

void tree(cairo_t* cr, const PictureRow& row, const std::string&) {
    const double w = row.width, h = row.height;
    cairo_rectangle(cr, w * 0.44, h * 0.6, w * 0.12, h * 0.4);
    setColour(cr, Rgb{0.5, 0.35, 0.25});
    cairo_fill(cr);
    // The smaller of the two radii keeps the crown inside the picture: at 100 x 200 it is 45
    // rather than 72. Drawn after the trunk, it hides the trunk's top.
    circle(cr, w * 0.5, h * 0.38, std::min(w * 0.45, h * 0.36));
    setColour(cr, Rgb{0.36, 0.64, 0.36});
    cairo_fill(cr);
}

void grass(cairo_t* cr, const PictureRow& row, const std::string&) {
    const double w = row.width, h = row.height;
    setColour(cr, palette::kGrass);
    for (int i = 0; i < 5; ++i) {
        // Blade centres at 0.1, 0.3, 0.5, 0.7 and 0.9 of the width.
        const double x = w * (0.1 + 0.2 * i);
        cairo_move_to(cr, x - w * 0.07, h);
        // Odd blades lean right and reach up to 0.1 h, even ones lean left and stop at 0.3 h, so
        // the tuft looks uneven.
        cairo_line_to(cr, x + (i % 2 ? 1 : -1) * w * 0.04, h * (i % 2 ? 0.1 : 0.3));
        cairo_line_to(cr, x + w * 0.07, h);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
}

void flower(cairo_t* cr, const PictureRow& row, const std::string&) {
    const double w = row.width, h = row.height;
    setColour(cr, palette::kGrass);
    cairo_set_line_width(cr, w * 0.08);
    cairo_move_to(cr, w * 0.5, h);
    cairo_line_to(cr, w * 0.5, h * 0.4);
    cairo_stroke(cr);
    setColour(cr, Rgb{0.95, 0.5, 0.6});
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * kPi / 5;
        // Both offsets use the width, so the blossom stays round in a tall picture. Neighbouring
        // petals are 0.2 w apart with a radius of 0.14 w, so they overlap.
        circle(cr, w * 0.5 + w * 0.17 * std::cos(a), h * 0.3 + w * 0.17 * std::sin(a), w * 0.14);
    }
    cairo_fill(cr);
    circle(cr, w * 0.5, h * 0.3, w * 0.1);
    setColour(cr, Rgb{1.0, 0.85, 0.3});
    cairo_fill(cr);
}

// A figure in one colour; the argument is "pose:colour id" (hang, drop, stand, wave).
void figure(cairo_t* cr, const PictureRow& row, const std::string& param) {
    const auto colon = param.find(':');
    const std::string pose = param.substr(0, colon);
    // "hang:2" gives colour 2. Text after the colon that is not a number reads as 0, which
    // palette::colour answers with its default.
    const Rgb c = colon == std::string::npos ? palette::kInk : palette::colour(std::atoi(param.c_str() + colon + 1));
    const double h = row.height, cx = row.width / 2.0;
    // Arm angles above 90 lift the hands over the shoulders: both for hang and drop, only one for
    // wave.
    if (pose == "hang") {
        stickFigure(cr, cx, h * 0.98, h * 0.92, Pose{130, -130, 8, -8}, c);
    } else if (pose == "drop") {
        stickFigure(cr, cx, h * 0.98, h * 0.92, Pose{120, -120, 30, -30}, c);
    } else if (pose == "wave") {
        stickFigure(cr, cx, h * 0.98, h * 0.92, Pose{40, -130, 15, -15}, c);
    } else {
        // Serves "stand" and any unknown pose name.
        stickFigure(cr, cx, h * 0.98, h * 0.92, Pose{25, -25, 12, -12}, c);
    }
}

// A text picture: a title in the game's font; the argument is the text.
void title(cairo_t* cr, const PictureRow& row, const std::string& param) {
    setColour(cr, palette::kInk);
    double size = row.height * 0.7;
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, param.c_str(), &e);
    // Text width grows in proportion to the font size, so one division is enough: a text 380 wide
    // at size 35 in a 200 wide picture becomes 17.5. A short text is not enlarged.
    if (e.width > row.width * 0.95) size *= row.width * 0.95 / e.width;
    centredText(cr, param, row.width / 2.0, row.height / 2.0, size);
}

void knife(cairo_t* cr, const PictureRow& row, const std::string&) {
    const double w = row.width, h = row.height;
    // The blade points up; the guard below starts at 0.62 h, where the blade ends, and the handle
    // at 0.68 h, where the guard ends.
    cairo_move_to(cr, w * 0.5, 0);
    cairo_line_to(cr, w * 0.85, h * 0.62);
    cairo_line_to(cr, w * 0.15, h * 0.62);
    cairo_close_path(cr);
    setColour(cr, Rgb{0.78, 0.8, 0.84});
    cairo_fill(cr);
    cairo_rectangle(cr, w * 0.05, h * 0.62, w * 0.9, h * 0.06);
    cairo_rectangle(cr, w * 0.35, h * 0.68, w * 0.3, h * 0.32);
    setColour(cr, palette::kInk);
    cairo_fill(cr);
}

// A car seen from the side, driving to the right.
void car(cairo_t* cr, const PictureRow& row, const std::string& param) {
    const double w = row.width, h = row.height;
    const Rgb body = colourOr(param, palette::kAccent);
    roundedRect(cr, w * 0.02, h * 0.38, w * 0.96, h * 0.4, h * 0.12);
    setColour(cr, body);
    cairo_fill(cr);
    // The cabin's foot at 0.4 h lies inside the body, which starts at 0.38 h, so the two join in
    // one colour.
    cairo_move_to(cr, w * 0.22, h * 0.4);
    cairo_line_to(cr, w * 0.32, h * 0.08);
    cairo_line_to(cr, w * 0.66, h * 0.08);
    cairo_line_to(cr, w * 0.8, h * 0.4);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Two windows in one path, with the strip from 0.48 w to 0.53 w left as the pillar.
    cairo_move_to(cr, w * 0.3, h * 0.38);
    cairo_line_to(cr, w * 0.36, h * 0.16);
    cairo_line_to(cr, w * 0.48, h * 0.16);
    cairo_line_to(cr, w * 0.48, h * 0.38);
    cairo_close_path(cr);
    cairo_move_to(cr, w * 0.53, h * 0.38);
    cairo_line_to(cr, w * 0.53, h * 0.16);
    cairo_line_to(cr, w * 0.63, h * 0.16);
    cairo_line_to(cr, w * 0.72, h * 0.38);
    cairo_close_path(cr);
    setColour(cr, Rgb{0.75, 0.88, 0.95});
    cairo_fill(cr);
    // The headlight sits at the right end, the front of the car.
    cairo_rectangle(cr, w * 0.9, h * 0.46, w * 0.07, h * 0.1);
    setColour(cr, Rgb{1.0, 0.9, 0.5});
    cairo_fill(cr);
    for (double x : {0.24, 0.76}) {
        // Sized by the height alone, so the wheels stay round at any width; they reach down to
        // 0.98 h.
        circle(cr, w * x, h * 0.78, h * 0.2);
        setColour(cr, palette::kInk);
        cairo_fill(cr);
        circle(cr, w * x, h * 0.78, h * 0.08);
        setColour(cr, Rgb{0.8, 0.8, 0.82});
        cairo_fill(cr);
    }
}

void poop(cairo_t* cr, const PictureRow& row, const std::string&) {
    const double w = row.width, h = row.height;
    setColour(cr, Rgb{0.5, 0.34, 0.2});
    // Three tiers, narrower towards the top, each overlapping the next by 0.04 h so that they fill
    // as one shape. A radius of half the tier's height rounds the ends fully.
    roundedRect(cr, w * 0.05, h * 0.62, w * 0.9, h * 0.34, h * 0.17);
    roundedRect(cr, w * 0.17, h * 0.36, w * 0.66, h * 0.3, h * 0.15);
    roundedRect(cr, w * 0.3, h * 0.12, w * 0.4, h * 0.28, h * 0.14);
    cairo_fill(cr);
}

void rice(cairo_t* cr, const PictureRow& row, const std::string&) {
    const double w = row.width, h = row.height;
    cairo_move_to(cr, w * 0.05, h * 0.45);
    // From 180 to 360 degrees passes through the top, as y runs down, and begins at the point just
    // moved to. The radius follows the width: at 100 x 100 the dome runs from y = 45 up to 0.
    cairo_arc(cr, w * 0.5, h * 0.45, w * 0.45, kPi, 2 * kPi);
    cairo_close_path(cr);
    setColour(cr, palette::kWhite);
    cairo_fill_preserve(cr);
    setColour(cr, palette::kInk);
    cairo_set_line_width(cr, w * 0.05);
    cairo_stroke(cr);
    // The bowl starts a little below the rice, at 0.5 h, and narrows from 0.9 w at its rim to 0.5
    // w at its foot.
    cairo_move_to(cr, w * 0.05, h * 0.5);
    cairo_line_to(cr, w * 0.95, h * 0.5);
    cairo_line_to(cr, w * 0.75, h * 0.92);
    cairo_line_to(cr, w * 0.25, h * 0.92);
    cairo_close_path(cr);
    setColour(cr, Rgb{0.3, 0.55, 0.8});
    cairo_fill(cr);
}

// The game's icon for shares: the figure on a plate.
void appIcon(cairo_t* cr, const PictureRow& row, const std::string&) {
    roundedRect(cr, 0, 0, row.width, row.height, row.width * 0.2);
    setColour(cr, palette::kAccent);
    cairo_fill(cr);
    // Feet at 0.85 h and a height of 0.7 h put the top of the head near 0.21 h, which leaves a
    // margin on the plate.
    stickFigure(cr, row.width / 2.0, row.height * 0.85, row.height * 0.7, Pose{40, -130, 20, -20}, palette::kWhite);
}

// A loading bar's frame: a rounded outline.
void barFrame(cairo_t* cr, const PictureRow& row, const std::string& param) {
    const double t = std::max(3.0, row.height * 0.12);
    // The radius asked for is more than the inset frame allows, and roundedRect reduces it: at
    // height 40 the frame is 35.2 high and 20 becomes 17.6, so the ends are half circles.
    roundedRect(cr, t / 2, t / 2, row.width - t, row.height - t, row.height / 2.0);
    // The partly transparent white lets what lies behind the bar show through; the outline then
    // covers the fill's edge.
    setColour(cr, palette::kWhite, 0.6);
    cairo_fill_preserve(cr);
    setColour(cr, colourOr(param, palette::kInk));
    cairo_set_line_width(cr, t);
    cairo_stroke(cr);
}

const std::map<std::string, DrawStyle>& styles() {
    // Built on the first call and kept for the rest of the run. Keys must match the requested name
    // exactly, in lower case; "heart" leads to heartPicture, since heart only builds a path, and
    // "logo" to the menu tiles' drawLogo. A new style needs a function of the same signature and
    // an entry here.
    static const std::map<std::string, DrawStyle> table{
        {"backdrop", backdrop}, {"panel", panel},     {"bar", bar},          {"roundbar", roundBar},
        {"block", block},       {"crate", crate},     {"disc", disc},        {"glow", glow},
        {"ring", ring},         {"halfring", halfRing}, {"lanes", lanes}, {"orbit", orbit}, {"wheel3", wheel3},
        {"spike", spike},       {"heart", heartPicture}, {"button", button}, {"star", star},
        {"cloud", cloud},       {"sideguide", sideGuide}, {"markeddisc", markedDisc},       {"sun", sun},         {"mountain", mountain}, {"tree", tree},
        {"grass", grass},       {"flower", flower},   {"figure", figure},    {"title", title},
        {"knife", knife},       {"car", car},         {"poop", poop},        {"rice", rice},
        {"appicon", appIcon},   {"barframe", barFrame}, {"logo", drawLogo},
    };
    return table;
}

}  // namespace

DrawStyle findStyle(const std::string& style) {
    auto it = styles().find(style);
    // An unknown name gives nullptr, so the result has to be tested before it is called.
    return it == styles().end() ? nullptr : it->second;
}

}  // namespace pictures
