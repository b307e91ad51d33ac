#pragma once
// A colour button of the tracing screen; the chosen pencil's colour is the
// colour of the strokes traced next.
#include "engine/reflect.h"

class Pencil : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<Pencil>& t);

    engine::Color value{1, 1, 1, 1};

    // Its own button's click goes to the screen events' PencilClickEvent,
    // called by name with this pencil's object.
    void OnFirstFrame() override;
    // The animator bool "RunScale" on / off.
    void EnableSelection();
    void DisableSelection();
};
