#pragma once
// Turns the album's horizontal scroll view into a paged slider with one group
// of tiles per page: sizes the group and pointer grids from the view, glides
// the content to the selected group, snaps or flips after a drag, answers the
// arrow keys and the next/previous buttons, lights the current pointer, shows
// "current/total", keeps only the current group and its neighbours populated
// and reports each group change by message.
//
// Group numbers everywhere are positions in `groups` (collected by tag and
// sorted by name). Before Init there are no groups and the group operations
// return at once.
#include <memory>
#include <string>
#include <vector>

#include "engine/instance_slot.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

class ScrollSlider : public engine::Script {
  public:
    // Content speeds (units per second) beyond which a released drag flips a group.
    static constexpr float kFlipVelocity = 350;
    // A glide ends this close to its target.
    static constexpr float kArriveDistance = 5;
    // The glide speed right after Init: reaches the target in one step at any
    // usual frame time, so the album opens on its group without a visible slide.
    static constexpr float kInitialLerpSpeed = 256;

    // The registered slider: filled on creation when empty or when its holder is gone.
    static inline engine::InstanceSlot<ScrollSlider> instance;

    engine::Ref<engine::GridLayoutGroup> groupsGridLayout;
    engine::Ref<engine::ScrollView> scrollRect;  // own, taken by Init
    engine::Ref<engine::GameObject> scrollContent;
    engine::Ref<engine::GridLayoutGroup> pointersGridLayout;
    engine::Ref<engine::GameObject> rectTransform;  // own, taken by Init
    engine::Ref<engine::GameObject> nextButton;
    engine::Ref<engine::GameObject> previousButton;
    engine::Ref<engine::Text> currentGroupText;  // may be empty
    std::shared_ptr<engine::Sprite> pointerEnabled;
    std::shared_ptr<engine::Sprite> pointerDisabled;
    float lerpSpeed = 8;
    float groupWidthRatio = 1;
    float groupHeightRatio = 1;
    float groupSpacingRatio = 0.3f;
    float pointersWidthRatio = 0.036f;
    float pointersHeightRatio = 1;
    float pointersSpacingRatio = 0.002f;
    bool loop = true;
    std::vector<engine::Ref<engine::GameObject>> groups;    // filled by Init
    std::vector<engine::Ref<engine::GameObject>> pointers;  // filled by Init
    engine::Ref<engine::GameObject> callBackHolder;         // may be empty
    std::string changeGroupCallBack = "OnChangeGroup";
    int currentGroupIndex = 0;
    engine::Vec3 tempAnchoredPostion{};
    engine::Vec3 groupAnchoredPosition{};
    bool isLerping = false;
    float initialAspectRatio = 0;
    float tempLerpSpeed = 0;

    ScrollSlider() = default;
    ScrollSlider(const ScrollSlider&) = default;
    ScrollSlider& operator=(const ScrollSlider&) = default;

    static void Reflect(engine::TypeBuilder<ScrollSlider>& type);

    void OnCreate() override;
    void OnFrame() override;

    // Collects groups and pointers, sizes the grids and moves to
    // currentGroupIndex; the first glide after it uses kInitialLerpSpeed.
    void Init();
    void NextGroup();
    void PreviousGroup();
    // Bound to the scroll view's drag begin and end.
    void OnDragBegin();
    void OnDragEnd();
    // Starts the glide to currentGroupIndex and updates pointers, buttons,
    // label and near groups; notifies callBackHolder.
    void GoToCurrentGroup();
    // One glide step.
    void SnapToGroup();
    // The content position that centres the group in the view.
    void CalcualteGroupAnchoredPosition(engine::GameObject* group);
    void EnableCurrentPointer();
    void DisableCurrentPointer();
    void EnableNextButton();
    void DisableNextButton();
    void EnablePreviousButton();
    void DisablePreviousButton();
    void EnableLerping() { isLerping = true; }
    void DisableLerping() { isLerping = false; }

  private:
    void ComputeGridLayouts();
    void PopulateNearGroups(int groupIndex);
    void SetCurrentPointer(bool lit);
    float CurrentAspect() const;
    int GroupCount() const { return static_cast<int>(groups.size()); }
};

// Registers ScrollSlider, Group and Pointer with the script registry.
void RegisterSliderScripts();
