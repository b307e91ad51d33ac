#pragma once
// The controller of the tracing screen: reads the pointer every frame, moves
// the hand cursor, starts a stroke only on its start collider, keeps it while
// the pointer stays over colliders, turns pointer positions into fill amounts
// and completes strokes and shapes.
//
// The shape operations (creating, completing, stepping between and resetting
// shapes, spelling) live in game_manager_shapes.cpp.
#include <array>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/instance_slot.h"
#include "engine/physics2d.h"
#include "engine/reflect.h"
#include "tracing/fill_math.h"
#include "tracing/path.h"
#include "tracing/pencil.h"
#include "tracing/shape.h"
#include "tracing_base/trace_accuracy.h"

namespace engine {
class AudioSource;
class Camera;
class Image;
class ParticleEffect;
class Text;
}  // namespace engine
class Timer;
class WinDialog;

class GameManager : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<GameManager>& t);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    // --- pointer and strokes ---
    // Makes the stroke under hit current, if it is the first untraced one.
    void OnStartHitCollider(const engine::RaycastHit2D& hit);
    // The pointer in world space (z = 0); the first touch on mobile, (0, 0) with none.
    engine::Vec3 GetCurrentPlatformClickPosition(const engine::Camera& camera) const;
    void DrawHand(engine::Vec3 position);
    void EnableHand();
    void DisableHand();
    void SetHandDefaultSize();
    void SetHandClickSize();
    // Gives up the current stroke (its fill runs back to empty).
    void ResetPath();
    void ReleasePath();
    void ResetTargetQuarter();
    void EnableGameManager();
    void DisableGameManager();
    void SetShapeOrderColor();

    // --- fills ---
    void RadialFill();
    void LinearFill();
    void PointFill();
    void CheckPathComplete();
    // True when every Path in the scene is completed (also when there is none).
    bool CheckShapeComplete() const;

    // --- shapes (game_manager_shapes.cpp) ---
    void CreateShape();
    void OnShapeComplete();
    void NextShape();
    void PreviousShape();
    void ResetShape();
    void Spell();

    // --- fields, in the scene's order ---
    engine::Ref<engine::GameObject> NextButtonToSet;
    engine::Ref<engine::GameObject> HomeButtonToSet;
    bool isRunning = true;
    int SoundEffect = 0;  // praise counter
    engine::Ref<Pencil> currentPencil;
    engine::Ref<engine::Text> shapeOrder;
    engine::Ref<engine::Text> writeText;
    engine::Ref<Path> path;
    engine::Ref<engine::GameObject> shapeParent;
    engine::Ref<Shape> shape;
    engine::Ref<engine::Image> pathFillImage;
    engine::Vec3 clickPostion{};
    engine::Vec2 direction{};
    float angle = 0;
    float angleOffset = 0;
    float fillAmount = 0;
    float clockWiseSign = 1;
    engine::Ref<engine::GameObject> hand;
    engine::Vec3 cursorDefaultSize{1, 1, 1};
    engine::Vec3 cursorClickSize{1, 1, 1};
    float targetQuarter = 90;
    engine::Ref<engine::AudioSource> effectsAudioSource;
    engine::Ref<engine::ParticleEffect> winEffect;
    engine::Ref<Timer> timer;
    engine::Ref<WinDialog> winDialog;
    engine::Ref<engine::GameObject> Tavo_winDialog;
    std::shared_ptr<engine::AudioClip> completedSFX, correctSFX;
    // The praise clips in rotation order (fill::Praise): PerfSFX, GreatSFX,
    // GoodWorkSFX, FunTaSFX, AmaySFX, WorkSFX in the scenes.
    std::array<std::shared_ptr<engine::AudioClip>, fill::kPraiseCount> praiseSFX;
    std::shared_ptr<engine::AudioClip> wrongSFX, lockedSFX;
    std::string shapeLabel = "Shape";
    engine::RaycastHit2D hit2d;  // read only in the frame that cast it

    // How closely the finger has kept to the strokes of the shape on screen
    // since it was made or reset; stored and shown when the shape is completed.
    const TraceAccuracy& traceAccuracy() const { return accuracy_; }

    // The registered controller: the first created while none is alive.
    static inline engine::InstanceSlot<GameManager> instance;

  private:
    // The fields and operations of game_manager_shapes.cpp (some need the album's types).
    static void ReflectShapeMembers(engine::TypeBuilder<GameManager>& t);
    // The pointer in world space as the fills take it (all three coordinates).
    engine::Vec3 PointerInWorld() const;
    // Plays the clip once at the origin at the effects source's volume.
    void PlayEffect(const std::shared_ptr<engine::AudioClip>& clip) const;
    // Casts at the pointer and keeps the hit in hit2d.
    void CastAtPointer(const engine::Camera& camera);
    // The Path on the object or its nearest ancestor; null when none.
    static Path* PathOf(engine::GameObject* object);
    // True when the point lies over one of the stroke's own colliders (its
    // start and its band), not merely over any collider of the scene.
    static bool InBand(const Path& stroke, engine::Vec2 at);

    TraceAccuracy accuracy_;
};
