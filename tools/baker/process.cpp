/*
 * Runs a command as a child process, gathers what it prints and turns its end into one
 * ProcessResult. RunProcess takes the pointer array from MakeArgv, spawns the child, drains its
 * pipe to end of file and only then waits for it. DescribeFailure words a result for messages,
 * with DescribeCommand supplying the command part. FindProgram walks PATH on its own and plays no
 * part in the spawn.
 */
#include "tools/baker/process.h"

#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

extern char** environ;

namespace baker {

std::vector<char*> MakeArgv(std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    // The pointers go straight into the strings' own buffers, which is why args comes in as a
    // non-const reference and not as a copy.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

std::string DescribeCommand(const std::vector<std::string>& args) {
    std::string line;
    for (const std::string& a : args) {
        if (!line.empty()) line += ' ';
        // An empty argument counts as not plain, so it shows up as '' instead of vanishing between
        // two spaces.
        const bool plain = !a.empty() && a.find_first_not_of(
                                             "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                             "0123456789-_./:=+%,@") == std::string::npos;
        if (plain) {
            line += a;
            continue;
        }
        line += '\'';
        for (char c : a) {
            // Single quotes can't hold a single quote, so the quoting is closed, an escaped quote
            // added and the quoting reopened: it's becomes 'it'\''s'.
            if (c == '\'')
                line += "'\\''";
            else
                line += c;
        }
        line += '\'';
    }
    return line;
}

ProcessResult RunProcess(std::vector<std::string> args) {
    ProcessResult result;
    if (args.empty()) {
        result.spawnError = "empty command";
        return result;
    }
    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of the new program; the copies that dup2 makes at 1
    // and 2 don't carry the flag and stay open.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        result.spawnError = std::string("pipe: ") + std::strerror(errno);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);

    std::vector<char*> argv = MakeArgv(args);
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so the message below uses rc and not errno.
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go before the read loop, or read would never
    // report end of file.
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        result.spawnError = std::string("cannot start: ") + std::strerror(rc);
        return result;
    }
    // Read until the child closes its end, so a chatty tool never blocks on a full pipe.
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n > 0) {
            result.output.append(buffer, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            result.spawnError = std::string("waitpid: ") + std::strerror(errno);
            return result;
        }
    }
    // A normal exit gives its own status; a child killed by signal 9 gives 128 + 9 = 137, as a
    // shell would report it.
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.exitCode = 128 + WTERMSIG(status);
    return result;
}

std::string FindProgram(const std::string& name) {
    if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0 ? name : "";
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // The <= lets an empty last entry count: for "/bin:" the second round starts at 5, the size,
    // and yields the current directory.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (dir.empty()) dir = ".";
        const std::string candidate = dir + "/" + name;
        struct stat st;
        // Directories can carry the execute bit too, so a match must also be a regular file.
        if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return "";
}

std::string DescribeFailure(const std::vector<std::string>& args, const ProcessResult& result) {
    std::string text = DescribeCommand(args);
    if (!result.spawnError.empty())
        text += ": " + result.spawnError;
    else
        text += ": exited with status " + std::to_string(result.exitCode);
    if (!result.output.empty()) {
        text += "\n" + result.output;
        if (text.back() == '\n') text.pop_back();
    }
    return text;
}

}  // namespace baker
