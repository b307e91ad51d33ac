#pragma once
// Fits the start screen's title, subtitle, letter blocks and pencil to the
// screen's width (a portrait phone is narrower than the design), again
// whenever the screen changes. Sits on the overlay canvas; finds its parts by
// name below it.
#include "engine/reflect.h"
#include "tracing_base/screen_layout.h"

class LogoLayout : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<LogoLayout>& t);

    void OnFrame() override;
    // Lays everything out now.
    void Arrange();

  private:
    screen::ScreenKey laidOutFor_{};
};
