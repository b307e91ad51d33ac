#pragma once
// Runs external tools from an argument vector, never through a shell, so a
// text with spaces, quotes or shell characters reaches the tool as one argument.
#include <string>
#include <vector>

namespace baker {

// Pointers into args' strings, ended by a null pointer, in the shape execvp
// wants. Valid while args lives and is not modified.
std::vector<char*> MakeArgv(std::vector<std::string>& args);

// The command as one line for messages, each argument quoted when needed.
// For reading only; nothing ever runs this text.
std::string DescribeCommand(const std::vector<std::string>& args);

// Outcome of one run. spawnError is set when the program could not be started;
// otherwise exitCode holds its status (or 128 + signal when it was killed).
struct ProcessResult {
    std::string spawnError;
    int exitCode = -1;
    std::string output;  // stdout and stderr together

    bool Succeeded() const { return spawnError.empty() && exitCode == 0; }
};

// Starts args[0] (looked up in PATH) with stdin from /dev/null and waits.
ProcessResult RunProcess(std::vector<std::string> args);

// Full path of an executable found in PATH, or empty.
std::string FindProgram(const std::string& name);

// One line naming the command and how it failed, with its output after it.
std::string DescribeFailure(const std::vector<std::string>& args, const ProcessResult& result);

}  // namespace baker
