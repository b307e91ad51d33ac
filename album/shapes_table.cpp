#include "album/shapes_table.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "album/group.h"
#include "album/pointer.h"
#include "album/scroll_slider.h"
#include "album/table_shape.h"
#include "album/ui_events.h"
#include "engine/anim/animator.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/world.h"
#include "tracing_base/common_util.h"
#include "tracing_base/data_manager.h"
#include "tracing_base/scene_contract.h"
#include "tracing_base/screen_layout.h"
#include "tracing_base/trace_accuracy.h"

using engine::GameObject;

namespace {
// Canvas units per template unit of a thumbnail: what the tiles showed on the
// 1280x720 design screen.
constexpr float kThumbnailScale = 0.896f;

constexpr const char* kStarNames[3] = {"FirstStar", "SecondStar", "ThirdStar"};
// The tile's small badge of the stored accuracy, with its text on the child "Label".
constexpr const char* kAccuracyBadge = "Accuracy";

GameObject& RequiredChild(const GameObject& parent, const char* name) {
    GameObject* child = parent.FindChild(name);
    if (!child) throw engine::MissingReference(parent.Path() + " has no child " + name);
    return *child;
}

template <class T>
T& RequiredComponent(const GameObject& object, const char* what) {
    T* component = object.GetComponent<T>();
    if (!component) throw engine::MissingReference(object.Path() + " has no " + what);
    return *component;
}

// The thumbnail's script of the shape, found by its registered type so the
// album needs no tracing type to switch it off.
engine::Script& RequiredScript(const GameObject& object, const char* type) {
    for (engine::Script* script : object.GetComponents<engine::Script>())
        if (script->TypeName() == type) return *script;
    throw engine::MissingReference(object.Path() + " has no " + type);
}

// The thumbnail is a still picture: no animator of it may run, on the root or
// below, except under children already switched off.
void DisableAnimators(GameObject& object) {
    for (engine::Animator* animator : object.GetComponents<engine::Animator>())
        animator->enabled = false;
    for (GameObject* child : object.children())
        if (child->activeSelf()) DisableAnimators(*child);
}

// What the thumbnail's one scale is multiplied by so a shape wider or taller
// than a tile's room (a two-digit number) stays inside its tile: the room is
// the "Content" rectangle of the tile template (a new tile has no size until
// its group lays it out). Shapes that fit keep the one scale, so the letters
// keep their sizes against each other.
float ThumbnailFit(const GameObject& tileTemplate, const GameObject& thumbnail) {
    const GameObject* content = tileTemplate.FindChild("Content");
    if (!content || !content->HasRect() || !thumbnail.HasRect()) return 1;
    const float shown = kThumbnailScale * std::fabs(content->localScale().x);
    return screen::FitScale(engine::RectSize(thumbnail) * shown, engine::RectSize(*content));
}

// The same place, within float rounding of the larger distance from the origin.
bool SamePlace(engine::Vec3 a, engine::Vec3 b) {
    const float scale = std::max(a.Length(), b.Length());
    const float tolerance = std::max(1e-6f * scale, 8 * std::numeric_limits<float>::denorm_min());
    return (a - b).Length() < tolerance;
}

}  // namespace

void ShapesTable::Reflect(engine::TypeBuilder<ShapesTable>& type) {
    type.Field("createGroupsPointers", &ShapesTable::createGroupsPointers)
        .Field("groupsParent", &ShapesTable::groupsParent)
        .Field("pointersParent", &ShapesTable::pointersParent)
        .Field("collectedStarsText", &ShapesTable::collectedStarsText)
        .Field("loading", &ShapesTable::loading)
        .Field("shapeBright", &ShapesTable::shapeBright)
        .Field("starOn", &ShapesTable::starOn)
        .Field("starOff", &ShapesTable::starOff)
        .Field("shapePrefab", &ShapesTable::shapePrefab)
        .Field("shapesGroupPrefab", &ShapesTable::shapesGroupPrefab)
        .Field("pointerPrefab", &ShapesTable::pointerPrefab)
        .Field("tempTransform", &ShapesTable::tempTransform)
        .Field("shapesPerGroup", &ShapesTable::shapesPerGroup)
        .Field("columnsPerGroup", &ShapesTable::columnsPerGroup)
        .Field("EnableGroupGridLayout", &ShapesTable::EnableGroupGridLayout)
        .Field("lastShape", &ShapesTable::lastShape)
        .Field("collectedStars", &ShapesTable::collectedStars);
    type.Operation("OnChangeGroup", &ShapesTable::OnChangeGroup)
        .CoroutineNamed("CreateShapes", &ShapesTable::CreateShapes);
}

