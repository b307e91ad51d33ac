#pragma once
// What changed between two frames' draw lists: every piece of a command (a
// pair of triangles, most often one sprite or glyph) is marked with a hash of
// everything it draws and the pixels it can touch; the pieces that differ
// (after the runs both frames share at their start and end) give the boxes to
// draw again. Everything outside them is already right in the frame.
#include <cstdint>
#include <vector>

#include "engine/render/draw_list.h"

namespace platform {

// Pixels from (x0, y0) up to but not including (x1, y1).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
};

PixelBox Intersect(PixelBox a, PixelBox b);

struct CommandMark {
    uint64_t hash = 0;
    PixelBox box;  // within the frame and the command's clip; empty when it draws nothing
    bool operator==(const CommandMark&) const;
};

struct FrameMarks {
    std::vector<CommandMark> pieces;
    std::vector<PixelBox> commands;  // what each command can touch, in list order
};

// The marks of a list drawn into a frame of this size.
FrameMarks MarkCommands(const engine::DrawList& list, int width, int height);

// The boxes where the frames drawn from the two lists of marks can differ.
std::vector<PixelBox> Damage(const std::vector<CommandMark>& before,
                             const std::vector<CommandMark>& after);

}  // namespace platform
