#pragma once
// A scene script that reads the input every frame straight from the world,
// as the tracing screen does, and counts what it saw.
#include "engine/input.h"
#include "engine/script.h"
#include "engine/world.h"

namespace testkit {

struct SeenInput {
    int downs = 0, ups = 0, heldFrames = 0, backKeys = 0, touchFrames = 0;
};

class InputReader : public engine::Script {
  public:
    void OnFrame() override {
        const engine::Input& in = world().input();
        seen->downs += in.PointerWentDown();
        seen->ups += in.PointerWentUp();
        seen->heldFrames += in.PointerHeld();
        seen->backKeys += in.KeyPressed(engine::Key::Back);
        seen->touchFrames += in.TouchCount() > 0;
    }
    SeenInput* seen = nullptr;
};

}  // namespace testkit
