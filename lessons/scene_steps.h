#pragma once
// The moves every lesson script is made of: switching scene objects on and
// off by their own active flag, playing clips, asking animators for a state,
// the two scans over an item family, and the code tables that pick a letter
// or a number of a screen.
//
// Two kinds of reference meet here. A required one is used as it is: when the
// scene left it empty, the engine's MissingReference ends the operation and is
// logged at the hook or operation boundary. An optional one is tested and its
// step skipped; those helpers end in "IfSet".
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/object.h"
#include "engine/reflect.h"

namespace lessons {

using ObjectRef = engine::Ref<engine::GameObject>;
using SourceRef = engine::Ref<engine::AudioSource>;
using AnimatorRef = engine::Ref<engine::Animator>;
using Clip = std::shared_ptr<engine::AudioClip>;

constexpr size_t kLetterCount = 26;  // 'A' ... 'Z'
constexpr size_t kNumberCount = 20;  // 1 ... 20

// The letter a screen's code selects, 0 for "A" to 25 for "Z" (codes 65-90);
// any other code, lower case included, selects nothing.
std::optional<size_t> LetterIndex(char16_t code);
// The number a screen's code selects, as k - 1: "1"-"9" (49-57) are 1-9 and
// "A"-"K" (65-75) are 10-20; any other code selects nothing.
std::optional<size_t> NumberIndex(char16_t code);

// --- required references ---
inline void Activate(const ObjectRef& object) {
    object->SetActive(true);
}
inline void Deactivate(const ObjectRef& object) {
    object->SetActive(false);
}
inline bool IsActive(const ObjectRef& object) {
    return object->activeSelf();
}
// Plays the clip once over whatever the source plays.
inline void PlayOver(const SourceRef& source, const Clip& clip) {
    source->PlayOneShot(clip);
}
inline void PlayState(const AnimatorRef& animator, const std::string& state) {
    animator->Play(state);
}

// --- optional references: an empty one skips the step ---
inline void SetActiveIfSet(const ObjectRef& object, bool active) {
    if (engine::GameObject* o = object.TryGet()) o->SetActive(active);
}
inline void ActivateIfSet(const ObjectRef& object) {
    SetActiveIfSet(object, true);
}
inline void DeactivateIfSet(const ObjectRef& object) {
    SetActiveIfSet(object, false);
}
// An empty reference reads as not active.
inline bool IsSetAndActive(const ObjectRef& object) {
    const engine::GameObject* o = object.TryGet();
    return o && o->activeSelf();
}
inline void PlayStateIfSet(const AnimatorRef& animator, const std::string& state) {
    if (engine::Animator* a = animator.TryGet()) a->Play(state);
}
// Stops the source, then plays the clip once on it; nothing without a source.
void StopThenPlayIfSet(const SourceRef& source, const Clip& clip);

// --- scans over the first `count` items of a family (required objects) ---
// Every active item acts, in ascending order.
template <size_t N, class Act>
void ForEachActive(const std::array<ObjectRef, N>& objects, Act act, size_t count = N) {
    for (size_t i = 0; i < count && i < N; ++i)
        if (IsActive(objects[i])) act(i);
}
// The first active item only.
template <size_t N>
std::optional<size_t> FirstActive(const std::array<ObjectRef, N>& objects, size_t count = N) {
    for (size_t i = 0; i < count && i < N; ++i)
        if (IsActive(objects[i])) return i;
    return std::nullopt;
}
// Plays clips[i] over the source for every active objects[i], in ascending order.
template <size_t N>
void PlayForEachActive(const SourceRef& source, const std::array<ObjectRef, N>& objects,
                       const std::array<Clip, N>& clips) {
    ForEachActive(objects, [&](size_t i) { PlayOver(source, clips[i]); });
}

// Registers operations under nameOf(0) ... nameOf(Count - 1), the K-th being
// the member function memberOf(std::integral_constant<size_t, K>) returns.
template <size_t Count, class T, class MemberOf>
void NumberedOperations(engine::TypeBuilder<T>& type, const std::function<std::string(int)>& nameOf,
                        MemberOf memberOf) {
    [&]<size_t... K>(std::index_sequence<K...>) {
        (type.Operation(nameOf(static_cast<int>(K)), memberOf(std::integral_constant<size_t, K>{})),
         ...);
    }
    (std::make_index_sequence<Count>{});
}

}  // namespace lessons
