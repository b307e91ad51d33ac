// Writes the browser test's script as JSON: the menu's taps on a fresh
// install, and a child's way from the album through tracing the first shape, as the native
// end-to-end runs drive it, at the page's drawing-buffer size. web_flow_plan WIDTH HEIGHT OUT
// Points are engine pixels (lower-left origin); frames count from the album's
// first frame. The app's own lines go to stdout, so the script goes to a file.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>

#include "tests/e2e/e2e_kit.h"
#include "tracing_base/data_manager.h"

// Frames the menu is given before its buttons are read and tapped.
constexpr int kMenuSettle = 60;

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: web_flow_plan WIDTH HEIGHT OUT\n");
        return 2;
    }
    e2e::RunPlan base;
    base.width = std::atoi(argv[1]);
    base.height = std::atoi(argv[2]);
    if (base.width <= 0 || base.height <= 0) {
        std::fprintf(stderr, "web_flow_plan: sizes must be positive\n");
        return 2;
    }
    try {
        // The menu's taps on a fresh install: the consent card's accept, then the album.
        e2e::RunPlan menu = base;
        menu.scene = "Menu";
        menu.frames = kMenuSettle;
        const e2e::RunResult shown = e2e::RunInProcess(menu);
        e2e::json taps = e2e::json::object();
        for (const char* path : {"Canvas/Consent/Card/Accept", "Canvas/Menu/Album"}) {
            const e2e::json* object = e2e::FindObject(shown.dump, path);
            e2e::Point at;
            if (!object || !e2e::RectCentre(*object, at))
                throw std::runtime_error(std::string("the menu shows no ") + path);
            taps[path] = {{"x", at.x}, {"y", at.y}};
        }
        const e2e::FlowScript script = e2e::AlbumThroughShapes(1, base);
        e2e::json out = {{"width", base.width},
                         {"height", base.height},
                         {"frames", script.frames},
                         {"starsKey", DataManager::GetStarsStrKey(0)},
                         {"menuSettleFrames", kMenuSettle},
                         {"menuTaps", taps},
                         {"events", e2e::json::array()}};
        for (const e2e::PointerEvent& e : script.events)
            out["events"].push_back(
                {{"frame", e.frame}, {"type", e.type}, {"x", e.screen.x}, {"y", e.screen.y}});
        std::ofstream file(argv[3]);
        file << out.dump() << "\n";
        if (!file.flush()) {
            std::fprintf(stderr, "web_flow_plan: cannot write %s\n", argv[3]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "web_flow_plan: %s\n", e.what());
        return 1;
    }
    return 0;
}
