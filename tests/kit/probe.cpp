/*
 * Each lifecycle hook goes through Note into one static journal shared by all probes, which
 * nothing here empties.
 */
#include "tests/kit/probe.h"

namespace testkit {

std::vector<std::string>& Probe::Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void Probe::Reflect(engine::TypeBuilder<Probe>& t) {
    t.Field("label", &Probe::label).Operation("Tick", &Probe::Tick).Operation("Add", &Probe::Add);
}

void Probe::RegisterType() {
    engine::Registry::Get().Register<Probe>("Probe");
}

void Probe::Note(const char* hook) {
    Journal().push_back(Owner()->name() + "." + label + ":" + hook);
}

void Probe::OnCreate() {
    Note("Create");
}
void Probe::OnEnable() {
    Note("Enable");
}
void Probe::OnFirstFrame() {
    Note("First");
}
void Probe::OnFrame() {
    ++frames;
    Note("Frame");
    if (onFrame) {
        // The callback is moved out and cleared before it runs, so it runs once and may set a new
        // onFrame for a later frame.
        auto fn = std::move(onFrame);
        onFrame = nullptr;
        fn(*this);
    }
}
void Probe::OnDisable() {
    Note("Disable");
}
void Probe::OnDestroy() {
    Note("Destroy");
}

}  // namespace testkit