void ShapesTable::OnFirstFrame() {
    collectedStars = 0;
    // Every thumbnail needs its shape's template: they are built now, while
    // the loading frame shows, not in the frame that builds the table.
    if (ShapesManager::instance)
        for (const ShapesManager::Shape& entry : ShapesManager::instance->shapes)
            entry.gamePrefab.TryGet();
    StartCoroutine(CreateShapes(), "CreateShapes");
}

void ShapesTable::OnFrame() {
    GameObject* target = lastShape.TryGet();
    GameObject* bright = shapeBright.TryGet();
    if (!target || !bright) return;
    // Positions, not their distances from the origin: a tile mirrored across
    // the origin is as far from it as the highlight and must still be reached.
    if (!SamePlace(target->position(), bright->position())) bright->SetPosition(target->position());
}

engine::Coroutine ShapesTable::CreateShapes() {
    co_await engine::NextFrame{};
    BuildTable();
}

void ShapesTable::OnChangeGroup(int) {}

void ShapesTable::BuildTable() {
    openingGroupChosen_ = false;
    pointersParent->SetActive(false);
    groupsParent->SetActive(false);

    auto* catalogue = ShapesManager::instance.TryGet();
    const int count = catalogue ? static_cast<int>(catalogue->shapes.size()) : 0;
    // A group of no tiles would divide by zero; the scene promises at least one.
    const int perGroup = std::max(1, shapesPerGroup);
    GameObject* group = nullptr;
    int groupIndex = -1;
    int pageStart = 0;  // the entry the current group began with
    for (int i = 0; i < count; ++i) {
        ShapesManager::Shape& entry = catalogue->shapes[static_cast<size_t>(i)];
        if (i == 0 || entry.newPage || (i - pageStart) % perGroup == 0) {
            ++groupIndex;
            pageStart = i;
            group = Group::CreateGroup(shapesGroupPrefab.TryGet(), groupsParent.TryGet(),
                                       groupIndex, columnsPerGroup);
            if (!EnableGroupGridLayout)
                RequiredComponent<engine::GridLayoutGroup>(*group, "GridLayoutGroup").enabled =
                    false;
            if (createGroupsPointers)
                Pointer::CreatePointer(groupIndex, group, pointerPrefab.TryGet(),
                                       pointersParent.TryGet());
        }
        BuildTile(entry, i, *group, groupIndex);
    }

    if (collectedStarsText)
        collectedStarsText->text = std::to_string(collectedStars) + "/" + std::to_string(count * 3);
    engine::Log::Info(count > 0 ? "New shapes have been created" : "There are no Shapes found");
    loading->SetActive(false);
    pointersParent->SetActive(true);
    groupsParent->SetActive(true);
    ScrollSlider::instance->Init();
}

void ShapesTable::BuildTile(ShapesManager::Shape& entry, int i, GameObject& group, int groupIndex) {
    GameObject& tile =
        world().Instantiate(shapePrefab.Get(), engine::Vec3{}, engine::Vec3{}, &group);
    auto& tableShape = RequiredComponent<TableShape>(tile, "TableShape");
    tableShape.ID = i;
    tile.SetName("Shape-" + std::to_string(i));
    tile.SetLocalScale({1, 1, 1});
    tile.SetLocalPosition({0, 0, 0});
    engine::SetOffsets(tile.rect(), {0, 0}, {0, 0});

    BuildThumbnail(entry, i, tile);

    auto& button = RequiredComponent<engine::Button>(tile, "Button");
    button.AddListener([self = engine::Ref<TableShape>(&tableShape)] {
        engine::World* world = engine::World::Current();
        UIEvents* events = world ? world->FindFirstScript<UIEvents>() : nullptr;
        if (!events) throw engine::MissingReference("no UIEvents in the scene");
        events->AlbumShapeEvent(self.TryGet());
    });

    SettingUpTableShape(entry, &tableShape, i, groupIndex);
}

