#pragma once
// The shape animators use one parameter both ways: set as a trigger by one
// operation and cleared as a bool by another. The engine keeps triggers and
// bools apart, so clearing picks the call that fits the parameter's type.
#include <string>

namespace engine {
class Animator;
}

// Clears a trigger (ResetTrigger) or sets a bool to false, whichever the
// parameter is; an unknown name goes to SetBool, which reports it.
void ClearAnimatorFlag(engine::Animator& animator, const std::string& name);
