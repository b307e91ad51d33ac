#pragma once
// The album table: builds one tile per catalogue entry, in groups (pages) of
// shapesPerGroup tiles with one pointer (page dot) per group; an entry marked
// newPage begins a group of its own. Each tile shows a still thumbnail of the
// shape with its traced paths in their saved colours, its stars and its lock;
// a label shows the stars collected. The table is built by a coroutine
// started at the script's first frame: after one frame it builds everything
// in a single frame and hands the groups to the slider.
//
// The album opens on the group of the first shape still to do: the first
// unlocked shape whose successor is locked, or which has neither stars nor a
// stored successor lock. When no shape qualifies the slider keeps its group.
#include <memory>

#include "engine/coroutine.h"
#include "engine/reflect.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "tracing_base/shapes_manager.h"

class TableShape;

class ShapesTable : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<ShapesTable>& type);

    void OnFirstFrame() override;
    // The highlight follower.
    void OnFrame() override;

    engine::Coroutine CreateShapes();
    // The slider's group-change notification; the table needs nothing more.
    void OnChangeGroup(int currentGroup);

    bool createGroupsPointers = true;
    engine::Ref<engine::GameObject> groupsParent;    // the slider's content
    engine::Ref<engine::GameObject> pointersParent;  // the pointer row
    engine::Ref<engine::Text> collectedStarsText;
    engine::Ref<engine::GameObject> loading;      // shown while the table is built
    engine::Ref<engine::GameObject> shapeBright;  // a highlight that follows lastShape
    std::shared_ptr<engine::Sprite> starOn;
    std::shared_ptr<engine::Sprite> starOff;
    engine::Ref<engine::GameObject> shapePrefab;        // the tile template
    engine::Ref<engine::GameObject> shapesGroupPrefab;  // the group template
    engine::Ref<engine::GameObject> pointerPrefab;      // the pointer template
    engine::Ref<engine::GameObject> tempTransform;      // "Stars" of the tile being set up
    int shapesPerGroup = 12;
    int columnsPerGroup = 3;
    bool EnableGroupGridLayout = true;
    engine::Ref<engine::GameObject> lastShape;  // the tile shapeBright follows
    int collectedStars = 0;

  private:
    // The whole table, in one go; a missing child or component throws and
    // stops the build where it is.
    void BuildTable();
    // A tile for entry i under group, with its thumbnail, tap and stars.
    void BuildTile(ShapesManager::Shape& entry, int i, engine::GameObject& group, int groupIndex);
    void BuildThumbnail(const ShapesManager::Shape& entry, int i, engine::GameObject& tile);
    void SettingUpTableShape(ShapesManager::Shape& entry, TableShape* tableShape, int ID,
                             int groupIndex);
    void SetSelectedGroup(int groupIndex);
    // The tile's child "Accuracy" shows the stored accuracy, or is hidden
    // when none is stored or the shape is locked.
    void ShowAccuracyBadge(engine::GameObject& tile, int ID, bool locked);

    bool openingGroupChosen_ = false;  // a tile has set the opening group in this build
};

// Registers the table, tile, screen-event, start-screen, scene-loading,
// singleton and cursor scripts (register_table.cpp).
void RegisterTableScripts();
