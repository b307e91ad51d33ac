#pragma once
// Two tiny scripts for the test scenes that show the engine working end to
// end: a label set by a bound button operation, and a scene change raised by
// an animation event.
#include <string>

#include "engine/reflect.h"
#include "engine/ui/text.h"

namespace demo {

class DemoLabel : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<DemoLabel>& t);
    // Sets the label's text and counts the calls.
    void SetText(const std::string& text);
    int clicks = 0;
};

class DemoSceneLink : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<DemoSceneLink>& t);
    // Loads the scene of that name (at the end of the frame).
    void LoadNamed(const std::string& name);
};

void RegisterDemoScripts();

}  // namespace demo
