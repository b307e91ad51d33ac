#pragma once
// The timed start screen: loads the next scene by name after sleepTime seconds.
#include <string>

#include "engine/reflect.h"

class Logo : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<Logo>& type);

    void OnFirstFrame() override;

    float sleepTime = 5;        // seconds on the start screen
    std::string nextSceneName;  // empty: stay on the start screen

  private:
    // Called by name after sleepTime.
    void LoadScene();
};
