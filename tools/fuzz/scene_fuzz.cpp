// Feeds arbitrary bytes to the scene loader in a fresh world each time, with
// every component type and app script registered (the app's one registration
// function, so new scripts are fuzzed too) and the fuzz's own script of every
// field kind, then copies what loaded, presses its buttons and runs frames.
// Any crash, leak or undefined behaviour is a finding. Built a second time
// with KIDS_FUZZ_TEMPLATE as the template target.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/register_all.h"
#include "engine/app_services.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/reflect.h"
#include "engine/scene/asset_database.h"
#include "engine/scene/binding.h"
#include "engine/scene/component_builder.h"
#include "engine/scene/core_components.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/world.h"
#include "tools/fuzz/fuzz_input.h"

namespace {

using namespace engine;

// Each input is loaded into a new World with in-memory prefs and null services, and whatever loads
// goes through Exercise, which copies, clicks, steps and destroys it. Setup must come before the
// first load, because the loader can build just the types that are registered; it runs once per
// process, as the registries outlive the worlds. FuzzScript and Clicker give the input fields,
// operations and bindings to aim at. There are no result checks here: a finding shows as a crash
// or a sanitizer report.
enum class Kind { A, B = 4 };

struct Blob : Asset {
    static constexpr const char* kAssetType = "blob";
};

// Its operations can be named by a Clicker's bindings, so one input can set fields, link scripts
// to each other and then change them by a press.
class FuzzScript : public Script {
  public:
    static void Reflect(TypeBuilder<FuzzScript>& t) {
        t.Field("b", &FuzzScript::b)
            .Field("i", &FuzzScript::i)
            .Field("f", &FuzzScript::f)
            .Field("s", &FuzzScript::s)
            .Field("c", &FuzzScript::c)
            .Field("color", &FuzzScript::color)
            .Field("v2", &FuzzScript::v2)
            .Field("v3", &FuzzScript::v3)
            .Field("kind", &FuzzScript::kind, {{"A", 0}, {"B", 4}})
            .Field("target", &FuzzScript::target)
            .Field("camera", &FuzzScript::camera)
            .Field("other", &FuzzScript::other)
            .Field("blob", &FuzzScript::blob)
            .Family(&FuzzScript::Learn, Numbered("Learn"))
            .Family(&FuzzScript::Sound, Lettered("Sound", "_txt"))
            .Operation("Add", &FuzzScript::Add)
            .Operation("Say", &FuzzScript::Say)
            .Operation("Pick", &FuzzScript::Pick)
            .Operation("Hide", &FuzzScript::Hide);
    }
    // The references may be unset after loading, so both are tested before use.
    void OnCreate() override {
        // Touches what the file set, as a real script would.
        if (target) s += target->name();
        if (other) other->i += 1;
    }
    void Add(int n) { i += n; }
    void Say(const std::string& text) { s = text; }
    void Pick(GameObject* o) { target = o; }
    // Switches off its own object, possibly while that object's bindings are still being invoked,
    // which is a case worth reaching.
    void Hide() { Owner()->SetActive(false); }

    bool b = false;
    int i = 0;
    float f = 0;
    std::string s;
    char16_t c = 0;
    Color color{};
    Vec2 v2{};
    Vec3 v3{};
    Kind kind = Kind::A;
    Ref<GameObject> target;
    Ref<Camera> camera;
    Ref<FuzzScript> other;
    std::shared_ptr<Blob> blob;
    std::array<Ref<GameObject>, 4> Learn;
    std::array<std::string, 3> Sound;
};

// Stands for a button: it holds bindings read from the file, and Exercise invokes them directly,
// with no pointer input needed.
class Clicker : public ComponentImpl<Clicker> {
  public:
    std::string TypeName() const override { return "Clicker"; }
    // Passes the remap to the list and to the single binding. A binding member added later needs
    // the same call, or its references would be left out of the remap.
    void RemapRefs(const RefRemap& remap) override {
        RemapBindings(onClick, remap);
        RemapBinding(one, remap);
    }
    std::vector<Binding> onClick;
    Binding one;
};

void Setup() {
    app::RegisterAll();
    Registry::Get().Register<FuzzScript>("FuzzScript");
    ComponentTypes::Get().Add(ComponentBuilder<Clicker>("Clicker")
                                  .Key("onClick", "a list of bindings",
                                       [](Clicker& c, const nlohmann::json& v, SceneContext& ctx) {
                                           // The reader's outcome is not looked at: the key counts
                                           // as handled whatever the list held.
                                           ReadBindings(v, ctx, c.onClick);
                                           return true;
                                       })
                                  .Key("one", "a binding",
                                       [](Clicker& c, const nlohmann::json& v, SceneContext& ctx) {
                                           ReadBinding(v, ctx, c.one);
                                           return true;
                                       })
                                  .Build());
    // The loader ignores the path and does not fail, so blob references can be filled without a
    // file on disk.
    AssetTypes::Get().Add({"blob", [](const std::string&, std::string&) -> std::shared_ptr<Asset> {
                               return std::make_shared<Blob>();
                           }});
}

// Takes the loaded objects through their life: copied first, then pressed, stepped, destroyed and
// stepped again, so the last step runs with the originals destroyed while their copies are left to
// the World.
void Exercise(World& world, const std::vector<GameObject*>& roots) {
    // Held as Ref and not as raw pointers, because a press or a step may destroy an object; TryGet
    // is then null and the object is skipped.
    std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
    for (const Ref<GameObject>& r : refs)
        if (GameObject* o = r.TryGet()) world.Instantiate(*o);
    world.ForEachObject([](GameObject& o) {
        for (Clicker* c : o.GetComponents<Clicker>()) {
            InvokeAll(c->onClick);
            // An empty operation means the file set no single binding, so there is nothing to
            // invoke.
            if (!c->one.operation.empty()) Invoke(c->one);
        }
    });
    world.Step(0.02f);
    for (const Ref<GameObject>& r : refs)
        if (GameObject* o = r.TryGet()) world.Destroy(*o);
    world.Step(0.02f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (Setup(), true);
    (void)ready;
    // Declared before the World and so destroyed after it: lines logged while the World is torn
    // down are cleared as well.
    fuzz::QuietLog quiet;
    World world;
    // The prefs live in memory and are made anew for each input, so nothing one input stores can
    // change the result of the next.
    world.SetPrefs(std::make_shared<Prefs>(std::make_shared<MemoryPrefsBackend>()));
    world.SetServices(std::make_shared<NullAppServices>());
    SceneManager scenes(world, KIDS_FUZZ_ASSET_ROOT);
    // Mounted before loading, so that paths in the input can reach the test data.
    scenes.assets().Mount("testdata", KIDS_FUZZ_TEST_DATA);
#ifdef KIDS_FUZZ_TEMPLATE
    // The same bytes as a template (prefab) file, instantiated like a scene's.
    if (GameObject* t =
            scenes.loader().LoadTemplateText(fuzz::Text(data, size), "fuzz_template.json"))
        Exercise(world, {&world.Instantiate(*t)});
#else
    // The roots are exercised just when the load reports success; a refused input ends the run
    // here.
    std::vector<GameObject*> roots;
    if (scenes.loader().LoadText(fuzz::Text(data, size), "fuzz.json", &roots))
        Exercise(world, roots);
#endif
    return 0;
}
