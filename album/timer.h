#pragma once
// The tracing timer: counts ticks of 0.01 s from its start, shows the whole
// seconds and feeds the elapsed time to the star rating on every tick.
#include "engine/reflect.h"
#include "engine/ui/text.h"

class Progress;

class Timer : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<Timer>& t);

    // The timer runs from its creation; the first frame's start finds it running.
    void OnCreate() override;
    void OnFirstFrame() override;

    // Stops ticking and cancels the timer's delayed calls; nothing when stopped.
    void Stop();
    // Restarts the count from 0, running or not.
    void Reset();

    engine::Ref<engine::Text> uiText;  // empty at creation: the label on this object
    int timeInSeconds = 0;
    engine::Ref<Progress> progress;  // may be empty
    bool isRunning = false;
    float timeCounter = 0;    // seconds
    float sleepTime = 0.01f;  // tick period and the time added per tick

  private:
    void StartCount();
    // The repeating tick, called by name.
    void Wait();
    void ShowTime();
};
