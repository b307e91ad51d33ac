#pragma once
// The render module: the world turned into a draw list for a backend.
//
// BuildDrawList draws, bottom first:
// 1. World sprites (SpriteRenderer) and particle effects outside canvases,
//    through the main camera, by sortingOrder, ties in hierarchy order.
// 2. Canvases in the order the UI hit-tests them reversed
//    (CanvasesInDrawOrder): world-space ones through the main camera, overlay
//    ones in screen pixels. Inside a canvas, depth first in hierarchy order
//    (parents below children, earlier siblings below later ones): images
//    (simple or filled, tinted by a Button on the same object), text, and
//    particle effects and sprites placed there. The overlay layer's canvases
//    (engine/ui/overlay.h) come last, above everything else.
// UI objects are drawn in the rectangles of the last layout (LayoutUi runs
// before rendering in a frame). Objects inactive in the hierarchy, disabled components and disabled
// canvases draw nothing. A RectMask2D or scroll view viewport clips what lies
// below it (not itself) to its rectangle. Without a main camera, world
// sprites and world-space canvases are skipped; the clear colour is then
// kDefaultClearColor, else the camera's background.
#include "engine/render/draw_list.h"
#include "engine/render/font_asset.h"
#include "engine/render/text_layout.h"

namespace engine {

class World;

constexpr Color kDefaultClearColor{0, 0, 0, 1};

// Rebuilds out for the world's current state at its screen size.
void BuildDrawList(const World& world, DrawList& out);

}  // namespace engine
