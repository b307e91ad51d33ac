#pragma once
// The root of a UI tree. A screen-overlay canvas covers the screen: layout
// gives its object a transform at the screen position of its pivot, scaled by
// the scale factor, so world positions below it are screen pixels (origin
// lower-left, y up, as Input uses). A world-space canvas keeps its transform
// and takes its size from its RectData.sizeDelta, so positions below it are
// world units. Overlay canvases belong at the root: layout sets their local
// transform as if they had no parent.
#include <cstdint>

#include "engine/object.h"
#include "engine/ui/layout_memory.h"
#include "engine/ui/not_copied.h"

namespace engine {

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas final : public ComponentImpl<Canvas> {
  public:
    std::string TypeName() const override { return "Canvas"; }

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    CanvasScaleMode scaleMode = CanvasScaleMode::ConstantPixelSize;
    float scaleFactor = 1;               // ConstantPixelSize: screen pixels per UI unit
    Vec2 referenceResolution{800, 600};  // ScaleWithScreenSize: the design size
    float matchWidthOrHeight = 0;        // 0 follows the width, 1 the height, between: blended
    int sortOrder = 0;                   // higher draws (and takes pointers) above lower
    bool enabled = true;                 // a disabled canvas is not drawn and takes no pointers

    // Screen pixels per UI unit for the screen size (world-space canvases: 1).
    // ScaleWithScreenSize blends the width and height ratios geometrically, so
    // a screen twice as wide and half as high at match 0.5 keeps scale 1.
    float ComputeScaleFactor(int screenWidth, int screenHeight) const;
    // The factor the last layout used.
    float CurrentScaleFactor() const { return currentScale; }
    bool IsOverlay() const { return renderMode == CanvasRenderMode::ScreenSpaceOverlay; }

    // --- kept by layout ---
    float currentScale = 1;
    // Where layout last put each object's pivot (localPosition x, y), by
    // object id: tells a transform moved by code from one layout left alone.
    using Synced = SyncedPlaces::Synced;
    struct LayoutMemory {
        SyncedPlaces synced;
        uint32_t pass = 0;
    };
    NotCopied<LayoutMemory> layoutMemory;
};

// The outermost Canvas at or above the object (nested canvases belong to it); null when none.
Canvas* FindCanvas(const GameObject& object);

}  // namespace engine
