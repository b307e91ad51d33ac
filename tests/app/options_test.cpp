// The binary's command line and replay files: good input is read as meant,
// bad input is refused with a message that says what is wrong.
#include <gtest/gtest.h>

#include "app/options.h"
#include "app/replay.h"

namespace {

// Feeds argument lists and replay texts held in memory to the two parsers and checks either the
// parsed values or the refusal message. Parse puts a program name in front, as argv[0] would be,
// so the lists hold only real arguments; it takes the list by value, which leaves a caller's table
// untouched. Both parsers report failure through their return value and put the reason in the
// error string.
std::optional<app::Options> Parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "kidsapp");
    return app::ParseOptions(static_cast<int>(args.size()), args.data(), error);
}

TEST(Options, ReadsAHeadlessRun) {
    std::string error;
    auto o =
        Parse({"--headless", "--scene", "Game", "--frames", "120", "--dt", "0.02", "--prefs",
               ":memory:", "--dump", "out.json", "--offline", "--size", "800x600", "--dpi", "326"},
              error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->scene, "Game");
    EXPECT_EQ(o->frames, 120);
    EXPECT_FLOAT_EQ(o->dt, 0.02f);
    EXPECT_TRUE(o->memoryPrefs);
    EXPECT_EQ(o->dumpFile, "out.json");
    EXPECT_TRUE(o->offline);
    EXPECT_EQ(o->width, 800);
    EXPECT_EQ(o->height, 600);
    EXPECT_FLOAT_EQ(o->dpi, 326);
}

TEST(Options, ReadsThePracticeSheetSettings) {
    std::string error;
    auto o =
        Parse({"--paper", "Letter", "--sheets", "out/sheets", "--practice-sheet", "s.pdf"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->paper, engine::PaperSize::Letter);
    EXPECT_EQ(o->sheetsDir, "out/sheets");
    EXPECT_EQ(o->practiceSheetFile, "s.pdf");
    // An empty list still passes the program name, so this is the plain start with no options.
    auto unset = Parse({}, error);
    ASSERT_TRUE(unset);
    EXPECT_FALSE(unset->paper) << "unset: the locale decides";
}

TEST(Options, RefusesBadArgumentsWithAMessage) {
    struct Case {
        std::vector<const char*> args;
        const char* message;
    };
    // Each message is matched as a part of the error, so the wording around it is free. The rows
    // cover a missing value, text that is no number, numbers out of range and trailing text:
    // "96dpi" begins with a valid number and is still refused, and "0x600" is a size with zero
    // width.
    const Case cases[] = {
        {{"--frames"}, "missing value after --frames"},
        {{"--frames", "ten"}, "--frames needs a whole number"},
        {{"--frames", "-3"}, "--frames needs a whole number"},
        {{"--dt", "0"}, "--dt needs seconds"},
        {{"--dt", "nan"}, "--dt needs seconds"},
        {{"--size", "800"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "0x600"}, "--size needs WIDTHxHEIGHT"},
        {{"--every", "0"}, "--every needs"},
        {{"--dpi", "0"}, "--dpi needs pixels per inch"},
        {{"--dpi", "inf"}, "--dpi needs pixels per inch"},
        {{"--dpi", "96dpi"}, "--dpi needs pixels per inch"},
        {{"--paper", "a5"}, "--paper needs a4 or letter, not 'a5'"},
        {{"--fly"}, "unknown argument '--fly'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// The text lists frames 5, 2, 3 and the events come back as 2, 3, 5, so the down event is first
// and the up event last.
TEST(Replay, ReadsEventsInFrameOrder) {
    std::vector<app::ReplayEvent> events;
    std::string error;
    ASSERT_TRUE(app::ParseReplay(R"({"events": [
        {"frame": 5, "type": "up", "x": 1, "y": 2},
        {"frame": 2, "type": "down", "x": 10.5, "y": 20},
        {"frame": 3, "type": "key", "key": "escape"}]})",
                                 "r.json", events, error))
        << error;
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, app::ReplayEvent::Kind::Down);
    EXPECT_FLOAT_EQ(events[0].position.x, 10.5f);
    EXPECT_EQ(events[1].kind, app::ReplayEvent::Kind::Key);
    // The file's name for the key is "escape"; the engine's value for it is Back.
    EXPECT_EQ(events[1].key, engine::Key::Back);
    EXPECT_EQ(events[2].frame, 5);
}

TEST(Replay, RefusesBrokenFilesNamingTheEvent) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Messages count events from 0. In the "jump" row both events are bad, the first for having no
    // type at all, and the error names event 0. The row with a number as type only asks that the
    // file's name is in the message.
    const Case cases[] = {
        {"{", "r.json: not valid JSON"},
        {"[]", "expected an object"},
        {R"({"events": [{"type": "down", "x": 1, "y": 1}]})", "event 0: needs a \"frame\""},
        {R"({"events": [{"frame": 1, "type": "down", "x": 1}]})", "event 0: a pointer event needs"},
        {R"({"events": [{"frame": 1, "type": "key", "key": "f13"}]})", "unknown key 'f13'"},
        {R"({"events": [{"frame": 1}, {"frame": 2, "type": "jump"}]})", "event 0: unknown type"},
        {R"({"events": [{"frame": 1, "type": 7}]})", "r.json:"},
    };
    for (const Case& c : cases) {
        std::vector<app::ReplayEvent> events;
        std::string error;
        EXPECT_FALSE(app::ParseReplay(c.text, "r.json", events, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " -> " << error;
    }
}

}  // namespace
