/*
 * Drives a repeating tick that adds a fixed step to a counter, then passes the result to the label
 * and the progress object. The isRunning flag guards both start and stop, so a second start
 * neither clears the count nor adds another repeating call.
 */
#include "album/timer.h"

#include <string>

#include "album/progress.h"

namespace {
constexpr const char* kTick = "Wait";
}

void Timer::Reflect(engine::TypeBuilder<Timer>& t) {
    t.Field("uiText", &Timer::uiText)
        .Field("timeInSeconds", &Timer::timeInSeconds)
        .Field("progress", &Timer::progress)
        .Field("isRunning", &Timer::isRunning)
        .Field("timeCounter", &Timer::timeCounter)
        .Field("sleepTime", &Timer::sleepTime)
        .Operation("Stop", &Timer::Stop)
        .Operation("Reset", &Timer::Reset)
        .Operation(kTick, &Timer::Wait);
}

void Timer::OnCreate() {
    if (!uiText) uiText = gameObject().GetComponent<engine::Text>();
    StartCount();
}

void Timer::OnFirstFrame() {
    StartCount();
}

void Timer::StartCount() {
    if (isRunning) return;
    timeInSeconds = 0;
    timeCounter = 0;
    sleepTime = 0.01f;
    isRunning = true;
    // The tick is found by the name registered in Reflect, so both places share kTick.
    InvokeRepeating(kTick, 0, sleepTime);
}

void Timer::Stop() {
    if (!isRunning) return;
    isRunning = false;
    CancelInvoke();
}

void Timer::Reset() {
    // Stop must come first: StartCount returns at once while isRunning is set, leaving the
    // counters as they were.
    Stop();
    StartCount();
}

// Counts ticks, not clock time: the engine runs every elapsed period, so the
// count follows engine time however long the frames are.
void Timer::Wait() {
    timeCounter += sleepTime;
    timeInSeconds = static_cast<int>(timeCounter);
    ShowTime();
    if (progress) progress->SetProgress(timeCounter);
}

void Timer::ShowTime() {
    if (uiText) uiText->text = std::to_string(timeInSeconds);
}
