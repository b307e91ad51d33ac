#pragma once
// Small lesson scenes written as scene files and loaded headless: root
// objects named like the fields that point at them, sound sources that
// record what they play, animators on a controller that holds every state the
// lesson scripts ask for, and clips written as WAV files into a folder of the
// test's own.
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/scene/asset_database.h"
#include "engine/scene/scene_loader.h"
#include "tests/kit/temp_dir.h"
#include "tests/kit/world_fixture.h"

namespace lessontest {

using nlohmann::json;

// Item numbers (1-based) or letters that start active.
using Active = std::set<int>;

// "A" ... "Z" for 0 ... 25.
std::string Letter(int index);

class LessonScene : public testkit::WorldFixture {
  protected:
    LessonScene();
    ~LessonScene() override;

    // A root object; components as scene-file entries.
    void AddObject(const std::string& name, bool active = true, json components = json::array());
    // Objects prefix<n>suffix for n = 1 ... count, those in `active` active,
    // and the fields of the same names pointing at them.
    void AddNumbered(json& fields, const std::string& prefix, int count, const Active& active = {},
                     const std::string& suffix = "");
    // Objects prefix<L>suffix for the letters A ... Z; `active` holds letter
    // indexes (0 for "A").
    void AddLettered(json& fields, const std::string& prefix, const Active& active = {},
                     const std::string& suffix = "");
    // A field pointing at a new object of the same name.
    void AddField(json& fields, const std::string& name, bool active = true);
    // An audio source on a new object (nothing plays on awake).
    void AddSource(const std::string& name);
    // An animator on a new object, in the idle state of the lesson controller.
    void AddAnimator(const std::string& name, bool active = true);
    // The script on its own root object (named after the type unless given).
    void AddScript(const std::string& type, json fields, std::string objectName = "");

    // {"object": name}; {"clip": ...} of a WAV named name, written on first use.
    static json Ref(const std::string& name) { return {{"object", name}}; }
    json Clip(const std::string& name);
    // Clip fields prefix<n>suffix (n = 1 ... count) playing clips of the same names.
    void AddNumberedClips(json& fields, const std::string& prefix, int count,
                          const std::string& suffix = "");
    void AddLetteredClips(json& fields, const std::string& prefix, const std::string& suffix = "");

    // Loads what was added as one scene file; the load must log nothing.
    void Load();
    // Calls the operation on the script of that type, as a scene binding would.
    void Call(const std::string& type, const std::string& operation, std::string objectName = "");

    bool IsActive(const std::string& name) { return Find(name).activeSelf(); }
    // Numbers n = 1 ... count whose object prefix<n>suffix is active.
    Active ActiveNumbered(const std::string& prefix, int count, const std::string& suffix = "");
    Active ActiveLettered(const std::string& prefix, const std::string& suffix = "");
    engine::Animator& AnimatorOf(const std::string& name);
    // The clips started, oldest first ("source:clip" when no source is named).
    std::vector<std::string> Played(const std::string& source = "") const;
    // "start:clip" and "stop" events of one source, oldest first.
    std::vector<std::string> SourceEvents(const std::string& source) const;
    // The error lines logged so far.
    static std::vector<std::string> Errors();

    std::shared_ptr<engine::RecordingMixer> mixer = std::make_shared<engine::RecordingMixer>();

  private:
    TempDir dir_;
    engine::AssetDatabase assets_{dir_.Path()};
    engine::SceneLoader loader_{world, assets_};
    json objects_ = json::array();
    std::set<std::string> clips_;
    bool controllerWritten_ = false;
};

// The lesson controller's states besides the default "Idle"; each loops a
// one-second clip.
extern const std::vector<std::string> kLessonStates;

}  // namespace lessontest
