/*
 * Turns taps on the album and tracing screens into calls on the shared objects that do the work:
 * the catalogue, the slider, the scene loader, the tracing controller and the reset dialog.
 * Overloads taking a GameObject look up the component and hand it, possibly null, to the typed
 * version, which ignores null. Resetting an unfinished shape takes two events: the first pauses
 * tracing and shows the dialog, the second acts on the answer, hides the dialog and resumes
 * tracing.
 */
#include "album/ui_events.h"

#include "album/dialog.h"
#include "album/pointer.h"
#include "album/scene_loader_script.h"
#include "album/scroll_slider.h"
#include "album/table_shape.h"
#include "engine/log.h"
#include "engine/world.h"
#include "tracing_base/shapes_manager.h"
#include "tracing_base/tracing_controller.h"

using engine::GameObject;

namespace {

// The Dialog on the object or on its nearest ancestor that has one.
Dialog* DialogOf(GameObject* object) {
    // The walk starts at the object itself and ends at the first Dialog found, so with nested
    // dialogs the inner one is returned.
    for (GameObject* o = object; o; o = o->parent())
        if (auto* dialog = o->GetComponent<Dialog>()) return dialog;
    return nullptr;
}

}  // namespace

void UIEvents::Reflect(engine::TypeBuilder<UIEvents>& type) {
    using ObjectOperation = void (UIEvents::*)(GameObject*);
    // The cast selects the GameObject overload; the bare name would be ambiguous between the two.
    type.Operation("AlbumShapeEvent", static_cast<ObjectOperation>(&UIEvents::AlbumShapeEvent))
        .Operation("PointerButtonEvent",
                   static_cast<ObjectOperation>(&UIEvents::PointerButtonEvent))
        .Operation("LoadGameScene", &UIEvents::LoadGameScene)
        .Operation("LoadAlbumScene", &UIEvents::LoadAlbumScene)
        .Operation("NextClickEvent", &UIEvents::NextClickEvent)
        .Operation("PreviousClickEvent", &UIEvents::PreviousClickEvent)
        .Operation("SpeechClickEvent", &UIEvents::SpeechClickEvent)
        .Operation("ResetShape", &UIEvents::ResetShape)
        .Operation("ResetConfirmDialogEvent", &UIEvents::ResetConfirmDialogEvent)
        .Operation("PencilClickEvent", &UIEvents::PencilClickEvent)
        .Operation("ResetGame", &UIEvents::ResetGame)
        .Operation("LeaveApp", &UIEvents::LeaveApp);
}

void UIEvents::OnCreate() {
    instance.Claim(*this);
}

TracingController& UIEvents::Controller() {
    if (!TracingController::instance)
        throw engine::MissingReference("no tracing controller (GameManager) is registered");
    return *TracingController::instance;
}

void UIEvents::AlbumShapeEvent(TableShape* tableShape) {
    if (!tableShape) return;
    auto* catalogue = ShapesManager::instance.TryGet();
    const int id = tableShape->ID;
    // A tile that names no entry (a hand-placed tile with a bad name) opens nothing.
    if (!catalogue || id < 0 || id >= static_cast<int>(catalogue->shapes.size())) return;
    // The flag is the one ShapesTable stored in the entry while building the tiles, where entry 0
    // is forced open.
    if (catalogue->shapes[static_cast<size_t>(id)].isLocked) return;
    // Stored before the load starts, so the choice is already in place when the game scene comes
    // up.
    ShapesManager::Shape::selectedShapeID = id;
    LoadGameScene();
}

void UIEvents::AlbumShapeEvent(GameObject* tile) {
    AlbumShapeEvent(tile ? tile->GetComponent<TableShape>() : nullptr);
}

void UIEvents::PointerButtonEvent(Pointer* pointer) {
    if (!pointer) return;
    Group* group = pointer->group.TryGet();
    if (!group) return;
    ScrollSlider& slider = ScrollSlider::instance.Get();
    // This call comes while currentGroupIndex still holds the group being left; the next line
    // overwrites it.
    slider.DisableCurrentPointer();
    slider.currentGroupIndex = group->Index;
    slider.GoToCurrentGroup();
}

void UIEvents::PointerButtonEvent(GameObject* pointer) {
    PointerButtonEvent(pointer ? pointer->GetComponent<Pointer>() : nullptr);
}

void UIEvents::LoadGameScene() {
    StartCoroutine(SceneLoader::LoadSceneAsync(kGameScene));
}

void UIEvents::LoadAlbumScene() {
    StartCoroutine(SceneLoader::LoadSceneAsync(kAlbumScene));
}

void UIEvents::NextClickEvent() {
    Controller().NextShape();
}

void UIEvents::PreviousClickEvent() {
    Controller().PreviousShape();
}

void UIEvents::SpeechClickEvent() {
    Controller().Spell();
}

void UIEvents::ResetShape() {
    TracingController& controller = Controller();
    if (controller.IsShapeCompleted()) {
        controller.ResetShape();
        return;
    }
    // The pause comes before the dialog lookup, so each way out has to deal with it: the failure
    // path below resumes tracing itself, while the normal path leaves that to
    // ResetConfirmDialogEvent.
    controller.SetRunning(false);
    GameObject* dialogObject = FindObject(kResetDialog);
    Dialog* dialog = dialogObject ? dialogObject->GetComponent<Dialog>() : nullptr;
    if (!dialog) {
        // Tracing must not stay paused behind a dialog that cannot open.
        controller.SetRunning(true);
        throw engine::MissingReference(std::string("no Dialog on an active ") + kResetDialog);
    }
    dialog->Show();
}

void UIEvents::ResetConfirmDialogEvent(GameObject* value) {
    if (!value) return;
    TracingController& controller = Controller();
    // An object with neither button name passes both branches: nothing is reset, but the dialog
    // still closes and tracing resumes.
    if (value->name() == kYesButton) {
        engine::Log::Info("Reset Confirm Dialog : Yes button clicked");
        controller.ResetShape();
    } else if (value->name() == kNoButton) {
        engine::Log::Info("Reset Confirm Dialog : No button clicked");
    }
    Dialog* dialog = DialogOf(value);
    if (dialog) dialog->Hide();
    // Resumed even when the button sits outside a dialog: the question was answered.
    controller.SetRunning(true);
    if (!dialog) throw engine::MissingReference(value->Path() + " is not inside a Dialog");
}

void UIEvents::PencilClickEvent(GameObject* pencil) {
    // An object without a pencil is an empty pencil: nothing happens.
    if (!pencil) return;
    Controller().ChoosePencil(*pencil);
}

void UIEvents::LeaveApp() {
    engine::Log::Info("Leaving Application");
    world().services().Quit();
}
