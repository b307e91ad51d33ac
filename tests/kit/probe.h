#pragma once
// A script that writes every hook it runs into a shared journal, as
// "<object name>.<label>:<Hook>", so tests can check the order.
#include <functional>
#include <string>
#include <vector>

#include "engine/reflect.h"

namespace testkit {

class Probe : public engine::Script {
  public:
    static std::vector<std::string>& Journal();
    static void Reflect(engine::TypeBuilder<Probe>& t);
    static void RegisterType();

    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Tick() { ++ticks; }
    void Add(int n) { total += n; }

    std::string label = "p";
    int ticks = 0;
    int total = 0;
    int frames = 0;
    // Runs inside OnFrame, once, when set.
    std::function<void(Probe&)> onFrame;

  private:
    void Note(const char* hook);
};

}  // namespace testkit
