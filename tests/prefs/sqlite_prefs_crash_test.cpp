// A writer process killed at random moments, over and over on one store,
// loses no value whose Save had returned, leaves nothing torn (every value of
// a save or none of them) and leaves a store that opens cleanly. A few dozen
// kills by default; KIDS_CRASH_KILLS sets another number for longer runs.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/log.h"
#include "engine/prefs.h"
#include "platform/prefs/sqlite_prefs.h"
#include "tests/kit/temp_dir.h"
#include "tests/prefs/crash_blob.h"

extern char** environ;

namespace {

constexpr int kDefaultKills = 36;

int KillCount() {
    const char* text = std::getenv("KIDS_CRASH_KILLS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : kDefaultKills;
}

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

// Starts the writer and kills it delayUs later, counted from its first
// acknowledged save, or from its start when waitForSave is false (so kills
// also land while it opens or creates the store).
RoundResult RunAndKill(const std::string& store, int delayUs, bool waitForSave) {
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
    while (waitForSave && output.find('\n') == std::string::npos && poll(&ready, 1, 10000) > 0) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        output.append(buffer, static_cast<size_t>(n));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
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

TEST(SqlitePrefsCrashTest, KilledWriterLosesNoAcknowledgedSaveAndTearsNothing) {
    TempDir dir;
    const std::string store = dir.File("prefs.db");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, 40000);
    std::uniform_int_distribution<int> earlyKill(0, 4);

    const int kills = KillCount();
    // Every save acknowledged in any round so far must still be there.
    int acknowledged = 0;
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const bool waitForSave = earlyKill(random) != 0;
        const RoundResult run = RunAndKill(store, delayUs(random), waitForSave);
        // Killed, not exited on its own after a failed save.
        ASSERT_TRUE(run.killedBySignal);
        if (waitForSave) {
            ASSERT_GT(run.lastAcknowledged, acknowledged);
        }
        acknowledged = std::max(acknowledged, run.lastAcknowledged);

        engine::Log::Clear();
        engine::Prefs prefs(std::make_shared<platform::SqlitePrefsBackend>(store));
        EXPECT_TRUE(engine::Log::Lines().empty()) << engine::Log::Lines().front();
        const int counter = prefs.GetInt("counter");
        // The save after the last acknowledgement may or may not have landed.
        ASSERT_GE(counter, acknowledged);
        ASSERT_LE(counter, std::max(acknowledged, run.lastAcknowledged) + 1);
        // One save's values all together: the keys up to its counter and its text.
        for (int j = 1; j <= counter; ++j)
            ASSERT_EQ(prefs.GetInt("k" + std::to_string(j), -1), j) << "k" << j;
        EXPECT_EQ(prefs.Values().size(), static_cast<size_t>(counter) + (counter > 0 ? 2 : 0));
        if (counter > 0) {
            ASSERT_EQ(prefs.GetString("blob"), CrashBlob(counter));
        }
        acknowledged = counter;
    }
    EXPECT_FALSE(std::filesystem::exists(store + ".corrupt-1"));
}

}  // namespace
