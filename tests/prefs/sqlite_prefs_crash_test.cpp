// A writer process killed at a random moment loses no value whose Save had
// returned, and leaves a store that opens cleanly.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/log.h"
#include "engine/prefs.h"
#include "platform/prefs/sqlite_prefs.h"
#include "tests/kit/temp_dir.h"

extern char** environ;

namespace {

struct RoundResult {
    int lastAcknowledged = 0;
    bool killedBySignal = false;
};

// Last complete line the writer printed, or 0.
int LastNumber(const std::string& output) {
    const size_t end = output.rfind('\n');
    if (end == std::string::npos) return 0;
    const size_t previous = end == 0 ? std::string::npos : output.rfind('\n', end - 1);
    const size_t start = previous == std::string::npos ? 0 : previous + 1;
    return std::stoi(output.substr(start, end - start));
}

// Starts the writer, waits for its first acknowledged save, lets it run for
// delayMs more and kills it.
RoundResult RunAndKill(const std::string& store, int delayMs) {
    RoundResult result;
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe failed";
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    const std::string program = PREFS_CRASH_WRITER;
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(store.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        ADD_FAILURE() << "cannot start " << program;
        return result;
    }

    std::string output;
    char buffer[4096];
    pollfd ready{fds[0], POLLIN, 0};
    while (output.find('\n') == std::string::npos && poll(&ready, 1, 10000) > 0) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        output.append(buffer, static_cast<size_t>(n));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    kill(pid, SIGKILL);
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.killedBySignal = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    result.lastAcknowledged = LastNumber(output);
    return result;
}

TEST(SqlitePrefsCrashTest, KilledWriterLosesNoAcknowledgedSave) {
    TempDir dir;
    const std::string store = dir.File("prefs.db");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(0, 40);

    int previous = 0;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const RoundResult run = RunAndKill(store, delayMs(random));
        // Killed mid-loop, not exited on its own after a failed save.
        ASSERT_TRUE(run.killedBySignal);
        ASSERT_GT(run.lastAcknowledged, previous);

        engine::Log::Clear();
        engine::Prefs prefs(std::make_shared<platform::SqlitePrefsBackend>(store));
        EXPECT_TRUE(engine::Log::Lines().empty()) << engine::Log::Lines().front();
        const int counter = prefs.GetInt("counter");
        // The save after the last acknowledgement may or may not have landed.
        EXPECT_GE(counter, run.lastAcknowledged);
        EXPECT_LE(counter, run.lastAcknowledged + 1);
        for (int j = 1; j <= counter; ++j) {
            ASSERT_EQ(prefs.GetInt("k" + std::to_string(j), -1), j) << "k" << j;
        }
        EXPECT_EQ(prefs.Values().size(), static_cast<size_t>(counter) + 1);
        previous = counter;
    }
    EXPECT_FALSE(std::filesystem::exists(store + ".corrupt-1"));
}

}  // namespace
