// The tracing screen in another language, through the app's own setup: with
// French stored by an earlier run, the shape's name and the praise come from
// the French voices, with their captions, and nothing falls back to English.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/prefs/sqlite_prefs.h"
#include "shell/store_keys.h"
#include "tests/scenes/scenes_kit.h"

namespace {

using scenes::json;

// A store an earlier run left with the language set.
std::string StoreWithLanguage(const std::string& language) {
    const std::string path =
        ::testing::TempDir() + "language_" + std::to_string(getpid()) + "_" + language + ".db";
    std::remove(path.c_str());
    engine::Prefs prefs(std::make_shared<platform::SqlitePrefsBackend>(path));
    prefs.SetString(shell::kLanguageKey, language);
    EXPECT_TRUE(prefs.Save());
    return path;
}

std::vector<std::string> SpokenPaths(const json& dump) {
    std::vector<std::string> paths;
    for (const json& s : dump["sounds"])
        if (s.value("event", "") == "start") {
            const std::string path = s.value("clipPath", "");
            if (path.find("/voices/") != std::string::npos) paths.push_back(path);
        }
    return paths;
}

TEST(Language, TheTracingScreenSpeaksAndPraisesInTheStoredLanguage) {
    const json shown = scenes::RunApp({"Game", 30});
    ASSERT_FALSE(shown.is_null());
    scenes::Run run{"Game", 0};
    run.prefsPath = StoreWithLanguage("fr");
    run.frames = scenes::AddStraightStrokes(run.events, shown, 1, 40) + 10;
    const json dump = scenes::RunApp(run);
    std::remove(run.prefsPath.c_str());
    ASSERT_FALSE(dump.is_null());
    EXPECT_EQ(scenes::ErrorLines(dump), std::vector<std::string>{});
    const std::vector<std::string> spoken = SpokenPaths(dump);
    ASSERT_GE(spoken.size(), 2u) << "the shape's name, then a praise after the stroke";
    EXPECT_EQ(spoken.front(), "baked/voices/fr/letter_A.ogg");
    EXPECT_EQ(spoken[1].rfind("baked/voices/fr/praise_", 0), 0u) << spoken[1];
    for (const json& line : dump["log"])
        EXPECT_EQ(line.get<std::string>().find("warning"), std::string::npos) << line;
    // The praise's words, in French, stand in the caption strip while it plays.
    const std::string caption = scenes::TextOf(dump, "CaptionText");
    const std::vector<std::string> french = {"Parfait !",     "Super !",      "Bon travail !",
                                             "Fantastique !", "Incroyable !", "Bravo !"};
    EXPECT_NE(std::find(french.begin(), french.end(), caption), french.end()) << caption;
}

}  // namespace
