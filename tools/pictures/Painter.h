// Drawing helpers of the flat style shared by every picture: the palette, colours, shapes and text.
#pragma once

#include <cairo.h>

#include <string>

namespace pictures {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// "rrggbb" (hex); a bad text gives the ink colour.
Rgb parseColour(const std::string& hex);
Rgb mix(const Rgb& a, const Rgb& b, double t);
void setColour(cairo_t* cr, const Rgb& c, double alpha = 1);

// The palette: the ink of texts and lines, the paper of backgrounds, and the game's rule colours.
namespace palette {
inline const Rgb kInk{65 / 255.0, 59 / 255.0, 71 / 255.0};
inline const Rgb kPaper{0.96, 0.95, 0.92};
inline const Rgb kWhite{1, 1, 1};
inline const Rgb kAccent{0.93, 0.42, 0.29};
inline const Rgb kSky{0.62, 0.82, 0.93};
inline const Rgb kGrass{0.45, 0.74, 0.39};
// Colours 1 to 4 of the coloured figures, wheels and rings.
Rgb colour(int id);
}  // namespace palette

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void circle(cairo_t* cr, double cx, double cy, double radius);
// A five-pointed star centred at (cx, cy).
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner);
// Text centred on (cx, cy) at the given pixel size, in the game's font for its script.
void centredText(cairo_t* cr, const std::string& text, double cx, double cy, double size, bool bold = true);
// A plain stick figure: head, body and limbs from angles (degrees from straight down), line width `stroke`.
struct Pose {
    double armLeft = 30, armRight = -30, legLeft = 15, legRight = -15;
};
void stickFigure(cairo_t* cr, double cx, double footY, double height, const Pose& pose, const Rgb& colour);

}  // namespace pictures
