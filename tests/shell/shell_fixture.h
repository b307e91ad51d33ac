#pragma once
// A world with the shell's scripts registered, an asset folder of its own
// (one animator controller holding every state the shell plays, short WAV
// clips), a build list of three scenes, a recording mixer, and helpers to
// load scene text and read what the animators and sources were asked to do.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/recording_mixer.h"
#include "engine/scene/scene_manager.h"
#include "tests/kit/temp_dir.h"
#include "tests/kit/world_fixture.h"

namespace shelltest {

// The build list of the fixture's scenes; each file holds one root named as the scene.
inline const std::vector<std::string> kBuildList = {"Menu", "Lesson", "Album"};

class ShellFixture : public testkit::WorldFixture {
  protected:
    ShellFixture();
    ~ShellFixture() override;

    // Loads scene text into the world now (hooks of creation run); fails the test when refused.
    void Load(const std::string& sceneText);
    // The script of type T on the object at path.
    template <class T>
    T& Script(const std::string& path) {
        T* t = Find(path).GetComponent<T>();
        if (!t) throw std::runtime_error("no such script on " + path);
        return *t;
    }
    // Names of the states the animator on the object was told to play, oldest first.
    std::vector<std::string> Played(const std::string& path);
    // Clip names started on the source at path (one-shots and its own clip).
    std::vector<std::string> Sounds(const std::string& path) const;
    bool Active(const std::string& path) { return Find(path).activeSelf(); }
    // A fresh world for a second run of the app (the stored values are the backend's).
    std::string AnimatorJson() const { return R"({"animator": "anim/shell.json"})"; }

    TempDir dir;
    std::unique_ptr<engine::SceneManager> scenes;
    std::shared_ptr<engine::RecordingMixer> mixer = std::make_shared<engine::RecordingMixer>();
};

// An animator component bound to the fixture's controller, as scene text.
std::string AnimatorComponent();
// An audio source component, as scene text.
std::string SourceComponent();
// A clip reference for a field: {"clip": "sounds/<name>.wav"}.
std::string Clip(const std::string& name);

}  // namespace shelltest
