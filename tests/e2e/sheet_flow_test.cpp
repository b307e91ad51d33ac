// The practice sheet from the album as a parent gets it: the button, the
// parental gate's keys, then the file and the notice naming it.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ui/parental_gate.h"
#include "tests/e2e/e2e_kit.h"
#include "tests/e2e/journey.h"

namespace {

using e2e::json;
namespace fs = std::filesystem;

// Uses EXPECT because gtest's ASSERT macros can't be used in a function that returns a value;
// after a failure the caller still gets a point and the test goes on.
e2e::Point CentreOf(const json& dump, const std::string& path) {
    e2e::Point p;
    EXPECT_TRUE(e2e::RectCentre(e2e::Object(dump, path), p)) << path;
    return p;
}

std::string NoticeText(const json& dump) {
    const json* text = e2e::FindComponent(e2e::Object(dump, "Canvas/SheetNotice/Message"), "Text");
    return text ? text->value("text", "") : "";
}

TEST(SheetFlow, TheAlbumButtonWritesTheSheetOnlyPastTheGate) {
    const std::string folder = e2e::TempPath("sheets");
    // A folder left by an earlier run would make the check before the gate fail.
    fs::remove_all(folder);
    e2e::RunPlan run;
    run.scene = "Album";
    run.sheetsDir = folder;
    // With no events yet, this run only shows where the button is. Later runs take the same plan
    // with more taps and frames, so the script grows and each tap is aimed using an earlier dump.
    run.frames = e2e::kAlbumTap - 1;
    const json album = e2e::RunInProcess(run).dump;
    ASSERT_TRUE(e2e::IsShown(album, "Canvas/PracticeSheet"));
    EXPECT_FALSE(e2e::IsShown(album, "Canvas/SheetNotice"));

    run.frames =
        e2e::AppendTap(run.events, CentreOf(album, "Canvas/PracticeSheet"), run.frames) + 2;
    const json asked = e2e::RunInProcess(run).dump;
    const int answer = e2e::GateAnswer(asked);
    // This bound also guarantees the two digits that the split below counts on.
    ASSERT_GE(answer, 21) << "no parental gate came up";
    EXPECT_FALSE(fs::exists(folder)) << "written before the gate was passed";

    // Tens first, then units: 42 taps 4 and then 2, and 33 taps the same key twice. Both positions
    // come from the one dump taken before any key was tapped.
    for (int digit : {answer / 10, answer % 10}) {
        const std::string key =
            e2e::GatePath(asked, engine::ParentalGate::kDigitPrefix + std::to_string(digit));
        ASSERT_FALSE(key.empty()) << digit;
        run.frames = e2e::AppendTap(run.events, CentreOf(asked, key), run.frames);
    }
    run.frames += 3;
    const e2e::RunResult done = e2e::RunInProcess(run);
    ASSERT_EQ(done.exitCode, 0);
    EXPECT_EQ(e2e::ErrorLines(done.dump), std::vector<std::string>{});
    const std::string sheet = folder + "/practice-sheet.pdf";
    EXPECT_TRUE(fs::exists(sheet));
    EXPECT_TRUE(e2e::IsShown(done.dump, "Canvas/SheetNotice"));
    EXPECT_NE(NoticeText(done.dump).find(sheet), std::string::npos) << NoticeText(done.dump);

    // A tap on the notice puts it away.
    run.frames =
        e2e::AppendTap(run.events, CentreOf(done.dump, "Canvas/SheetNotice"), run.frames) + 2;
    EXPECT_FALSE(e2e::IsShown(e2e::RunInProcess(run).dump, "Canvas/SheetNotice"));
}

}  // namespace
