/*
 * Supplies the animation tests with a world, controllers parsed from JSON text and a script that
 * records the events it receives. An event calls one of EventSink's reflected operations by name,
 * which adds a line with label and frame number to a journal shared by all sinks, so the order
 * across objects can be checked. The fixture's constructor registers the components and empties
 * that journal, which would otherwise carry lines from test to test.
 */
#include "tests/anim/anim_fixture.h"

#include <cstdio>

namespace animtest {

std::vector<std::string>& EventSink::Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void EventSink::Reflect(engine::TypeBuilder<EventSink>& t) {
    t.Field("label", &EventSink::label)
        .Operation("Ding", &EventSink::Ding)
        .Operation("Count", &EventSink::Count)
        .Operation("Say", &EventSink::Say)
        .Operation("Scale", &EventSink::Scale)
        .Operation("LoadScene", &EventSink::LoadScene)
        .Operation("PlayState", &EventSink::PlayState);
}

void EventSink::Scale(float f) {
    // A longer text is cut to 31 characters by snprintf, not written past the end.
    char text[32];
    std::snprintf(text, sizeof text, "Scale %.2f", f);
    Note(text);
}

void EventSink::LoadScene(const std::string& name) {
    Note("LoadScene " + name);
    world().RequestSceneChange(name, nullptr);
}

void EventSink::PlayState(const std::string& state) {
    Note("PlayState " + state);
    // Needs an Animator on the same object; the pointer is used unchecked.
    gameObject().GetComponent<engine::Animator>()->Play(state);
}

void EventSink::Note(const std::string& what) {
    Journal().push_back(label + ":" + what + "@" + std::to_string(world().time().frameCount));
}

AnimFixture::AnimFixture() {
    engine::RegisterAnimComponents();
    engine::Registry::Get().Register<EventSink>("EventSink");
    EventSink::Journal().clear();
    // A power of two is exact in binary, so sums of frames compare without rounding error.
    dt = 1.0f / 32;
}

std::shared_ptr<engine::AnimatorController> AnimFixture::Controller(const std::string& json) {
    std::string error;
    auto reader = [this](const std::string& path, std::string& text, std::string& why) {
        auto it = files.find(path);
        if (it == files.end()) {
            why = "no such file";
            return false;
        }
        text = it->second;
        return true;
    };
    auto c = engine::ParseAnimatorController(json, "test.json", reader, error);
    // Only EXPECT, since ASSERT can't be used in a function that returns a value; after a failure
    // the caller gets a null controller.
    EXPECT_TRUE(c) << error;
    return c;
}

engine::Animator& AnimFixture::Animated(const std::string& name, const std::string& controllerJson,
                                        engine::GameObject* parent) {
    engine::GameObject& o = world.CreateObject(name, parent);
    auto& a = o.AddComponent<engine::Animator>();
    a.SetController(Controller(controllerJson));
    return a;
}

std::vector<std::string> AnimFixture::TakeJournal() {
    auto out = EventSink::Journal();
    EventSink::Journal().clear();
    return out;
}

}  // namespace animtest
