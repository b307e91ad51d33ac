#include "app/runner.h"

#include <cstdio>
#include <memory>

#include "app/app_setup.h"
#include "app/dump.h"
#include "app/replay.h"
#include "engine/log.h"

namespace app {

int RunHeadless(const Options& options) {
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
    for (int frame = 1; frame <= options.frames && !session.QuitRequested(); ++frame) {
        for (; next < replay.size() && replay[next].frame <= frame; ++next) {
            const ReplayEvent& e = replay[next];
            switch (e.kind) {
                case ReplayEvent::Kind::Down: world.input().PointerDown(e.position); break;
                case ReplayEvent::Kind::Move: world.input().PointerMove(e.position); break;
                case ReplayEvent::Kind::Up: world.input().PointerUp(e.position); break;
                case ReplayEvent::Kind::Key: world.input().PressKey(e.key); break;
                case ReplayEvent::Kind::Screenshot: session.RequestScreenshot(); break;
            }
        }
        session.StepFrame();
    }
    session.Finish();
    if (!options.dumpFile.empty() && !WriteDump(world, options.dumpFile, error)) {
        std::fprintf(stderr, "kidsapp: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace app
