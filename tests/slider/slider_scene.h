#pragma once
// An album slider scene built in code: a screen-overlay canvas holding the
// slider (a scroll view whose content lays the groups side by side), a
// pointer row, next/previous buttons, the current/total label and a holder
// that records the group-change messages.
#include <memory>
#include <string>
#include <vector>

#include "album/scroll_slider.h"
#include "engine/reflect.h"
#include "engine/ui/ui.h"
#include "tests/kit/world_fixture.h"

namespace slidertest {

// Records each OnChangeGroup message it receives.
class GroupChangeRecorder : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<GroupChangeRecorder>& type);
    void OnChangeGroup(int group) { received.push_back(group); }
    std::vector<int> received;
};

struct SliderOptions {
    int groupCount = 3;
    int tilesPerGroup = 2;
    engine::Vec2 sliderSize{1000, 600};
    engine::Vec2 pointerRowSize{500, 20};
    // Child order of the groups under the content, by zero-based group
    // number; empty: in number order. The names still say the number.
    std::vector<int> groupChildOrder;
    bool withLabel = true;
};

class SliderFixture : public testkit::WorldFixture {
  protected:
    SliderFixture();

    // Builds the scene; the slider is not initialised.
    void Build(const SliderOptions& options = {});
    // Builds the scene and calls Init (the album builder's last step).
    void BuildAndInit(const SliderOptions& options = {});
    // Steps until the glide is over (at most the given frames); the frames taken.
    int StepUntilSettled(int maxFrames = 400);

    ScrollSlider& Slider() { return *slider; }
    float ContentX() { return content->rect().anchoredPosition.x; }
    // The content position that centres group i when the groups sit in number order.
    float CentredX(int group) const;
    engine::GameObject& GroupObject(int group);
    engine::Image& PointerImage(int group);
    bool NextInteractable() { return next->GetComponent<engine::Button>()->interactable; }
    bool PreviousInteractable() { return previous->GetComponent<engine::Button>()->interactable; }
    std::string Label() { return label ? label->GetComponent<engine::Text>()->text : ""; }
    // How many of the group's tiles are switched on.
    int ActiveTiles(int group);

    SliderOptions options;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* sliderObject = nullptr;
    engine::GameObject* content = nullptr;
    engine::GameObject* pointerRow = nullptr;
    engine::GameObject* next = nullptr;
    engine::GameObject* previous = nullptr;
    engine::GameObject* label = nullptr;
    engine::GameObject* holder = nullptr;
    ScrollSlider* slider = nullptr;
    engine::ScrollView* view = nullptr;
    GroupChangeRecorder* recorder = nullptr;
    std::shared_ptr<engine::Sprite> litSprite;
    std::shared_ptr<engine::Sprite> unlitSprite;
    // The colour the pointers are made with (RGB must survive lighting).
    engine::Color pointerColor{0.2f, 0.4f, 0.6f, 0.5f};
};

}  // namespace slidertest
