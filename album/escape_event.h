#pragma once
// The back key (escape on desktop): each press raises escapeEvent, whose
// calls the scene lists as it lists a button's:
//   "escapeEvent": [{"target": {"object": "Canvas/ExitDialog"}, "operation": "Show"}]
#include <functional>
#include <string>
#include <vector>

#include "engine/reflect.h"
#include "engine/ui/not_copied.h"

class EscapeEvent : public engine::Script {
  public:
    // One call of the event: an operation on the scripts of target (only
    // those of the type named by script, when set), with an optional text argument.
    struct Call {
        engine::Ref<engine::GameObject> target;
        std::string script;
        std::string operation;
        std::string argument;  // empty: none

        static void Reflect(engine::RecordBuilder<Call>& record);
    };

    static void Reflect(engine::TypeBuilder<EscapeEvent>& type);

    void OnFrame() override;
    // Raises the event; bound in the scenes as well.
    void OnEscapeClick();

    // A listener from code; runs before the scene's calls. Copies of the
    // script (instantiation) start without them.
    void AddListener(std::function<void()> listener);

    std::vector<Call> escapeEvent;

  private:
    engine::NotCopied<std::vector<std::function<void()>>> listeners_;
};
