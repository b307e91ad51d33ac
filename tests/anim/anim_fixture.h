#pragma once
// A world with animators stepped in frame step 6, a script that journals the
// animation events it receives, and controllers built from JSON text.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/reflect.h"
#include "tests/kit/world_fixture.h"

namespace animtest {

// Receives animation events; writes "<label>:<what>@<frame>" into Journal().
class EventSink : public engine::Script {
  public:
    static std::vector<std::string>& Journal();
    static void Reflect(engine::TypeBuilder<EventSink>& t);

    void Ding() { Note("Ding"); }
    void Count(int n) { Note("Count " + std::to_string(n)); }
    void Say(const std::string& s) { Note("Say " + s); }
    void Scale(float f);
    // Asks for a scene change, as a "next screen" event would.
    void LoadScene(const std::string& name);
    // Switches the animator of this object to another state.
    void PlayState(const std::string& state);

    std::string label = "sink";

  private:
    void Note(const std::string& what);
};

class AnimFixture : public testkit::WorldFixture {
  protected:
    AnimFixture();

    // A controller from JSON; clip files come from `files`. Fails the test when refused.
    std::shared_ptr<engine::AnimatorController> Controller(const std::string& json);
    // An active root object with an Animator running the controller.
    engine::Animator& Animated(const std::string& name, const std::string& controllerJson,
                               engine::GameObject* parent = nullptr);
    std::vector<std::string> TakeJournal();
    // Frames of the fixed step needed to reach a time (dt is a power of two,
    // so these are exact).
    int FramesTo(double seconds) const { return static_cast<int>(seconds / dt + 0.5); }

    std::map<std::string, std::string> files;
};

}  // namespace animtest
