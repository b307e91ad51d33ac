/*
 * Offers stateless helpers for finding and switching child objects, ordering objects by name,
 * playing a one-shot sound and measuring rectangles. Tag searches over children work from the
 * parent passed in, while the scene-wide search and the sound use the current world and do nothing
 * when there is none. FindSceneObjectsOfTag takes its order from CompareSceneObjects, so a change
 * to that comparison changes the order its callers see.
 */
#include "tracing_base/common_util.h"

#include <algorithm>
#include <cctype>

#include "engine/audio/audio_source.h"
#include "engine/ui/rect_layout.h"
#include "engine/world.h"

using engine::GameObject;

GameObject* CommonUtil::FindChildByTag(const GameObject* theParent, const std::string& childTag) {
    if (!theParent || childTag.empty()) return nullptr;
    for (GameObject* child : theParent->children())
        if (child->CompareTag(childTag)) return child;
    return nullptr;
}

std::vector<GameObject*> CommonUtil::FindChildrenByTag(const GameObject* theParent,
                                                       const std::string& childTag) {
    std::vector<GameObject*> found;
    if (!theParent || childTag.empty()) return found;
    for (GameObject* child : theParent->children())
        if (child->CompareTag(childTag)) found.push_back(child);
    return found;
}

std::vector<GameObject*> CommonUtil::FindSceneObjectsOfTag(const std::string& tag) {
    engine::World* world = engine::World::Current();
    if (!world) return {};
    std::vector<GameObject*> found = world->FindAllWithTag(tag);
    // Stable, so objects with equal names keep the order in which the world returned them.
    std::stable_sort(found.begin(), found.end(), [](const GameObject* a, const GameObject* b) {
        return CompareSceneObjects(a, b) < 0;
    });
    return found;
}

// A human ordering like a dictionary's: letters compare without regard to case
// first, and only names equal but for case put the lower-case one first.
int CommonUtil::CompareSceneObjects(const GameObject* a, const GameObject* b) {
    const std::string& x = a->name();
    const std::string& y = b->name();
    const size_t n = std::min(x.size(), y.size());
    for (size_t i = 0; i < n; ++i) {
        // The cast matters because tolower is undefined for negative char values, which bytes
        // above 127 can be.
        int cx = std::tolower(static_cast<unsigned char>(x[i]));
        int cy = std::tolower(static_cast<unsigned char>(y[i]));
        if (cx != cy) return cx < cy ? -1 : 1;
    }
    // A name that is the beginning of another sorts first, so "Shape1" precedes "Shape10". Digits
    // compare as characters, so "Shape10" precedes "Shape2".
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    for (size_t i = 0; i < n; ++i) {
        if (x[i] == y[i]) continue;
        // Here the two characters differ only in case, so if x's is lower-case, y's is upper-case:
        // "apple" sorts before "Apple".
        return std::islower(static_cast<unsigned char>(x[i])) ? -1 : 1;
    }
    return 0;
}

void CommonUtil::EnableChildern(GameObject* transform) {
    if (!transform) return;
    // Copy: an enable hook may add or move children.
    const std::vector<GameObject*> children = transform->children();
    for (GameObject* child : children) child->SetActive(true);
}

void CommonUtil::DisableChildern(GameObject* transform) {
    if (!transform) return;
    // Copied for the same reason as in EnableChildern: a hook run by SetActive could change the
    // list during the loop.
    const std::vector<GameObject*> children = transform->children();
    for (GameObject* child : children) child->SetActive(false);
}

std::string CommonUtil::IntToString(int value) {
    std::string text = std::to_string(value);
    return value < 10 ? "0" + text : text;
}

void CommonUtil::PlayOneShotClipAt(const std::shared_ptr<engine::AudioClip>& audioClip,
                                   engine::Vec3 postion, float volume) {
    engine::World* world = engine::World::Current();
    // Checked before anything is created, so a call that plays nothing leaves no holder behind.
    if (volume == 0 || !audioClip || !world) return;
    GameObject& holder = world->CreateObject("one shot audio");
    holder.SetPosition(postion);
    auto& source = holder.AddComponent<engine::AudioSource>();
    // Played here, so the per-frame audio step must not start it a second time.
    source.SetPlayOnAwake(false);
    source.SetClip(audioClip);
    source.SetVolume(volume);
    source.SetLoop(false);
    source.Play();
    // The source lives on the holder, so its destruction is put off by the clip's length;
    // destroying it at once would take the source away with it.
    world->Destroy(holder, static_cast<float>(audioClip->Length()));
}

engine::Rect CommonUtil::RectTransformToScreenSpace(const GameObject& transform) {
    const engine::Vec2 size = engine::RectSize(transform);
    const engine::Vec3 scale = transform.lossyScale();
    const engine::Vec3 position = transform.position();
    const engine::World& world = transform.world();
    // The origin is the object's position, with y flipped to count from the opposite edge. On a
    // screen 1080 high, position (300, 200), size 100 by 50 and scale 2 give (300, 880, 200, 100).
    return {position.x, static_cast<float>(world.ScreenHeight()) - position.y, size.x * scale.x,
            size.y * scale.y};
}