void ShapesTable::BuildThumbnail(const ShapesManager::Shape& entry, int i, GameObject& tile) {
    GameObject& content = RequiredChild(tile, "Content");
    const GameObject* prefab = entry.gamePrefab.TryGet();
    if (!prefab)
        throw engine::MissingReference("catalogue entry " + std::to_string(i) +
                                       " has no shape template");
    GameObject& thumbnail = world().Instantiate(*prefab, engine::Vec3{}, engine::Vec3{}, &content);
    // In canvas units: the tile scales with the canvas, the thumbnail with it.
    const float k = kThumbnailScale * ThumbnailFit(shapePrefab.Get(), thumbnail);
    thumbnail.SetLocalScale({k, k, 0});
    if (thumbnail.HasRect()) {
        engine::SetAnchoredPosition(thumbnail, {0, 0});
        const engine::Vec3 at = thumbnail.localPosition();
        thumbnail.SetLocalPosition({at.x, at.y, 0});
    } else {
        thumbnail.SetLocalPosition({0, 0, 0});
    }

    RequiredScript(thumbnail, contract::kShapeScript).SetEnabled(false);
    RequiredComponent<engine::Animator>(thumbnail, "Animator").enabled = false;
    RequiredChild(thumbnail, contract::kTracingHandObject).SetActive(false);
    RequiredChild(thumbnail, contract::kShapeColliderObject).SetActive(false);
    DisableAnimators(thumbnail);

    engine::Prefs& prefs = world().prefs();
    for (GameObject* path : RequiredChild(thumbnail, contract::kPathsObject).children()) {
        if (!path->CompareTag(contract::kPathTag)) continue;
        RequiredChild(*path, contract::kStartObject).SetActive(false);
        // Badges would be specks on a tile.
        for (GameObject* number : CommonUtil::FindChildrenByTag(
                 &RequiredChild(*path, contract::kNumbersObject), contract::kNumberTag))
            number->SetActive(false);
        GameObject* fill = CommonUtil::FindChildByTag(path, contract::kFillTag);
        if (!fill) throw engine::MissingReference(path->Path() + " has no child tagged Fill");
        auto& image = RequiredComponent<engine::Image>(*fill, "Image");
        // A path name without its two numbers has no stored colour to show.
        const std::optional<contract::StrokeEnds> ends = contract::ParseStrokeName(path->name());
        if (!ends) continue;
        const int from = ends->from, to = ends->to;
        if (!prefs.HasKey(DataManager::GetPathStrKey(i, from, to))) continue;
        image.SetFillAmount(1);
        image.color = DataManager::GetShapePathColor(i, from, to);
    }
}

void ShapesTable::SettingUpTableShape(ShapesManager::Shape& entry, TableShape* tableShape, int ID,
                                      int groupIndex) {
    if (!tableShape) return;
    entry.isLocked = DataManager::IsShapeLocked(ID);
    entry.starsNumber = DataManager::GetShapeStars(ID);
    // The first shape is always open, whatever its lock key says.
    if (tableShape->ID == 0) entry.isLocked = false;

    GameObject& tile = tableShape->gameObject();
    if (entry.isLocked) {
        RequiredChild(tile, "Stars").SetActive(false);
    } else {
        RequiredChild(tile, "Cover").SetActive(false);
        RequiredChild(tile, "Lock").SetActive(false);
    }

    // The first tile that qualifies decides, so the album opens where the
    // child left off rather than on the last untouched shape.
    if (!entry.isLocked && !openingGroupChosen_) {
        const engine::Prefs& prefs = world().prefs();
        const bool nextLockStored = prefs.HasKey(DataManager::GetLockedStrKey(ID + 1));
        const bool qualifies = nextLockStored ? DataManager::IsShapeLocked(ID + 1)
                                              : !prefs.HasKey(DataManager::GetStarsStrKey(ID));
        if (qualifies) {
            SetSelectedGroup(groupIndex);
            openingGroupChosen_ = true;
        }
    }

    GameObject& stars = RequiredChild(tile, "Stars");
    tempTransform = &stars;
    const int lit = std::max(0, CommonUtil::ShapeStarsNumberEnumToIntNumber(entry.starsNumber));
    for (int s = 0; s < 3; ++s)
        RequiredComponent<engine::Image>(RequiredChild(stars, kStarNames[s]), "Image").sprite =
            s < lit ? starOn : starOff;
    collectedStars += lit;

    ShowAccuracyBadge(tile, ID, entry.isLocked);
}

void ShapesTable::ShowAccuracyBadge(GameObject& tile, int ID, bool locked) {
    // Optional in the tile: a tile without a badge just shows its stars.
    GameObject* badge = tile.FindChild(kAccuracyBadge);
    if (!badge) return;
    // Progress stored before accuracy was measured has none to show.
    const std::optional<int> percent = DataManager::GetShapeAccuracy(ID);
    badge->SetActive(percent && !locked);
    if (!percent) return;
    GameObject* label = badge->FindChild("Label");
    if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr)
        text->text = AccuracyText(*percent);
}

void ShapesTable::SetSelectedGroup(int groupIndex) {
    // Without a slider there is no page to choose; Init reports the missing slider.
    if (ScrollSlider* slider = ScrollSlider::instance.TryGet())
        slider->currentGroupIndex = groupIndex;
}
