// Draws one frame with cairo: a stick figure in a hero's or a colour's look, a fight effect, the dodge ball.
#pragma once

#include <cairo.h>

#include "Poses.h"
#include "Skeleton.h"

namespace figures {

struct Colour {
    double r = 0, g = 0, b = 0;
};

enum class Headgear { None, Headband, Hat, Ponytail, Crown, Mask };

struct Look {
    Colour body;
    Colour accent;  // the headgear
    Colour skirtColour;
    Headgear headgear = Headgear::None;
    bool skirt = false;
    Build build;
};

// The five heroes by id, and the coloured figures by colour 1 to 4.
Look heroLook(int hero);
Look colourLook(int colour);
bool isKnownHero(int hero);
bool isKnownColour(int colour);

// The figure units of a frame this many pixels high: figures are drawn for a frame 150 high.
constexpr double kFigureFrameHeight = 150;
// The ground line lies this far above the frame's lower edge (room for the feet's round ends).
constexpr double kGroundMargin = 4;

// Each draws into the frame rectangle (x, y, width, height) of the surface, origin top left.
void drawFigure(cairo_t* cr, double x, double y, double width, double height, const FramePose& pose,
                const Look& look);
// `direction` is "" (sideways), "up" or "down"; frame 1 is the first flash, 2 the full burst.
void drawFightEffect(cairo_t* cr, double x, double y, double width, double height, const std::string& direction,
                     int frame);
void drawBall(cairo_t* cr, double x, double y, double width, double height);

}  // namespace figures
