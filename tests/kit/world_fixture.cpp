#include "tests/kit/world_fixture.h"

namespace testkit {

void WorldFixture::StepUntil(double time) {
    while (world.time().time + 1e-6 < time) world.Step(dt);
}

engine::GameObject& WorldFixture::Find(const std::string& path) {
    engine::GameObject* o = world.FindPath(path);
    if (!o) throw std::runtime_error("no object at " + path);
    return *o;
}

}  // namespace testkit
