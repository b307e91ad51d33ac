/*
 * Starts the URL opener as a child process and keeps its pid in running_ until waitpid has dealt
 * with it. OpenUrl, WaitForOpeners and the destructor all collect through ReapOpeners, which does
 * not block, so finished children do not pile up as zombies. Reachability is settled once, in the
 * constructor, from the options or else the environment.
 */
#include "platform/desktop/desktop_app_services.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

#include "engine/log.h"

extern char** environ;

namespace platform {
namespace {

constexpr const char* kReachabilityEnv = "KIDSAPP_REACHABILITY";

// Changes ASCII letters only, whatever the locale, which is enough for the plain words it is
// compared with.
std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

engine::Reachability ReachabilityFromEnvironment() {
    const char* value = std::getenv(kReachabilityEnv);
    // A variable that is set but empty counts as unset and logs nothing.
    if (value == nullptr || *value == '\0') return engine::Reachability::LocalNetwork;
    if (auto parsed = ParseReachability(value)) return *parsed;
    engine::Log::Error(std::string("app services: ") + kReachabilityEnv + " \"" +
                       engine::UrlForLog(value) + "\" is not none, carrier or local; using local");
    return engine::Reachability::LocalNetwork;
}

// Takes the raw status from waitpid, which has to be unpacked with the W macros. An exit with 0 is
// silent.
void LogOpenerExit(int status) {
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        engine::Log::Error("app services: URL opener exited with status " +
                           std::to_string(WEXITSTATUS(status)));
    } else if (WIFSIGNALED(status)) {
        engine::Log::Error("app services: URL opener stopped by signal " +
                           std::to_string(WTERMSIG(status)));
    }
}

// Spawn attributes so the opener starts with default signal handling even when
// the app ignores or blocks some signals (those settings survive exec).
class SpawnAttributes {
  public:
    SpawnAttributes() {
        ok_ = posix_spawnattr_init(&attr_) == 0;
        if (!ok_) return;
        sigset_t none;
        sigemptyset(&none);
        // exec resets caught signals by itself but leaves ignored ones ignored, so these are named
        // to be put back to default. The empty mask above unblocks every signal.
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        sigaddset(&defaults, SIGCHLD);
        sigaddset(&defaults, SIGINT);
        sigaddset(&defaults, SIGTERM);
        // The mask and the default set take effect only when their flags are set as well.
        ok_ = posix_spawnattr_setsigmask(&attr_, &none) == 0 &&
              posix_spawnattr_setsigdefault(&attr_, &defaults) == 0 &&
              posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) == 0;
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attr_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    // Null makes posix_spawnp use its standard behaviour, so a failed setup does not stop the URL
    // from opening.
    const posix_spawnattr_t* Get() const { return ok_ ? &attr_ : nullptr; }

  private:
    posix_spawnattr_t attr_;
    bool ok_ = false;
};

}  // namespace

std::optional<engine::Reachability> ParseReachability(const std::string& text) {
    const std::string lower = Lower(text);
    if (lower == "none") return engine::Reachability::NotReachable;
    if (lower == "carrier") return engine::Reachability::CarrierData;
    if (lower == "local") return engine::Reachability::LocalNetwork;
    return std::nullopt;
}

DesktopAppServices::DesktopAppServices(DesktopAppServicesOptions options)
    : opener_(std::move(options.opener)),
      reachability_(options.reachability ? *options.reachability : ReachabilityFromEnvironment()) {}

DesktopAppServices::~DesktopAppServices() {
    ReapOpeners();
}

bool DesktopAppServices::OpenUrl(const std::string& url) {
    ReapOpeners();
    // The check comes before anything is started. No shell is involved, so characters such as & or
    // ; in the URL reach the opener unchanged.
    if (!engine::IsAllowedUrl(url)) {
        engine::LogRefusedUrl(url);
        return false;
    }
    // posix_spawnp takes non-const argv; the strings outlive the call.
    std::string program = opener_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    SpawnAttributes attributes;
    pid_t pid = 0;
    // posix_spawnp returns the error number instead of setting errno. Zero means the child was
    // started, not that the page opened; a failure in the opener shows later, in its exit status.
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, attributes.Get(), argv, environ);
    if (rc != 0) {
        engine::Log::Error("app services: could not start URL opener \"" +
                           engine::UrlForLog(opener_) + "\": " + std::strerror(rc));
        return false;
    }
    running_.push_back(pid);
    engine::Log::Info("app services: opening URL \"" + engine::UrlForLog(url) + "\"");
    return true;
}

size_t DesktopAppServices::ReapOpeners() {
    for (size_t i = 0; i < running_.size();) {
        int status = 0;
        const pid_t done = waitpid(running_[i], &status, WNOHANG);
        // Still running, or the call was interrupted: the pid stays for the next pass.
        if (done == 0 || (done < 0 && errno == EINTR)) {
            ++i;
            continue;
        }
        // Finished, or already collected elsewhere (ECHILD when SIGCHLD is ignored).
        if (done == running_[i]) LogOpenerExit(status);
        // The last pid fills the gap, so i must not advance or that pid would be skipped. With {A,
        // B, C} and A finished, the list becomes {C, B} and slot 0 is looked at again.
        running_[i] = running_.back();
        running_.pop_back();
    }
    return running_.size();
}

bool DesktopAppServices::WaitForOpeners(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (ReapOpeners() > 0) {
        // The deadline is tested after a pass, so a limit of zero still collects what has
        // finished. A wait can overrun the limit by about one sleep.
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace platform
