// Hostile replays, scene texts and preference files: refused or cut with a
// message, never turned into infinities, stalls or a silent loss of progress.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/register_all.h"
#include "app/replay.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene/asset_database.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "platform/prefs/sqlite_prefs.h"
#include "tests/kit/temp_dir.h"

namespace {

// The coordinates are pasted in as raw JSON text, so a literal such as 1e308 reaches the parser
// exactly as written. Event 0 is well formed and event 1 carries the values under test.
std::string PointerReplay(const std::string& x, const std::string& y) {
    return R"({"events": [{"frame": 1, "type": "down", "x": 10, "y": 10},
                          {"frame": 2, "type": "move", "x": )" +
           x + ", \"y\": " + y + "}]}";
}

TEST(HostileReplay, CoordinatesThatAreNotFiniteOrFarOffScreenAreRefusedWithTheEvent) {
    // 1e308 fits a double but not a float, and 1e39 is just past the float limit of about 3.4e38.
    // 200000 and -100001 are ordinary floats that only the range check can refuse.
    const struct {
        const char* x;
        const char* y;
    } cases[] = {
        {"1e308", "10"}, {"10", "-1e308"}, {"1e39", "0"}, {"200000", "0"}, {"0", "-100001"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.x) + ", " + c.y);
        std::vector<app::ReplayEvent> events;
        std::string error;
        EXPECT_FALSE(app::ParseReplay(PointerReplay(c.x, c.y), "r.json", events, error));
        EXPECT_NE(error.find("r.json: event 1: \"x\" and \"y\" must be finite and within"),
                  std::string::npos)
            << error;
        // Event 0 was valid, so an empty list shows that a refused replay leaves no partial result
        // behind.
        EXPECT_TRUE(events.empty());
    }
    std::vector<app::ReplayEvent> events;
    std::string error;
    // -100000 sits exactly on the limit and is accepted, so the range includes its end.
    ASSERT_TRUE(app::ParseReplay(PointerReplay("-100000", "99999.5"), "r.json", events, error))
        << error;
    EXPECT_FLOAT_EQ(events[1].position.x, -100000);
}

TEST(HostileText, ALongTextIsCutAtLoadOnACharacterBoundaryWithAWarning) {
    app::RegisterAll();
    engine::Log::Clear();
    engine::World world;
    engine::AssetDatabase assets("");
    engine::SceneLoader loader(world, assets);
    std::string text = "a";
    // Two-byte characters after one byte: the cap falls inside a character.
    for (int i = 0; i < 300000; ++i) text += "\xc3\xa9";
    const std::string scene = R"({"objects": [{"name": "Label", "rect": {},
        "components": [{"type": "Text", "text": ")" +
                              text + "\"}]}]}";
    ASSERT_TRUE(loader.LoadText(scene, "long.json"));
    const engine::Text* label = world.FindPath("Label")->GetComponent<engine::Text>();
    ASSERT_TRUE(label);
    // The text is 1 + 2 * 300000 = 600001 bytes, with two-byte characters starting at odd offsets.
    // The one at 4095 would straddle the 4096-byte cap, so the cut steps back to 4095 bytes.
    EXPECT_EQ(label->text.size(), engine::kMaxTextBytes - 1);
    EXPECT_EQ(label->text, text.substr(0, engine::kMaxTextBytes - 1));
    EXPECT_EQ(engine::Log::Count("long.json"), 1);
    EXPECT_EQ(engine::Log::Count("a text of 600001 bytes is cut to the first 4096"), 1);
}

TEST(HostileText, CutsNeverSplitACharacter) {
    const std::string euro = "\xe2\x82\xac";  // three bytes
    // With two three-byte characters and a limit of 4, the second does not fit and 3 bytes remain.
    // A limit of 6 equals the length and cuts nothing, while a limit of 2 has no room for one
    // character and gives an empty string.
    const struct {
        std::string text;
        size_t max;
        std::string want;
    } cases[] = {{"abc", 5, "abc"},
                 {"abc", 2, "ab"},
                 {euro + euro, 4, euro},
                 {euro + euro, 6, euro + euro},
                 {euro, 2, ""}};
    for (const auto& c : cases) EXPECT_EQ(engine::CutUtf8(c.text, c.max), c.want) << c.text;
}

// Runs body as an unprivileged user when the test runs as root, where file
// permissions would not be enforced; the exit status says whether it held.
template <class Body>
bool RunWithoutPrivileges(const std::string& dir, Body body) {
    if (geteuid() != 0) return body();
    // mkdtemp makes the folder accessible to its owner only, so the unprivileged child could not
    // reach the store without this.
    chmod(dir.c_str(), 0777);
    const pid_t pid = fork();
    if (pid == 0) {
        // The group must go first: once setuid has given up root, setgid would be refused.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
        // The child leaves through _exit so that it does not run the parent's exit handlers. Only
        // the exit status comes back, which is why body returns a bool instead of using test
        // assertions.
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(HostilePrefs, AReadOnlyStoreSaysAtStartThatProgressWillNotBeKept) {
    TempDir dir;
    const std::string store = dir.File("prefs.db");
    {
        engine::Prefs prefs(std::make_shared<platform::SqlitePrefsBackend>(store));
        prefs.SetInt("stars", 3);
        ASSERT_TRUE(prefs.Save());
    }
    // The result of chmod is ignored because the side files need not exist.
    for (const char* suffix : {"", "-wal", "-shm"}) chmod((store + suffix).c_str(), 0444);
    const bool held = RunWithoutPrivileges(dir.Path(), [&store] {
        engine::Log::Clear();
        engine::Prefs prefs(std::make_shared<platform::SqlitePrefsBackend>(store));
        // Said at start, before any save, and the stored values are still read.
        bool ok = engine::Log::Count("is read-only") == 1 &&
                  engine::Log::Count("progress will not be kept") == 1 &&
                  prefs.GetInt("stars") == 3;
        if (!ok)
            for (const std::string& line : engine::Log::Lines())
                std::fprintf(stderr, "%s\n", line.c_str());
        // 1 differs from the stored 3, so the read at the end can tell whether this change reached
        // the disk.
        prefs.SetInt("stars", 1);
        ok = ok && !prefs.Save() && engine::Log::Count("the file is read-only") == 1;
        return ok;
    });
    EXPECT_TRUE(held);
    for (const char* suffix : {"", "-wal", "-shm"}) chmod((store + suffix).c_str(), 0644);
    engine::Prefs prefs(std::make_shared<platform::SqlitePrefsBackend>(store));
    EXPECT_EQ(prefs.GetInt("stars"), 3);
}

}  // namespace
