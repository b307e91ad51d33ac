#pragma once
// The white pictures the arcs and the direction arrows are drawn with
// (tinted by their images).
#include <string>

#include "tools/shapegen/shape_layout.h"

namespace shapegen {

// Writes a size x size PNG of the picture: the part of a white ring (inner
// radius ratio times the outer one, the outer edge touching the picture's
// sides) its arc covers, edges softened over a pixel; false with the reason
// when the file cannot be written.
bool WriteArcPng(const std::string& path, const ArcPicture& picture, int size, std::string& error);

// Writes a size x size PNG of a white chevron pointing right (0 degrees), the
// direction arrow's picture; false with the reason when it cannot be written.
bool WriteArrowPng(const std::string& path, int size, std::string& error);

}  // namespace shapegen
