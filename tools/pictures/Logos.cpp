// The menu tiles' logos: each a small scene of its game on a rounded plate.
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "Painter.h"
#include "Styles.h"

namespace pictures {
namespace {

// Paints one menu tile in a unit square. drawLogo scales the context to the tile's size, fills the
// plate, then picks a scene by the number in the style's argument. Scenes give positions, sizes
// and line widths as fractions of the tile, with y running down, and paint back to front, so later
// shapes cover earlier ones. The scale and the round line caps set by drawLogo hold for the whole
// scene.
constexpr double kPi = std::numbers::pi;

// y is the strip's top edge, so a figure given the same footY stands on it.
void ground(cairo_t* cr, double y) {
    setColour(cr, palette::kInk);
    cairo_rectangle(cr, 0.08, y, 0.84, 0.02);
    cairo_fill(cr);
}

// The drawings work in a unit square.
void jumpOver(cairo_t* cr) {  // jumping fool: tall bars to jump
    ground(cr, 0.8);
    setColour(cr, palette::kAccent);
    cairo_rectangle(cr, 0.62, 0.5, 0.08, 0.3);
    cairo_fill(cr);
    // Feet at 0.55 against a ground at 0.8 put the figure in mid-jump; arms at 120 degrees point
    // above the horizontal.
    stickFigure(cr, 0.4, 0.55, 0.3, Pose{120, -120, 50, -10}, palette::kInk);
}

void kungfu(cairo_t* cr) {
    ground(cr, 0.8);
    stickFigure(cr, 0.32, 0.8, 0.38, Pose{70, -40, 10, -90}, palette::kInk);
    stickFigure(cr, 0.7, 0.8, 0.38, Pose{40, -120, 20, -15}, palette::kAccent);
}

void colourRing(cairo_t* cr) {
    for (int k = 1; k <= 5; ++k) {
        // Each sector spans 72 degrees: k = 1 runs from 54 to 126, centred at the top. The angles
        // are negated below because y runs down.
        const double start = kPi / 2 - kPi / 5 + (k - 1) * 2 * kPi / 5;
        cairo_arc_negative(cr, 0.5, 0.5, 0.3, -start, -(start + 2 * kPi / 5));
        setColour(cr, palette::colour(k));
        cairo_set_line_width(cr, 0.07);
        cairo_stroke(cr);
    }
    // The ring's outer edge is at 0.5 - 0.3 - 0.035 = 0.165, so these feet rest on it.
    stickFigure(cr, 0.5, 0.16, 0.16, Pose{30, -30, 15, -15}, palette::colour(1));
    stickFigure(cr, 0.5, 0.62, 0.2, Pose{30, -30, 15, -15}, palette::colour(2));
}

void hoopCircle(cairo_t* cr) {
    circle(cr, 0.5, 0.5, 0.26);
    setColour(cr, palette::kInk);
    cairo_set_line_width(cr, 0.03);
    cairo_stroke(cr);
    circle(cr, 0.5, 0.5, 0.1);
    setColour(cr, palette::kAccent);
    cairo_fill(cr);
    stickFigure(cr, 0.5, 0.24, 0.14, Pose{30, -30, 15, -15}, palette::kInk);
    stickFigure(cr, 0.74, 0.66, 0.14, Pose{30, -30, 15, -15}, palette::colour(2));
}

void mrJump(cairo_t* cr) {
    setColour(cr, palette::kInk);
    cairo_rectangle(cr, 0.08, 0.72, 0.84, 0.2);
    cairo_fill(cr);
    // The spike's base lies on the ground's top edge in the same ink, so the two merge.
    cairo_move_to(cr, 0.55, 0.72);
    cairo_line_to(cr, 0.62, 0.6);
    cairo_line_to(cr, 0.69, 0.72);
    cairo_close_path(cr);
    cairo_fill(cr);
    stickFigure(cr, 0.35, 0.58, 0.28, Pose{140, -100, 40, -20}, palette::kAccent);
}

void crazyRun(cairo_t* cr) {
    setColour(cr, palette::kInk);
    cairo_set_line_width(cr, 0.03);
    cairo_move_to(cr, 0.15, 0.85);
    cairo_line_to(cr, 0.15, 0.5);
    cairo_line_to(cr, 0.5, 0.5);
    cairo_line_to(cr, 0.5, 0.2);
    cairo_line_to(cr, 0.85, 0.2);
    cairo_stroke(cr);
    // The path was stroked above, so the dots start a new one and are filled together in the
    // accent colour.
    for (double x : {0.3, 0.4}) {
        circle(cr, x, 0.5, 0.025);
    }
    circle(cr, 0.68, 0.2, 0.025);
    setColour(cr, palette::kAccent);
    cairo_fill(cr);
    stickFigure(cr, 0.15, 0.5, 0.2, Pose{60, -60, 30, -30}, palette::kInk);
}

void crossRoad(cairo_t* cr) {
    setColour(cr, Rgb{0.55, 0.55, 0.6});
    cairo_rectangle(cr, 0.08, 0.35, 0.84, 0.3);
    cairo_fill(cr);
    setColour(cr, palette::kWhite);
    // Gives five dashes, at 0.12, 0.28, 0.44, 0.6 and 0.76; the next, 0.92, is past the limit.
    for (double x = 0.12; x < 0.9; x += 0.16) cairo_rectangle(cr, x, 0.49, 0.08, 0.02);
    cairo_fill(cr);
    roundedRect(cr, 0.56, 0.38, 0.28, 0.11, 0.04);
    setColour(cr, palette::kAccent);
    cairo_fill(cr);
    stickFigure(cr, 0.3, 0.82, 0.2, Pose{40, -40, 25, -25}, palette::kInk);
}

void stickSteps(cairo_t* cr) {
    setColour(cr, palette::kInk);
    cairo_rectangle(cr, 0.08, 0.68, 0.2, 0.24);
    cairo_rectangle(cr, 0.64, 0.6, 0.22, 0.32);
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.02);
    // Round caps lengthen each dash by 0.01 at both ends, so the visible gap is about 0.01.
    const double dash[] = {0.04, 0.03};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, 0.28, 0.68);
    cairo_curve_to(cr, 0.38, 0.4, 0.55, 0.4, 0.66, 0.6);
    cairo_stroke(cr);
    // stickFigure does not reset dashes, so without this its limbs would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    stickFigure(cr, 0.18, 0.68, 0.2, Pose{30, -30, 15, -15}, palette::kAccent);
}

