// The shape operations of the tracing controller. For now CreateShape only
// builds the selected entry's shape under shapeParent and OnShapeComplete only
// hides the hand cursor; the timer, the win panels, the stored progress and the
// navigation between shapes join them with the album's scripts.
#include "album/shapes_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/world.h"
#include "tracing/audio_sources.h"
#include "tracing/game_manager.h"

void GameManager::ReflectShapeMembers(engine::TypeBuilder<GameManager>& t) {
    t.Operation("CreateShape", &GameManager::CreateShape)
        .Operation("OnShapeComplete", &GameManager::OnShapeComplete)
        .Operation("NextShape", &GameManager::NextShape)
        .Operation("PreviousShape", &GameManager::PreviousShape)
        .Operation("ResetShape", &GameManager::ResetShape)
        .Operation("Spell", &GameManager::Spell);
}

void GameManager::CreateShape() {
    if (Shape* old = world().FindFirstScript<Shape>()) world().Destroy(old->gameObject());
    shape = nullptr;
    auto* catalogue = ShapesManager::instance;
    const int selected = ShapesManager::Shape::selectedShapeID;
    if (!catalogue || selected < 0 || selected >= static_cast<int>(catalogue->shapes.size()))
        return;
    const engine::GameObject* prefab = catalogue->GetCurrentShape().gamePrefab.TryGet();
    if (!prefab) return;
    engine::GameObject& made = world().Instantiate(*prefab, {}, {}, shapeParent.TryGet());
    made.SetLocalPosition(prefab->localPosition());
    made.SetName(prefab->name());
    made.SetLocalScale(prefab->localScale());
    shape = made.GetComponent<Shape>();
    if (!shape) return;
    Spell();
    isRunning = true;
}

void GameManager::OnShapeComplete() {
    DisableHand();
}

void GameManager::NextShape() {}
void GameManager::PreviousShape() {}
void GameManager::ResetShape() {}

void GameManager::Spell() {
    auto* catalogue = ShapesManager::instance;
    if (!catalogue) return;
    const std::shared_ptr<engine::AudioClip> clip = catalogue->GetCurrentShape().clip;
    if (!clip) return;
    engine::AudioSource& speech = *AudioSources::instance->audioSources.at(1);
    speech.Stop();
    speech.SetClip(clip);
    speech.Play();
}
