#pragma once
// The back key (escape on desktop): each press raises escapeEvent. Scenes bind
// the back key's operations here, as they bind a button's.
#include <functional>
#include <vector>

#include "engine/reflect.h"
#include "engine/scene/binding.h"
#include "engine/ui/not_copied.h"

class EscapeEvent : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<EscapeEvent>& type);

    void OnFrame() override;
    // Raises the event; bound in the scenes as well.
    void OnEscapeClick();

    // A listener from code; runs before the bound operations. Copies of the
    // script (instantiation) start without them.
    void AddListener(std::function<void()> listener);
    // Instantiation copies the bindings; their targets must follow into the copy.
    void RemapRefs(const engine::RefRemap& remap) override;

    std::vector<engine::Binding> escapeEvent;  // the bound operations, in order

  private:
    engine::NotCopied<std::vector<std::function<void()>>> listeners_;
};
