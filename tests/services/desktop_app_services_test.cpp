// The desktop backend: refused URLs never reach the opener, allowed ones reach
// it as exactly one argument, openers are collected, and reachability comes
// from the setting.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "platform/desktop/desktop_app_services.h"

namespace {

namespace fs = std::filesystem;
using engine::Reachability;
using platform::DesktopAppServices;
using platform::DesktopAppServicesOptions;

// Upper limit for WaitForOpeners. The fake opener polls its hold file every 10 ms, so a wait
// normally ends long before this.
constexpr std::chrono::milliseconds kGenerousWait{20000};

// Restores one environment variable when the test ends.
class ScopedEnv {
  public:
    // The old value is copied because a later setenv may invalidate the pointer getenv returned.
    // The name is kept as a bare pointer, so it must outlive this object; the callers pass
    // literals.
    explicit ScopedEnv(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) old_ = v;
    }
    // A variable that was unset is removed again rather than left as an empty string, since code
    // reading it can tell the two apart.
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A null value unsets the variable, while "" sets it to empty; the reachability cases use
    // both.
    void Set(const char* value) {
        if (value) {
            setenv(name_, value, 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// True when this process has no child left, running or unreaped.
bool NoChildrenLeft() {
    // With WNOHANG a running child gives 0 and a finished one gives its pid, so only -1 with
    // ECHILD means none. The call looks at the whole process and itself reaps a finished child, so
    // use it after the services have done their own collecting.
    int status = 0;
    return waitpid(-1, &status, WNOHANG) == -1 && errno == ECHILD;
}

// argc counts the program name and args does not, so a complete record has argc equal to
// args.size() + 1.
struct OpenerRecord {
    int argc = 0;
    std::vector<std::string> args;  // after the program name
};

// Reads what the fake opener wrote, such as "2", a newline, then the URL and a NUL. A missing
// file, a missing newline or an argument without its NUL gives nullopt, so a half-written record
// is not taken for a whole one.
std::optional<OpenerRecord> ReadRecord(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Only the first newline ends the count; later ones belong to the arguments, which end at NUL
    // bytes.
    const size_t newline = data.find('\n');
    if (newline == std::string::npos) return std::nullopt;
    OpenerRecord record;
    record.argc = std::stoi(data.substr(0, newline));
    for (size_t pos = newline + 1; pos < data.size();) {
        const size_t end = data.find('\0', pos);
        if (end == std::string::npos) return std::nullopt;
        record.args.push_back(data.substr(pos, end - pos));
        pos = end + 1;
    }
    return record;
}

// Gives each test its own directory and points the fake opener at it through the environment,
// which the started process reads. Changes to these variables must therefore come before OpenUrl.
// The ScopedEnv members restore the old values when the fixture is destroyed, after TearDown.
class DesktopOpenUrlTest : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this must be a writable array.
        char pattern[] = "/tmp/kids-services-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        out_.Set((dir_ / "opener-out").c_str());
        // A hold variable inherited from the shell would make every opener wait.
        hold_.Set(nullptr);
        engine::Log::Clear();
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path OutFile() const { return dir_ / "opener-out"; }

    fs::path dir_;
    ScopedEnv out_{"KIDS_FAKE_OPENER_OUT"};
    ScopedEnv hold_{"KIDS_FAKE_OPENER_HOLD"};
};

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must be unique in the table.
struct HostileCase {
    const char* name;
    std::string url;
};

// GoogleTest picks this up when it prints a parameter, so control characters and very long URLs
// stay out of the test output.
void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

const HostileCase kHostile[] = {
    {"file_scheme", "file:///etc/passwd"},
    {"javascript_scheme", "javascript:alert(1)"},
    {"option_injection", "-oProxyCommand=x"},
    {"leading_space", " https://a.b"},
    {"shell_command_after_semicolon", "https://a.b/;rm -rf ~"},
    {"command_substitution", "https://a.b/$(id)"},
    {"newline", "https://a.b/\nx"},
    {"very_long", "https://a.b/" + std::string(5000 - 12, 'a')},
    {"plain_http", "http://a.b"},
    {"empty", ""},
};

class DesktopRefusesHostileUrlTest : public DesktopOpenUrlTest,
                                     public testing::WithParamInterface<HostileCase> {};

TEST_P(DesktopRefusesHostileUrlTest, RefusesWithOneSafeLogLineAndNeverStartsTheOpener) {
    DesktopAppServices services({KIDS_FAKE_OPENER, Reachability::LocalNetwork});
    EXPECT_FALSE(services.OpenUrl(GetParam().url));

    EXPECT_EQ(engine::Log::Count("refused to open URL"), 1);
    for (const std::string& line : engine::Log::Lines()) {
        // The explicit length 4 makes the NUL part of the searched set; without it the string
        // would end before that byte.
        EXPECT_EQ(line.find_first_of(std::string("\n\r\t\0", 4)), std::string::npos) << line;
        EXPECT_LT(line.size(), 300u);
    }
    // ReapOpeners returns how many openers are still running. Together with the child check this
    // shows that none was started; the missing output file alone could also mean an opener that
    // had not written yet.
    EXPECT_EQ(services.ReapOpeners(), 0u);
    EXPECT_TRUE(NoChildrenLeft());
    EXPECT_FALSE(fs::exists(OutFile()));
}

INSTANTIATE_TEST_SUITE_P(Urls, DesktopRefusesHostileUrlTest, testing::ValuesIn(kHostile),
                         [](const testing::TestParamInfo<HostileCase>& info) {
                             return std::string(info.param.name);
                         });

class DesktopPassesAllowedUrlTest : public DesktopOpenUrlTest,
                                    public testing::WithParamInterface<const char*> {};

// An argc of 2 means the program name plus one argument. The URL with "&y=2" would be cut at the
// ampersand if a shell interpreted it, so the byte comparison also covers that.
TEST_P(DesktopPassesAllowedUrlTest, OpenerGetsTheUrlAsItsOnlyArgumentByteForByte) {
    const std::string url = GetParam();
    DesktopAppServices services({KIDS_FAKE_OPENER, Reachability::LocalNetwork});
    ASSERT_TRUE(services.OpenUrl(url));
    // The record is written by another process, so it can be read only after that process has
    // ended.
    ASSERT_TRUE(services.WaitForOpeners(kGenerousWait));
    EXPECT_TRUE(NoChildrenLeft());

    const auto record = ReadRecord(OutFile());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->argc, 2);
    ASSERT_EQ(record->args.size(), 1u);
    EXPECT_EQ(record->args[0], url);
    EXPECT_EQ(engine::Log::Count("error"), 0);
}

INSTANTIATE_TEST_SUITE_P(Urls, DesktopPassesAllowedUrlTest,
                         testing::Values("https://example.com/privacy?x=1&y=2",
                                         "market://details?id=com.kids.app",
                                         "itms-apps://apps.apple.com/app/id123"));

TEST_F(DesktopOpenUrlTest, ReturnsWhileTheOpenerStillRunsAndCollectsItAfterwards) {
    const fs::path release = dir_ / "release";
    // Must be set before OpenUrl, since the opener looks for the variable as soon as it starts.
    hold_.Set(release.c_str());
    DesktopAppServices services({KIDS_FAKE_OPENER, Reachability::LocalNetwork});

    ASSERT_TRUE(services.OpenUrl("https://a.b/"));
    // The opener cannot finish before the release file exists.
    EXPECT_EQ(services.ReapOpeners(), 1u);
    // The opener writes its output only after the hold loop, so a missing file shows that it is
    // still held.
    EXPECT_FALSE(fs::exists(OutFile()));

    // Creating the file is what releases the opener; its content is not read.
    std::ofstream(release).put('x');
    ASSERT_TRUE(services.WaitForOpeners(kGenerousWait));
    EXPECT_TRUE(NoChildrenLeft());
    EXPECT_TRUE(fs::exists(OutFile()));
}

// The path lies inside the fresh directory, so it cannot exist. The failed start must already show
// in OpenUrl's result, not only at a later collection.
TEST_F(DesktopOpenUrlTest, MissingOpenerIsReportedAndNothingIsLeftRunning) {
    DesktopAppServices services({(dir_ / "no-such-opener").string(), Reachability::LocalNetwork});
    EXPECT_FALSE(services.OpenUrl("https://a.b/"));
    EXPECT_EQ(engine::Log::Count("could not start URL opener"), 1);
    EXPECT_EQ(services.ReapOpeners(), 0u);
    EXPECT_TRUE(NoChildrenLeft());
}

TEST_F(DesktopOpenUrlTest, OpenerFailureIsLoggedWhenCollected) {
    // Without an output path the fake opener exits with status 2.
    out_.Set(nullptr);
    DesktopAppServices services({KIDS_FAKE_OPENER, Reachability::LocalNetwork});
    // The start itself succeeds, so OpenUrl returns true; the exit status is known only once the
    // opener is collected.
    ASSERT_TRUE(services.OpenUrl("https://a.b/"));
    ASSERT_TRUE(services.WaitForOpeners(kGenerousWait));
    EXPECT_EQ(engine::Log::Count("URL opener exited with status 2"), 1);
}

// env is what the variable holds and configured is the option in code, where nullopt leaves the
// choice to the variable. A configured value wins over the variable.
struct ReachabilityCase {
    const char* name;
    const char* env;  // nullptr: unset
    std::optional<Reachability> configured;
    Reachability expected;
    bool logsBadSetting;
};

void PrintTo(const ReachabilityCase& c, std::ostream* os) {
    *os << c.name;
}

// The newline in "wifi\n" serves two checks: the value is unknown, and it must not break the log
// line that reports it.
const ReachabilityCase kReachability[] = {
    {"unset_means_local", nullptr, std::nullopt, Reachability::LocalNetwork, false},
    {"empty_means_local", "", std::nullopt, Reachability::LocalNetwork, false},
    {"none", "none", std::nullopt, Reachability::NotReachable, false},
    {"carrier", "carrier", std::nullopt, Reachability::CarrierData, false},
    {"local", "local", std::nullopt, Reachability::LocalNetwork, false},
    {"any_case", "CaRRier", std::nullopt, Reachability::CarrierData, false},
    {"unknown_value_falls_back_to_local", "wifi\n", std::nullopt, Reachability::LocalNetwork, true},
    {"configured_offline_beats_env", "local", Reachability::NotReachable,
     Reachability::NotReachable, false},
    {"configured_carrier_without_env", nullptr, Reachability::CarrierData,
     Reachability::CarrierData, false},
};

class DesktopReachabilityTest : public testing::TestWithParam<ReachabilityCase> {};

TEST_P(DesktopReachabilityTest, ComesFromTheSetting) {
    const ReachabilityCase& c = GetParam();
    ScopedEnv env("KIDSAPP_REACHABILITY");
    // Set before the services are constructed, so the test holds whether the variable is read then
    // or at the query.
    env.Set(c.env);
    engine::Log::Clear();

    DesktopAppServicesOptions options;
    options.reachability = c.configured;
    DesktopAppServices services(options);

    EXPECT_EQ(services.GetReachability(), c.expected);
    EXPECT_FALSE(services.IsMobilePlatform());
    // A bad setting is reported exactly once, even though both construction and a query have
    // happened by now.
    EXPECT_EQ(engine::Log::Count("KIDSAPP_REACHABILITY"), c.logsBadSetting ? 1 : 0);
    for (const std::string& line : engine::Log::Lines())
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Settings, DesktopReachabilityTest, testing::ValuesIn(kReachability),
                         [](const testing::TestParamInfo<ReachabilityCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
