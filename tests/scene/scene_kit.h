#pragma once
// Small script, component and asset types the scene tests load files into,
// and a fixture with a world, an asset root at tests/scene/data and a loader.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/reflect.h"
#include "engine/scene/asset_database.h"
#include "engine/scene/binding.h"
#include "engine/scene/scene_loader.h"
#include "tests/kit/world_fixture.h"

namespace scenetest {

enum class Mood { Calm = 0, Happy = 5, Cross = 7 };

struct Note : engine::Asset {
    static constexpr const char* kAssetType = "note";
    std::string text;
    static int loads;  // files read by the loader, across all tests
};

struct Tune : engine::Asset {
    static constexpr const char* kAssetType = "tune";
};

// Another script, for script references and bindings.
class Helper : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<Helper>& t);
    void Ping() { ++pings; }
    void SetLabel(const std::string& s) { label = s; }
    int pings = 0;
    std::string label;
};

// A field of every kind, both family kinds, and operations of every argument kind.
class Everything : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<Everything>& t);
    // Journal of OnCreate calls ("<name>:<target name or -at create>").
    static std::vector<std::string>& Created();

    void OnCreate() override;
    void Add(int n) { total += n; }
    void Scale(float f) { factor = f; }
    void Flag(bool b) { flag = b; }
    void Say(const std::string& s) { said.push_back(s); }
    void Pick(engine::GameObject* o) { picked = o ? o->name() : "<null>"; }
    void Ping() { ++pings; }

    bool b = false;
    int i = 0;
    float f = 0;
    std::string s;
    char16_t c = 0;
    engine::Color color{};
    engine::Vec2 v2{};
    engine::Vec3 v3{};
    Mood mood = Mood::Calm;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Camera> camera;
    engine::Ref<Helper> helper;
    engine::Ref<engine::GameObject> prefab;
    engine::Prefab later;  // a template built when first used
    std::shared_ptr<Note> note;
    std::array<engine::Ref<engine::GameObject>, 26> Learn;
    std::array<engine::Ref<engine::GameObject>, 26> LearnSmall;
    std::array<std::string, 26> Letter_Sound;

    int total = 0, pings = 0;
    float factor = 0;
    bool flag = false;
    std::string picked;
    std::vector<std::string> said;
};

// An engine-style component carrying bindings, as a button would.
class Clicker : public engine::ComponentImpl<Clicker> {
  public:
    std::string TypeName() const override { return "Clicker"; }
    void RemapRefs(const engine::RefRemap& remap) override {
        engine::RemapBindings(onClick, remap);
    }
    std::vector<engine::Binding> onClick;
};

// Registers the types above (again is harmless).
void RegisterTypes();
std::string DataDir();
// The error lines logged since the last Clear.
std::vector<std::string> Errors();

class SceneFixture : public testkit::WorldFixture {
  protected:
    SceneFixture() : assets(DataDir()), loader(world, assets) { RegisterTypes(); }

    // Loads inline scene text named "inline.json"; the roots it added.
    std::vector<engine::GameObject*> Load(const std::string& text, bool expectOk = true);

    engine::AssetDatabase assets;
    engine::SceneLoader loader;
};

}  // namespace scenetest
