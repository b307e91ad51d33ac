#pragma once
// The pictures drawn from code: crayons and balloons in a colour, and the
// plain white pieces the UI tints (circle, ring, soft dot, panel, bar).
#include "tools/baker/image.h"

namespace baker {

Image MakeCrayon(Rgba colour, int width, int height);   // tip up
Image MakeBalloon(Rgba colour, int width, int height);  // knot and string below
Image MakeCircle(int size);
Image MakeRing(int size, float thickness);
Image MakeSoftDot(int size);  // white, alpha falling smoothly to zero at the rim
Image MakePanel(int width, int height, float radius);
// The empty track of a progress bar: light grey with a darker rim.
Image MakeBarBackground(int width, int height);
Image MakeBarFill(int width, int height);  // white, for tinting

}  // namespace baker
