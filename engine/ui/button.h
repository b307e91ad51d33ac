#pragma once
// Buttons: clicked when the pointer goes down and up over them (see
// DispatchUiPointer in engine/ui/pointer.h), or from code with Click().
#include <functional>
#include <vector>

#include "engine/object.h"
#include "engine/scene/binding.h"
#include "engine/ui/not_copied.h"

namespace engine {

class Button final : public ComponentImpl<Button> {
  public:
    std::string TypeName() const override { return "Button"; }
    void RemapRefs(const RefRemap& remap) override { RemapBindings(onClick, remap); }

    bool interactable = true;
    std::vector<Binding> onClick;  // scene key "onClick"
    // Tints for the renderer to multiply the object's Image colour with.
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // A listener from code; copies of the button (instantiation) start without them.
    void AddListener(std::function<void()> listener);
    int ListenerCount() const { return static_cast<int>(listeners_.value.size()); }
    // Runs the code listeners, then the bindings, each guarded: a throwing one
    // writes an error line and the rest still run. Ignores interactable.
    void Click();

    // Held down by the pointer since a press that has not been released.
    bool IsPressed() const { return pressed_.value; }
    void SetPressed(bool pressed) { pressed_.value = pressed; }
    // The tint for the current state (disabled, pressed, normal).
    Color CurrentTint() const;

  private:
    NotCopied<std::vector<std::function<void()>>> listeners_;
    NotCopied<bool> pressed_;
};

}  // namespace engine
