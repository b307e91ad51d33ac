// Where the desktop puts sheets and which paper its locale uses.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "platform/desktop/user_folders.h"
#include "sheets/paper_locale.h"
#include "tests/kit/temp_dir.h"

namespace {

using engine::PaperSize;

// The territory decides, not the language: fr_CA gets Letter and fr_FR gets A4. Encoding and
// modifier after it are ignored. en_USX guards against matching by prefix, and names without a
// territory, or an empty one, fall back to A4.
TEST(PaperLocale, LetterForTheAmericasLetterCountriesA4Elsewhere) {
    struct Case {
        const char* locale;
        PaperSize paper;
    } cases[] = {{"en_US.UTF-8", PaperSize::Letter},
                 {"es_MX", PaperSize::Letter},
                 {"fr_CA.UTF-8@euro", PaperSize::Letter},
                 {"en_GB.UTF-8", PaperSize::A4},
                 {"de_DE@euro", PaperSize::A4},
                 {"fr_FR", PaperSize::A4},
                 {"C", PaperSize::A4},
                 {"POSIX", PaperSize::A4},
                 {"", PaperSize::A4},
                 {"en_USX", PaperSize::A4}};
    for (const Case& c : cases)
        EXPECT_EQ(sheets::PaperForLocale(c.locale), c.paper) << "'" << c.locale << "'";
}

// Sets environment variables for one test and puts them back after.
class Environment : public ::testing::Test {
  protected:
    // An empty optional removes the variable, while an empty string sets it to nothing; the tests
    // need both.
    void Set(const std::string& name, const std::optional<std::string>& value) {
        // Saves on the first change alone. A second Set of the same name would otherwise record
        // the test's own value as the one to restore.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name.c_str());
            // Copied at once, because the pointer from getenv may not survive a later setenv.
            // Nullopt records that the variable was absent, so it is removed again instead of
            // being left empty.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    ~Environment() override {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(Environment, PaperFollowsLcAllThenLcPaperThenLang) {
    // Clears whatever the machine running the test has set; LC_ALL or LC_PAPER from outside would
    // hide LANG.
    Set("LC_ALL", std::nullopt);
    Set("LC_PAPER", std::nullopt);
    Set("LANG", "de_DE.UTF-8");
    EXPECT_EQ(platform::PaperLocaleName(), "de_DE.UTF-8");
    Set("LC_PAPER", "en_US.UTF-8");
    EXPECT_EQ(platform::PaperLocaleName(), "en_US.UTF-8");
    Set("LC_ALL", "en_GB.UTF-8");
    EXPECT_EQ(platform::PaperLocaleName(), "en_GB.UTF-8");
    Set("LC_ALL", "");
    // An empty LC_ALL counts as not set, so the name falls through to LC_PAPER, which still holds
    // en_US.
    EXPECT_EQ(platform::PaperLocaleName(), "en_US.UTF-8");
}

TEST_F(Environment, DocumentsFolderByTheUserDirsRules) {
    TempDir home;
    namespace fs = std::filesystem;
    // Points the lookup at a temporary home. With XDG_CONFIG_HOME removed, the settings file is
    // looked for in .config under it.
    Set("HOME", home.Path());
    Set("XDG_DOCUMENTS_DIR", std::nullopt);
    Set("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(platform::DocumentsDir(), std::nullopt) << "no folder yet: none";

    fs::create_directories(home.File("Documents"));
    EXPECT_EQ(platform::DocumentsDir(), home.File("Documents"));

    // user-dirs.dirs names another folder, relative to $HOME.
    fs::create_directories(home.File(".config"));
    fs::create_directories(home.File("Papiers"));
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next lookup. Opening the file again below replaces its content.
    std::ofstream(home.File(".config/user-dirs.dirs"))
        << "# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Papiers\"\n";
    EXPECT_EQ(platform::DocumentsDir(), home.File("Papiers"));

    // Set to the home folder itself it counts as none: ~/Documents then.
    std::ofstream(home.File(".config/user-dirs.dirs")) << "XDG_DOCUMENTS_DIR=\"$HOME/\"\n";
    EXPECT_EQ(platform::DocumentsDir(), home.File("Documents"));

    // The environment comes first.
    fs::create_directories(home.File("Elsewhere"));
    // The settings file and ~/Documents both still exist, so this shows that the variable wins
    // over them.
    Set("XDG_DOCUMENTS_DIR", home.File("Elsewhere"));
    EXPECT_EQ(platform::DocumentsDir(), home.File("Elsewhere"));
}

}  // namespace
