#pragma once
// The operations the buttons, tiles, pointers and pencils of the album and
// tracing scenes call: opening a shape, paging the album, loading the two
// tracing scenes, stepping, spelling and resetting shapes, the reset
// confirmation, choosing a pencil and leaving the app.
//
// The tiles, pointers and pencils call the first UIEvents of the scene (the
// pointers and pencils by the registered name "UIEvents"); instance serves
// the rest. The operations that reach the tracing controller go through the
// registered TracingController and throw MissingReference without one.
#include "engine/instance_slot.h"
#include "engine/reflect.h"
#include "tracing_base/scene_contract.h"

class Pointer;
class TracingController;
class TableShape;

class UIEvents : public engine::Script {
  public:
    // Scene names of the tracing screens.
    static constexpr const char* kGameScene = "Game";
    static constexpr const char* kAlbumScene = "Album";
    // Names of the reset confirmation and of its two buttons.
    static constexpr const char* kResetDialog = contract::kResetConfirmDialogObject;
    static constexpr const char* kYesButton = "YesButton";
    static constexpr const char* kNoButton = "NoButton";

    // The registered screen events: filled on creation when empty or when its holder is gone.
    static inline engine::InstanceSlot<UIEvents> instance;

    UIEvents() = default;
    UIEvents(const UIEvents&) = default;
    UIEvents& operator=(const UIEvents&) = default;

    static void Reflect(engine::TypeBuilder<UIEvents>& type);

    void OnCreate() override;

    // Tile tap: opens the tile's shape on the tracing screen unless its
    // catalogue entry is locked (or the tile names no entry).
    void AlbumShapeEvent(TableShape* tableShape);
    void AlbumShapeEvent(engine::GameObject* tile);
    // Pointer tap: moves the registered slider to the pointer's group.
    void PointerButtonEvent(Pointer* pointer);
    void PointerButtonEvent(engine::GameObject* pointer);
    void LoadGameScene();
    void LoadAlbumScene();
    void NextClickEvent();
    void PreviousClickEvent();
    void SpeechClickEvent();
    // Resets a completed shape at once; otherwise pauses tracing and asks first.
    void ResetShape();
    // Both buttons of the reset confirmation, each passing its own object.
    void ResetConfirmDialogEvent(engine::GameObject* value);
    // A pencil's button, passing the pencil's object.
    void PencilClickEvent(engine::GameObject* pencil);
    // Progress is never wiped; kept as the operation the scenes bind.
    void ResetGame() {}
    void LeaveApp();

  private:
    static TracingController& Controller();
};
