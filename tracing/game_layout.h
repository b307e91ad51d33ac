#pragma once
// Lays the tracing screen out for the screen at hand, and again whenever its
// size or DPI changes or a new shape is made. Portrait: the top bar in two
// rows (buttons, then the instruction), the shape below, the two cards and the
// pencils at the bottom. Landscape: the top bar in one row, the shape filling
// the height below it, the timer card to its left, the order card and the
// pencils (two rows of four) to its right. The shape fills its box and is
// never drawn smaller than the stroke's floor in millimetres (touch_sizing.h).
//
// Sits on the overlay canvas; finds its parts by name below it ("TopBar",
// "SideLeft", "SideRight", "Tray", "Pencils", "TavoWin", "WinDialog",
// "ResetConfirmDialog") and in the scene ("Board", "ShapeParent").
#include "engine/reflect.h"
#include "tracing_base/screen_layout.h"

class GameLayout : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<GameLayout>& t);

    void OnFrame() override;
    // Lays everything out now.
    void Arrange();

    // Where the last layout put the shape's box, in world units.
    engine::Rect shapeBox{};

  private:
    screen::ScreenKey laidOutFor_{};
    engine::ObjectId shapeLaidOut_{};
};
