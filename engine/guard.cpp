/*
 * Runs a function and turns whatever it throws into one error log line and a false result.
 */
#include "engine/guard.h"

#include "engine/log.h"
#include "engine/object.h"

namespace engine {

void ReportFailure(const std::string& who, const GameObject* object, const std::string& operation,
                   const std::exception_ptr& error) {
    std::string cause = "unknown error";
    try {
        // Rethrowing is how the type behind an exception_ptr is found. A null pointer, or
        // something not derived from std::exception, keeps "unknown error".
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        cause = e.what();
    } catch (...) {
    }
    Log::Error(who + " on " + (object ? object->Path() : std::string("-")) + " in " + operation +
               ": " + cause);
}

bool RunGuarded(const std::string& who, const GameObject* object, const std::string& operation,
                const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (...) {
        ReportFailure(who, object, operation, std::current_exception());
        return false;
    }
}

}  // namespace engine
