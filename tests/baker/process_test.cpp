// External tools get their arguments exactly as given, with no shell between.
#include <gtest/gtest.h>

#include <cstring>

#include "tools/baker/process.h"

using baker::ProcessResult;
using baker::RunProcess;

namespace {

// Starts real programs found on the machine, such as sh, printf and cat, and checks what comes
// back in ProcessResult. A program that ran reports through exitCode and output, while one that
// could not be started fills spawnError; Succeeded covers both, and DescribeFailure turns either
// into a message.
TEST(MakeArgv, PointsAtEachArgumentAndEndsWithNull) {
    std::vector<std::string> args = {"sox", "a b", ""};
    // The pointers lead into the strings of args, so args must outlive argv and stay unchanged.
    std::vector<char*> argv = baker::MakeArgv(args);
    ASSERT_EQ(argv.size(), 4u);
    for (size_t i = 0; i < args.size(); ++i) EXPECT_STREQ(argv[i], args[i].c_str());
    EXPECT_EQ(argv[3], nullptr);
}

TEST(RunProcess, ArgumentsArriveWhole) {
    // Each of these would be split, expanded or run by a shell.
    const std::vector<std::string> tricky = {
        "two words", "it's \"quoted\"", "$(echo no)", "; echo hi", "*",
        "",          "back\\slash",     "tab\there",  "-n"};
    // printf turns the backslash and n into a newline itself and reuses the format for each
    // further argument. The brackets show where every argument begins and ends, even the empty
    // one.
    std::vector<std::string> args = {"printf", "[%s]\\n"};
    args.insert(args.end(), tricky.begin(), tricky.end());
    const ProcessResult r = RunProcess(args);
    ASSERT_TRUE(r.Succeeded()) << r.spawnError << r.output;
    std::string expected;
    for (const std::string& t : tricky) expected += "[" + t + "]\n";
    EXPECT_EQ(r.output, expected);
}

struct ExitCase {
    std::vector<std::string> args;
    int exitCode;
};

class RunProcessExitTest : public ::testing::TestWithParam<ExitCase> {};

TEST_P(RunProcessExitTest, ReportsTheExitStatus) {
    const ProcessResult r = RunProcess(GetParam().args);
    // A non-zero exit is not a failure to start, so spawnError stays empty.
    EXPECT_TRUE(r.spawnError.empty()) << r.spawnError;
    EXPECT_EQ(r.exitCode, GetParam().exitCode);
    EXPECT_EQ(r.Succeeded(), GetParam().exitCode == 0);
}

// In the last case the shell kills itself with SIGTERM, signal 15, which is reported as 128 + 15 =
// 143, the way shells do.
INSTANTIATE_TEST_SUITE_P(Statuses, RunProcessExitTest,
                         ::testing::Values(ExitCase{{"true"}, 0}, ExitCase{{"false"}, 1},
                                           ExitCase{{"sh", "-c", "exit 7"}, 7},
                                           ExitCase{{"sh", "-c", "kill -TERM $$"}, 128 + 15}));

TEST(RunProcess, CapturesBothOutputStreams) {
    const ProcessResult r = RunProcess({"sh", "-c", "echo out; echo err >&2; exit 3"});
    // Searches for each text separately, so the order in which the two streams arrive does not
    // matter.
    EXPECT_NE(r.output.find("out\n"), std::string::npos);
    EXPECT_NE(r.output.find("err\n"), std::string::npos);
    const std::string message = baker::DescribeFailure({"sh", "-c", "echo out"}, r);
    EXPECT_NE(message.find("exited with status 3"), std::string::npos) << message;
    EXPECT_NE(message.find("err"), std::string::npos) << message;
}

TEST(RunProcess, MissingProgramIsAnErrorNotAnExitCode) {
    const ProcessResult r = RunProcess({"kids-no-such-program", "x"});
    EXPECT_FALSE(r.Succeeded());
    EXPECT_FALSE(r.spawnError.empty());
    EXPECT_NE(baker::DescribeFailure({"kids-no-such-program", "x"}, r).find("kids-no-such-program"),
              std::string::npos);
}

TEST(RunProcess, ChildReadsNothingFromOurInput) {
    // cat would wait for input forever if stdin were inherited from a terminal.
    const ProcessResult r = RunProcess({"cat"});
    EXPECT_TRUE(r.Succeeded());
    // cat found its input already at an end, so it copied nothing and exited normally.
    EXPECT_EQ(r.output, "");
}

TEST(FindProgram, LooksInPath) {
    EXPECT_FALSE(baker::FindProgram("sh").empty());
    EXPECT_TRUE(baker::FindProgram("kids-no-such-program").empty());
}

}  // namespace
