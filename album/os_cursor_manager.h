#pragma once
// Carries the cursor setting of a scene; nothing acts on it.
#include "engine/reflect.h"

enum class CursorStatus { ENABLED = 0, DISABLED = 1 };

class OSCursorManager : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<OSCursorManager>& type);

    CursorStatus status = CursorStatus::ENABLED;
};
