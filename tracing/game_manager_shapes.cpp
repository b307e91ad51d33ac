// The shape operations of the tracing controller: building the selected
// catalogue entry's shape and the screen around it, completing it (rating,
// unlock, stroke colours, win panels), stepping between shapes, tracing the
// same shape again and speaking its name.
//
// The screen's panels (timer, win dialog, reset dialog, next button) are set in
// every tracing scene; a screen built without one of them just skips its step,
// so the strokes can be traced on a bare screen.
#include <algorithm>
#include <cctype>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "album/dialog.h"
#include "album/progress.h"
#include "album/timer.h"
#include "album/win_dialog.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/particle_effect.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "tracing/area.h"
#include "tracing/audio_sources.h"
#include "tracing/game_manager.h"
#include "tracing_base/common_util.h"
#include "tracing_base/data_manager.h"
#include "tracing_base/scene_contract.h"
#include "tracing_base/shapes_manager.h"

namespace {

constexpr float kGuideAfterReset = 2.0f;

int CatalogueCount() {
    return ShapesManager::instance ? static_cast<int>(ShapesManager::instance->shapes.size()) : 0;
}

// The selected entry; null without a catalogue or with the index outside it.
ShapesManager::Shape* CurrentEntry() {
    const int selected = ShapesManager::Shape::selectedShapeID;
    if (selected < 0 || selected >= CatalogueCount()) return nullptr;
    return &ShapesManager::instance->shapes[static_cast<size_t>(selected)];
}

engine::Animator* AnimatorOf(const engine::GameObject* object) {
    return object ? object->GetComponent<engine::Animator>() : nullptr;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

void GameManager::ReflectShapeMembers(engine::TypeBuilder<GameManager>& t) {
    t.Field("timer", &GameManager::timer)
        .Field("winDialog", &GameManager::winDialog)
        .Operation("CreateShape", &GameManager::CreateShape)
        .Operation("OnShapeComplete", &GameManager::OnShapeComplete)
        .Operation("NextShape", &GameManager::NextShape)
        .Operation("PreviousShape", &GameManager::PreviousShape)
        .Operation("ResetShape", &GameManager::ResetShape)
        .Operation("Spell", &GameManager::Spell);
}

namespace {

// Sets the next button's "Select" (a trigger when shown, cleared when hidden).
void SelectNextButton(engine::World& world, bool select) {
    engine::Animator* animator = AnimatorOf(world.FindByName(contract::kNextButtonObject));
    if (!animator) return;
    if (select)
        animator->SetTrigger(contract::kSelectParameter);
    else
        animator->SetBool(contract::kSelectParameter, false);
}

void SetWinEffect(const engine::Ref<engine::ParticleEffect>& effect, bool active) {
    if (engine::ParticleEffect* e = effect.TryGet()) e->gameObject().SetActive(active);
}

}  // namespace

void GameManager::CreateShape() {
    if (Timer* t = timer.TryGet()) t->Reset();
    SetWinEffect(winEffect, false);
    if (engine::GameObject* dialogObject = FindObject(contract::kResetConfirmDialogObject))
        if (Dialog* dialog = dialogObject->GetComponent<Dialog>())
            // A dialog whose animators are not looked up yet must not stop the
            // build: the bound operation runs behind the engine's boundary.
            dialog->CallOperation("Hide");
    Area::Hide();
    if (WinDialog* dialog = winDialog.TryGet()) dialog->CallOperation("Hide");
    if (engine::GameObject* panel = Tavo_winDialog.TryGet()) panel->SetActive(false);
    SelectNextButton(world(), false);

    if (Shape* old = world().FindFirstScript<Shape>()) {
        // Switched off at once so that searches this frame no longer find its strokes.
        old->gameObject().SetActive(false);
        world().Destroy(old->gameObject());
    }
    shape = nullptr;
    accuracy_.Clear();

    // Any failure here leaves the screen without a shape; nothing is shown to the child.
    try {
        if (!ShapesManager::instance) throw std::runtime_error("no catalogue");
        shapeOrder->text = std::to_string(ShapesManager::Shape::selectedShapeID + 1) + "/" +
                           std::to_string(CatalogueCount());
        const engine::GameObject& prefab =
            ShapesManager::instance->GetCurrentShape().gamePrefab.Get();
        engine::GameObject& parent = shapeParent.Get();
        engine::GameObject& made = world().Instantiate(prefab, {}, {}, &parent);
        made.SetLocalPosition(prefab.localPosition());
        made.SetName(prefab.name());
        made.SetLocalScale(prefab.localScale());
        shape = made.GetComponent<Shape>();
        // Without its script the copy is not a shape; it must not linger on screen.
        if (!shape) {
            made.SetActive(false);
            world().Destroy(made);
        }
    } catch (const std::exception&) {
        shape = nullptr;
    }
    Shape* current = shape.TryGet();
    if (!current) return;

    Spell();
    const std::string title = current->GetTitle();
    const std::string& entryLabel = ShapesManager::instance->GetCurrentShape().label;
    if (engine::Text* instruction = writeText.TryGet())
        instruction->text =
            "Write the " + Lower(entryLabel.empty() ? shapeLabel : entryLabel) + " '" + title + "'";
    if (engine::GameObject* dialogObject = FindObject(contract::kResetConfirmDialogObject))
        if (engine::GameObject* message =
                CommonUtil::FindChildByTag(dialogObject, contract::kMessageTag))
            if (auto* label = message->GetComponent<engine::Text>())
                label->text = "Reset " + shapeLabel + " " + title + " ?";
    isRunning = true;
}

void GameManager::OnShapeComplete() {
    DisableHand();
    Shape* current = shape.TryGet();
    if (current)
        if (engine::Animator* animator = AnimatorOf(&current->gameObject())) {
            animator->SetBool(current->gameObject().name(), false);
            animator->SetTrigger(contract::kCompletedParameter);
        }

    const int id = ShapesManager::Shape::selectedShapeID;
    {
        // One commit for the whole completion: rating, unlock and colours land together.
        engine::Prefs::Batch batch(world().prefs());
        // The rating shown now replaces any earlier one, better or worse.
        if (Progress::instance) DataManager::SaveShapeStars(id, Progress::instance->starsNumber);
        if (id + 1 < CatalogueCount()) DataManager::SaveShapeLockedStatus(id + 1, false);
        // Beside the rating, and replaced with it: the badge shows the same trace as the stars.
        DataManager::SaveShapeAccuracy(id, accuracy_.Percent());

        if (current)
            if (engine::GameObject* paths = current->gameObject().FindChild(contract::kPathsObject))
                for (engine::GameObject* stroke :
                     CommonUtil::FindChildrenByTag(paths, contract::kPathTag)) {
                    const std::optional<contract::StrokeEnds> ends =
                        contract::ParseStrokeName(stroke->name());
                    if (!ends) {
                        // The colour key needs both numbers; the other strokes are still saved.
                        engine::Log::Error(
                            "stroke " + stroke->Path() +
                            ": name carries no two numbers after \"-\"; colour not saved");
                        continue;
                    }
                    engine::GameObject* fill =
                        CommonUtil::FindChildByTag(stroke, contract::kFillTag);
                    const engine::Image* image =
                        fill ? fill->GetComponent<engine::Image>() : nullptr;
                    if (!image) continue;
                    DataManager::SaveShapePathColor(id, ends->from, ends->to, image->color);
                }
    }

    if (Timer* t = timer.TryGet()) t->Stop();
    Area::Show();
    if (WinDialog* dialog = winDialog.TryGet()) {
        dialog->SetAccuracy(accuracy_.Percent());
        dialog->Show();
    }
    if (engine::GameObject* panel = Tavo_winDialog.TryGet()) panel->SetActive(true);
    SelectNextButton(world(), true);
    SetWinEffect(winEffect, true);
    PlayEffect(completedSFX);
}

void GameManager::NextShape() {
    const int n = CatalogueCount();
    int& i = ShapesManager::Shape::selectedShapeID;
    if (i >= 0 && i < n - 1) {
        if (DataManager::IsShapeLocked(i + 1)) {
            PlayEffect(lockedSFX);
            return;
        }
        ++i;
        CreateShape();
    } else if (i != n - 1) {
        PlayEffect(lockedSFX);
    }
    // On the last shape the next button is hidden; nothing to do.
}

void GameManager::PreviousShape() {
    const int n = CatalogueCount();
    int& i = ShapesManager::Shape::selectedShapeID;
    if (i >= 1 && i < n) {
        --i;
        CreateShape();
    } else {
        PlayEffect(lockedSFX);
    }
}

void GameManager::ResetShape() {
    Shape* current = shape.TryGet();
    if (!current) return;
    SetWinEffect(winEffect, false);
    SelectNextButton(world(), false);
    Area::Hide();
    if (WinDialog* dialog = winDialog.TryGet()) dialog->CallOperation("Hide");
    // The trophy goes with the dialog: left up, it would cover the timer card.
    if (engine::GameObject* panel = Tavo_winDialog.TryGet()) panel->SetActive(false);
    current->completed = false;
    if (engine::Animator* animator = AnimatorOf(&current->gameObject()))
        animator->SetBool(contract::kCompletedParameter, false);
    current->CancelInvoke();
    current->DisableTracingHand();
    for (Path* p : world().FindAllScripts<Path>()) p->Reset();
    accuracy_.Clear();
    current->Invoke("EnableTracingHand", kGuideAfterReset);
    current->ShowPathNumbers(current->GetCurrentPathIndex());
    if (Timer* t = timer.TryGet()) t->Reset();
    Spell();
}

void GameManager::Spell() {
    const ShapesManager::Shape* entry = CurrentEntry();
    if (!entry || !entry->clip) return;
    AudioSources* holder = AudioSources::instance;
    engine::AudioSource* speech =
        holder && holder->audioSources.size() > 1 ? holder->audioSources[1].TryGet() : nullptr;
    if (!speech) return;
    speech->Stop();
    speech->SetClip(entry->clip);
    speech->Play();
}
