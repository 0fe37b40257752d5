// The flat style's drawing helpers.
#include "Painter.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace pictures {

// Supplies the colours, path builders and two finished drawings that the pictures share.
// roundedRect, circle and starPath only add to the current path, so a caller can gather several
// shapes and then fill or stroke them once. centredText and stickFigure paint at once and leave
// their font, colour or line settings on the context.
Rgb parseColour(const std::string& hex) {
    // Exactly six characters: a leading '#' makes seven and gives ink.
    if (hex.size() != 6) return palette::kInk;
    char* end = nullptr;
    const long v = std::strtol(hex.c_str(), &end, 16);
    // strtol stops at the first character that is not hex, so "12g456" ends at the g and gives
    // ink.
    if (*end) return palette::kInk;
    // One byte per channel: "ff8000" becomes 1, about 0.5 and 0.
    return Rgb{((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

Rgb mix(const Rgb& a, const Rgb& b, double t) {
    // t = 0 gives a and t = 1 gives b; t is not clamped.
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void setColour(cairo_t* cr, const Rgb& c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

Rgb palette::colour(int id) {
    // The colour ring's own colours for 1 to 4, as its sectors show them.
    switch (id) {
        case 1: return Rgb{35 / 255.0, 216 / 255.0, 134 / 255.0};
        case 2: return Rgb{40 / 255.0, 138 / 255.0, 234 / 255.0};
        case 3: return Rgb{244 / 255.0, 206 / 255.0, 17 / 255.0};
        case 4: return Rgb{176 / 255.0, 67 / 255.0, 239 / 255.0};
        // Serves 5 and every other id, 0 and negatives included.
        default: return Rgb{209 / 255.0, 61 / 255.0, 61 / 255.0};
    }
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    constexpr double kQuarter = std::numbers::pi / 2;
    // Keeps opposite corners from overlapping: a 100 x 20 box asked for 15 gets 10, and its ends
    // become half circles.
    radius = std::min(radius, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    // cairo_arc draws a line from the current point to its start, which makes the straight edges.
    cairo_arc(cr, x + w - radius, y + radius, radius, -kQuarter, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, kQuarter);
    cairo_arc(cr, x + radius, y + h - radius, radius, kQuarter, 2 * kQuarter);
    cairo_arc(cr, x + radius, y + radius, radius, 2 * kQuarter, 3 * kQuarter);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double radius) {
    // Without a new sub-path a line would join the previous shape to the circle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, outer and inner in turn, from the top since y runs down.
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double r = i % 2 ? inner : outer;
        if (i == 0) {
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        } else {
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

void centredText(cairo_t* cr, const std::string& text, double cx, double cy, double size, bool bold) {
    bool wide = false;
    // In UTF-8 a byte from 0xE0 up begins a character of three or more bytes, as Chinese ones are;
    // one is enough to switch the whole text's font.
    for (unsigned char c : text) wide = wide || c >= 0xE0;
    cairo_select_font_face(cr, wide ? "WenQuanYi Micro Hei" : "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // The bearings centre the ink, not the pen position: width 40 with bearing 2 around 100 starts
    // the pen at 78 and the ink at 80.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_show_text(cr, text.c_str());
}

void stickFigure(cairo_t* cr, double cx, double footY, double height, const Pose& pose, const Rgb& colour) {
    // Legs, body and head add up to 0.92 of the height, so the head's top stays a little below
    // footY - height.
    const double head = height * 0.13;
    const double stroke = height * 0.07;
    const double legLength = height * 0.36;
    const double bodyLength = height * 0.3;
    const double armLength = height * 0.28;
    const double hipY = footY - legLength;
    const double neckY = hipY - bodyLength;
    auto limb = [&](double fromX, double fromY, double degrees, double length) {
        const double a = degrees * std::numbers::pi / 180;
        cairo_move_to(cr, fromX, fromY);
        // Angle 0 hangs down, positive goes to the picture's right, and beyond 90 the limb points
        // up.
        cairo_line_to(cr, fromX + length * std::sin(a), fromY + length * std::cos(a));
    };
    setColour(cr, colour);
    cairo_set_line_width(cr, stroke);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, cx, hipY);
    cairo_line_to(cr, cx, neckY);
    limb(cx, neckY + stroke, pose.armLeft, armLength);
    limb(cx, neckY + stroke, pose.armRight, armLength);
    limb(cx, hipY, pose.legLeft, legLength);
    limb(cx, hipY, pose.legRight, legLength);
    cairo_stroke(cr);
    circle(cr, cx, neckY - head, head);
    cairo_fill(cr);
}

}  // namespace pictures
