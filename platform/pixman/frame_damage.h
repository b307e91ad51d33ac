#pragma once
// What changed between two frames' draw lists: every command, and every piece
// of it (what is drawn on its own: a rectangle, most often a sprite or a
// glyph, or a run of other triangles), is marked with a hash of everything it
// draws and the pixels it can touch. The commands the two frames share, in
// order, are paired up; of the rest, a command in the place of one with the
// same texture and clip is compared piece by piece with it, any other gives
// its whole box. Everything outside the boxes is already right in the frame.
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
// The least box holding both (an empty one adds nothing).
PixelBox Union(PixelBox a, PixelBox b);

struct CommandMark {
    uint64_t hash = 0;
    PixelBox box;  // within the frame and the command's clip; empty when it draws nothing
    bool operator==(const CommandMark&) const;
};

// A command's marks.
struct CommandMarks {
    CommandMark whole;     // all it draws; the box is what it can touch
    uint64_t setting = 0;  // its texture and clip
    uint32_t firstPiece = 0, pieceCount = 0;
};

struct FrameMarks {
    std::vector<CommandMark> pieces;
    std::vector<CommandMarks> commands;  // in list order
};

// The marks of a list drawn into a frame of this size.
FrameMarks MarkCommands(const engine::DrawList& list, int width, int height);

// The boxes where the frames drawn from the two lists of marks can differ.
std::vector<PixelBox> Damage(const FrameMarks& before, const FrameMarks& after);

}  // namespace platform
