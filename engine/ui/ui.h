#pragma once
// The UI module: canvases, rectangle layout, images, text, buttons, scroll
// views, grid layouts, world sprites and particle effects.
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/image_mesh.h"
#include "engine/ui/overlay.h"
#include "engine/ui/particle_effect.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"

namespace engine {

class World;

// The frame's UI step (World::systems().layout), in this order:
// 1. DispatchUiPointer: button presses and clicks, against the rectangles of
//    the last layout (what the pointer was aimed at).
// 2. StepScrollViews: new presses on scroll views, drags, inertia, edges
//    (writes content anchoredPosition).
// 3. LayoutUi: every canvas's rectangles and transforms, arranging grids on
//    the way down, so the renderer sees this frame's state.
// 4. StepParticles.
void StepUi(World& world, float dt);

// Adds the UI component types (Canvas, Image, Text, Button, ScrollView,
// GridLayoutGroup, RectMask2D, SpriteRenderer, ParticleEffect) and the
// "sprite" asset type.
void RegisterUiComponents();

}  // namespace engine
