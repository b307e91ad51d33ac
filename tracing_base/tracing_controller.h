#pragma once
// The seam between the album's scripts and the tracing screen's controller.
// The controller (tracing/GameManager) drives the album's timer, rating and
// dialogs directly; the way back, from the screen events and the rating, goes
// through this interface only, so the album's scripts never name the tracing
// screen's types and the two libraries do not need each other.
#include "engine/instance_slot.h"
#include "engine/script.h"

class TracingController : public engine::Script {
  public:
    // The registered controller (GameManager::instance): the first created
    // while none is alive.
    static inline engine::InstanceSlot<TracingController> instance;

    // --- navigation, called by the screen's buttons ---
    virtual void NextShape() = 0;
    virtual void PreviousShape() = 0;
    virtual void ResetShape() = 0;
    virtual void Spell() = 0;

    // True while a shape is on screen.
    virtual bool HasShape() const = 0;
    // Whether the shape on screen is completed; throws MissingReference with none.
    virtual bool IsShapeCompleted() const = 0;
    // Tracing input is processed only while running (paused behind a dialog).
    virtual void SetRunning(bool running) = 0;
    // Makes the pencil on pencilObject the chosen one: the previous one loses
    // its highlight, the shape-order label takes the new colour and the new
    // pencil is highlighted. False, changing nothing, when the object holds
    // no pencil.
    virtual bool ChoosePencil(engine::GameObject& pencilObject) = 0;

  protected:
    TracingController() = default;
    TracingController(const TracingController&) = default;
    TracingController& operator=(const TracingController&) = default;
};
