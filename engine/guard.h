#pragma once
// The engine's one error boundary. Hooks, delayed calls, bound operations,
// coroutine steps and UI callbacks all run through it, so an exception (a
// MissingReference above all) becomes one error line of one shape:
//
//     <script or component> on <object path> in <operation>: <cause>
//
// and the frame goes on. The engine calls it at every boundary; a script that
// calls another's operation uses CallOperation instead of wrapping the call.
#include <exception>
#include <functional>
#include <string>

namespace engine {

class GameObject;

// Runs fn; an exception is reported as above. False when fn threw.
bool RunGuarded(const std::string& who, const GameObject* object, const std::string& operation,
                const std::function<void()>& fn);

// Reports an exception caught elsewhere (a coroutine keeps its own).
void ReportFailure(const std::string& who, const GameObject* object, const std::string& operation,
                   const std::exception_ptr& error);

}  // namespace engine
