/*
 * Drives one whole run: it loads the replay, starts the session, steps frames while feeding the
 * replay's events, then finishes the session and writes the outputs asked for. The replay is read
 * first, so a bad file ends the run before a session exists. Failures before the first frame
 * return 2, failed outputs afterwards return 1.
 */
#include "app/runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "album/sheet_choice.h"
#include "app/app_setup.h"
#include "app/dump.h"
#include "app/replay.h"
#include "engine/log.h"
#include "sheets/practice_sheet_printer.h"

namespace app {
namespace {

// The sheet the album's button would write now, to the file named; the
// catalogue comes with the scene run (the album's).
int WritePracticeSheet(AppSession& session, const Options& options) {
    const std::vector<std::string> shapes = PracticeSheetShapes();
    if (shapes.empty()) {
        std::fprintf(stderr, "kidsapp: no practice sheet: the scene run has no shape catalogue\n");
        return 1;
    }
    const engine::SheetOutcome outcome =
        session.sheetPrinter()->PrintTo(shapes, options.practiceSheetFile);
    std::fprintf(outcome.written ? stdout : stderr, "%s\n", outcome.message.c_str());
    return outcome.written ? 0 : 1;
}

}  // namespace

int Run(const Options& options) {
    std::vector<ReplayEvent> replay;
    std::string error;
    if (!options.replayFile.empty() && !LoadReplay(options.replayFile, replay, error)) {
        std::fprintf(stderr, "kidsapp: %s\n", error.c_str());
        return 2;
    }
    AppSession session(options);
    if (!session.Start(error)) {
        std::fprintf(stderr, "kidsapp: %s\n", error.c_str());
        return 2;
    }
    engine::World& world = session.world();
    size_t next = 0;
    // A window run without --frames goes on until closed, at the real pace.
    const bool untilClosed = !options.headless && options.frames < 0;
    auto last = std::chrono::steady_clock::now();
    // Frames count from 1: --frames 60 runs 1 to 60. A headless run left at -1 steps no frame.
    for (int frame = 1; untilClosed || frame <= options.frames; ++frame) {
        if (!session.PumpEvents() || session.QuitRequested()) break;
        // The list is sorted, so one index is enough. With events at frames 0, 1 and 3, frame 1
        // feeds the first two and frame 3 the last.
        for (; next < replay.size() && replay[next].frame <= frame; ++next) {
            const ReplayEvent& e = replay[next];
            switch (e.kind) {
                case ReplayEvent::Kind::Down:
                    world.input().PointerDown(e.position);
                    break;
                case ReplayEvent::Kind::Move:
                    world.input().PointerMove(e.position);
                    break;
                case ReplayEvent::Kind::Up:
                    world.input().PointerUp(e.position);
                    break;
                case ReplayEvent::Kind::Key:
                    world.input().PressKey(e.key);
                    break;
                case ReplayEvent::Kind::Screenshot:
                    // Asked for before this frame's step, in order with the other events.
                    session.RequestScreenshot();
                    break;
            }
        }
        if (untilClosed) {
            auto now = std::chrono::steady_clock::now();
            float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            // The real time since the last step, capped: a two-second stall advances the scene by
            // 0.1 s.
            session.StepFrame(std::min(std::max(dt, 0.0f), 0.1f));
        } else {
            // No measured time is passed in, so the pace of the machine does not enter here.
            session.StepFrame();
        }
    }
    session.Finish();
    if (options.stats) std::printf("stats: %s\n", session.StatsLine().c_str());
    // A failed dump returns at once, so the practice sheet is then not written.
    if (!options.dumpFile.empty() && !WriteDump(world, options.dumpFile, error)) {
        std::fprintf(stderr, "kidsapp: %s\n", error.c_str());
        return 1;
    }
    if (!options.practiceSheetFile.empty()) return WritePracticeSheet(session, options);
    return 0;
}

}  // namespace app
