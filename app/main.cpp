// The app binary: a headless run of a scene from the build list, or the
// built-in demo world (--demo) that needs no scene files.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/options.h"
#include "app/runner.h"
#include "engine/log.h"
#include "engine/reflect.h"
#include "engine/world.h"

namespace {

class DemoBlinker : public engine::Script {
public:
    static void Reflect(engine::TypeBuilder<DemoBlinker>& t) {
        t.Field("lamp", &DemoBlinker::lamp).Operation("Blink", &DemoBlinker::Blink);
    }
    void OnFirstFrame() override { InvokeRepeating("Blink", 0.5f, 0.5f); }
    void Blink() {
        lamp->SetActive(!lamp->activeSelf());
        engine::Log::Info("lamp " + std::string(lamp->activeSelf() ? "on" : "off") + " at " +
                          std::to_string(world().time().time).substr(0, 4) + " s");
    }
    engine::Ref<engine::GameObject> lamp;
};

int RunDemo(int frames) {
    engine::Registry::Get().Register<DemoBlinker>("DemoBlinker");
    engine::Log::SetEcho(true);
    engine::World world;
    auto& lamp = world.CreateObject("Lamp");
    auto& blinker = world.CreateObject("Blinker").AddComponent<DemoBlinker>();
    blinker.lamp = &lamp;
    engine::Log::Info("demo world: " + std::to_string(world.ObjectCount()) + " objects");
    for (int i = 0; i < frames; ++i) world.Step(1.0f / 60);
    engine::Log::Info("demo done after " + std::to_string(frames) + " frames");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = app::ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "kidsapp: %s\n%s", error.c_str(), app::UsageText());
        return 2;
    }
    if (options->help) {
        std::fputs(app::UsageText(), stdout);
        return 0;
    }
    if (options->demo) return RunDemo(options->frames < 0 ? 180 : options->frames);
    return app::Run(*options);
}
