#pragma once
// The white ring pictures the arcs are drawn with (tinted by their images).
#include <string>

namespace shapegen {

// Writes a size x size PNG of a white ring whose inner radius is ratio times
// its outer one, the outer edge touching the picture's sides; false with the
// reason when the file cannot be written.
bool WriteRingPng(const std::string& path, double ratio, int size, std::string& error);

}  // namespace shapegen
