/*
 * Checks where the default prefs file lands: under an absolute XDG_DATA_HOME, and under
 * .local/share in HOME when that variable is unset, empty or relative.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/sqlite_prefs.h"
#include "tests/kit/scoped_env.h"

namespace {

using testkit::ScopedEnv;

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
        // Lives for one pass of the loop, so no row sees the value of the row before.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(platform::DefaultPrefsPath("kids"), c.want);
    }
}

}  // namespace