// The letter's tile: an envelope (the hero dances over it).
void letter(cairo_t* cr) {
    roundedRect(cr, 0.15, 0.3, 0.7, 0.45, 0.04);
    setColour(cr, palette::kWhite);
    // Keeps the path so that the same outline can be stroked.
    cairo_fill_preserve(cr);
    setColour(cr, palette::kInk);
    cairo_set_line_width(cr, 0.025);
    cairo_stroke(cr);
    cairo_move_to(cr, 0.15, 0.31);
    cairo_line_to(cr, 0.5, 0.56);
    cairo_line_to(cr, 0.85, 0.31);
    cairo_stroke(cr);
}

}  // namespace

void drawLogo(cairo_t* cr, const PictureRow& row, const std::string& param) {
    // Both axes scale separately, so a tile that is not square stretches its scene.
    cairo_scale(cr, row.width, row.height);
    roundedRect(cr, 0.02, 0.02, 0.96, 0.96, 0.12);
    setColour(cr, mix(palette::kPaper, palette::kSky, 0.35));
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // atoi gives 0 for text without a leading number, which also draws the envelope; an unlisted
    // number such as 5 draws the plain figure.
    switch (param == "letter" ? 0 : std::atoi(param.c_str())) {
        case 0: letter(cr); break;
        case 6: jumpOver(cr); break;
        case 16: kungfu(cr); break;
        case 19: colourRing(cr); break;
        case 25: hoopCircle(cr); break;
        case 26: mrJump(cr); break;
        case 27: crazyRun(cr); break;
        case 29: crossRoad(cr); break;
        case 30: stickSteps(cr); break;
        default: stickFigure(cr, 0.5, 0.8, 0.5, Pose{}, palette::kInk); break;
    }
}

}  // namespace pictures
