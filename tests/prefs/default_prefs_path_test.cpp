#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/sqlite_prefs.h"

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

struct PathCase {
    const char* xdgDataHome;  // nullptr: unset
    const char* want;
};

TEST(DefaultPrefsPathTest, UsesXdgDataHomeOnlyWhenAbsolute) {
    const std::vector<PathCase> cases = {
        {"/data", "/data/kids/prefs.db"},
        {nullptr, "/home/ada/.local/share/kids/prefs.db"},
        {"", "/home/ada/.local/share/kids/prefs.db"},
        {"relative/data", "/home/ada/.local/share/kids/prefs.db"},
    };
    ScopedEnv home("HOME", "/home/ada");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdgDataHome ? c.xdgDataHome : "(unset)");
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(platform::DefaultPrefsPath("kids"), c.want);
    }
}

}  // namespace
