/*
 * Builds in code the scene that the slider tests share: camera, canvas, slider with its content
 * and groups, pointer row, buttons, label and a recorder for group changes. Build creates the
 * objects and wires them to the slider but leaves Init to the caller, so a test can alter fields
 * first. The helpers then step frames until a glide ends, or look objects up by the paths and
 * names Build gave them. The positions they expect rest on the slider size kept in `options`, so
 * Build has to run before them.
 */
#include "tests/slider/slider_scene.h"

#include "album/group.h"
#include "album/pointer.h"

using engine::GameObject;
using engine::Vec2;

namespace slidertest {

// Build does not set the slider's changeGroupCallBack, so this operation name has to match the
// slider's default; otherwise nothing would be recorded.
void GroupChangeRecorder::Reflect(engine::TypeBuilder<GroupChangeRecorder>& type) {
    type.Operation("OnChangeGroup", &GroupChangeRecorder::OnChangeGroup);
}

namespace {

// `size` goes into sizeDelta, which is the real size only while the anchors coincide; on a
// stretched axis it is added to the parent's size.
GameObject& MakeUi(engine::World& world, const std::string& name, GameObject* parent, Vec2 size) {
    GameObject& o = world.CreateObject(name, parent);
    o.rect().sizeDelta = size;
    return o;
}

}  // namespace

// gtest constructs a fresh fixture for each test, so the registration runs again every time. The
// two sprites are separate objects so that a test can tell lit from unlit by comparing them.
SliderFixture::SliderFixture() {
    RegisterSliderScripts();
    engine::Registry::Get().Register<GroupChangeRecorder>("GroupChangeRecorder");
    litSprite = engine::MakeSolidSprite(4, 4, {1, 1, 1, 1}, "lit");
    unlitSprite = engine::MakeSolidSprite(4, 4, {0, 0, 0, 1}, "unlit");
}

// Meant to run once per fixture: a second call would add another scene to the same world and leave
// the members pointing at the new one.
void SliderFixture::Build(const SliderOptions& opts) {
    options = opts;
    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<engine::Camera>();

    canvas = &world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->rect().anchorMin = {0, 0};
    canvas->rect().anchorMax = {1, 1};
    canvas->rect().sizeDelta = {0, 0};

    const float width = options.sliderSize.x;
    // Must equal the spacing the slider computes for itself, since the content's width below and
    // the 1.3 in CentredX both depend on it.
    const float spacing = width * 0.3f;
    const int n = options.groupCount;
    sliderObject = &MakeUi(world, "Slider", canvas, options.sliderSize);
    // The background takes the pointer, so drags reach the scroll view.
    sliderObject->AddComponent<engine::Image>();
    content = &MakeUi(world, "Content", sliderObject, {0, 0});
    // Left edge of the content at the view's left edge; exactly as wide as the
    // groups so the elastic edge never pulls against a centred group.
    content->rect().anchorMin = {0, 0};
    content->rect().anchorMax = {0, 1};
    content->rect().pivot = {0, 0.5f};
    // Three groups of 1000 give 3000 + 2 x 300 = 3600. Without the check, zero groups would give a
    // negative width of one gap. The height of 0 adds nothing to the vertical stretch, so the
    // content is as tall as the view.
    content->rect().sizeDelta = {n * width + (n > 0 ? (n - 1) * spacing : 0), 0};
    auto& contentGrid = content->AddComponent<engine::GridLayoutGroup>();
    // A single row keeps the groups side by side, which is what makes a group's position a plain
    // multiple of its cell.
    contentGrid.constraint = engine::GridConstraint::FixedRowCount;
    contentGrid.constraintCount = 1;

    pointerRow = &MakeUi(world, "Pointers", canvas, options.pointerRowSize);
    pointerRow->rect().anchoredPosition = {0, -330};
    auto& pointerGrid = pointerRow->AddComponent<engine::GridLayoutGroup>();
    pointerGrid.constraint = engine::GridConstraint::FixedRowCount;
    pointerGrid.constraintCount = 1;

    // A given order must hold each index from 0 to n - 1 once. A missing one would leave a null in
    // groupObjects, which the pointer loop dereferences. {1, 0, 2} puts Group-02 in the first
    // cell.
    std::vector<int> order = options.groupChildOrder;
    if (order.empty())
        for (int i = 0; i < n; ++i) order.push_back(i);
    std::vector<GameObject*> groupObjects(n, nullptr);
    for (int i : order) {
        GameObject& group = MakeUi(world, NumberedName("Group-", i), content, {width, 0});
        group.SetTag(Group::kTag);
        group.AddComponent<Group>().Index = i;
        group.AddComponent<engine::GridLayoutGroup>();
        // Tile numbers run on across groups: with two tiles each, group 1 holds Shape-2 and
        // Shape-3.
        for (int t = 0; t < options.tilesPerGroup; ++t)
            MakeUi(world, "Shape-" + std::to_string(i * options.tilesPerGroup + t), &group,
                   {100, 100});
        // Stored by index and not by creation order, so each pointer below is linked to its own
        // group however the children are arranged.
        groupObjects[i] = &group;
    }
    // Pointers are made last to first: the slider must order them by name,
    // not by where they sit.
    for (int i = n - 1; i >= 0; --i) {
        GameObject& pointer = MakeUi(world, NumberedName("Pointer-", i), pointerRow, {10, 10});
        pointer.SetTag(Pointer::kTag);
        pointer.AddComponent<Pointer>().group = groupObjects[i]->GetComponent<Group>();
        pointer.AddComponent<engine::Image>().color = pointerColor;
        pointer.AddComponent<engine::Button>();
    }

    // Buttons and label sit beside the slider so they do not take its drags.
    next = &MakeUi(world, "Next", canvas, {80, 80});
    // With a 1000-wide slider the view ends at 500, and this 80-wide button starts at 560.
    next->rect().anchoredPosition = {600, 0};
    next->AddComponent<engine::Image>();
    next->AddComponent<engine::Button>();
    previous = &MakeUi(world, "Previous", canvas, {80, 80});
    previous->rect().anchoredPosition = {-600, 0};
    previous->AddComponent<engine::Image>();
    previous->AddComponent<engine::Button>();
    if (options.withLabel) {
        label = &MakeUi(world, "Label", canvas, {200, 50});
        label->rect().anchoredPosition = {0, 330};
        label->AddComponent<engine::Text>();
    }
    holder = &world.CreateObject("Table");
    recorder = &holder->AddComponent<GroupChangeRecorder>();

    view = &sliderObject->AddComponent<engine::ScrollView>();
    view->content = content;
    // Horizontal scrolling only, so drags cannot shift the content's y.
    view->vertical = false;
    slider = &sliderObject->AddComponent<ScrollSlider>();
    slider->groupsGridLayout = &contentGrid;
    slider->scrollContent = content;
    slider->pointersGridLayout = &pointerGrid;
    slider->nextButton = next;
    slider->previousButton = previous;
    // Without a label the slider's text reference keeps its default.
    if (label) slider->currentGroupText = label->GetComponent<engine::Text>();
    slider->pointerEnabled = litSprite;
    slider->pointerDisabled = unlitSprite;
    slider->callBackHolder = holder;
}

void SliderFixture::BuildAndInit(const SliderOptions& opts) {
    Build(opts);
    slider->Init();
}

// Returns the number of frames stepped: 0 if no glide was running, or maxFrames if it was cut off,
// in which case isLerping can still be true.
int SliderFixture::StepUntilSettled(int maxFrames) {
    int frames = 0;
    while (slider->isLerping && frames < maxFrames) {
        Step();
        ++frames;
    }
    return frames;
}

// The content moves left to show later groups, so the result is negative: group 2 with a 1000-wide
// slider is at -2600. The number is really that of the cell, so with a custom child order pass the
// group's place in the row.
float SliderFixture::CentredX(int group) const {
    return -static_cast<float>(group) * options.sliderSize.x * 1.3f;
}

// Looks the group up by name, so the result does not depend on the child order.
GameObject& SliderFixture::GroupObject(int group) {
    return Find("Canvas/Slider/Content/" + NumberedName("Group-", group));
}

engine::Image& SliderFixture::PointerImage(int group) {
    return *Find("Canvas/Pointers/" + NumberedName("Pointer-", group))
                .GetComponent<engine::Image>();
}

// Counts each tile's own active flag, whatever the state of the group above it.
int SliderFixture::ActiveTiles(int group) {
    int active = 0;
    for (GameObject* child : GroupObject(group).children()) active += child->activeSelf() ? 1 : 0;
    return active;
}

}  // namespace slidertest
