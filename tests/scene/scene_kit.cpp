/*
 * Supplies the field tables, type registrations and log helpers that the scene tests share.
 * RegisterTypes fills process-wide registries and has to run before any scene text naming these
 * types is loaded, which the fixture's constructor sees to. Loading then goes through the lambdas
 * registered here for bindings and assets. The note counter and the creation journal are static,
 * so they carry over from one test to the next.
 */
#include "tests/scene/scene_kit.h"

#include <fstream>
#include <sstream>

#include "engine/log.h"
#include "engine/scene/component_builder.h"
#include "engine/scene/core_components.h"

namespace scenetest {

using namespace engine;

// Tests should compare this with an earlier reading, since notes loaded by previous tests are
// still counted.
int Note::loads = 0;

void Helper::Reflect(TypeBuilder<Helper>& t) {
    t.Operation("Ping", &Helper::Ping).Operation("SetLabel", &Helper::SetLabel);
}

// Built on the first call and handed out by reference, so a caller can empty it before the part it
// wants to observe.
std::vector<std::string>& Everything::Created() {
    static std::vector<std::string> journal;
    return journal;
}

// Notes the target as it is at this moment, which shows whether references were filled in before
// creation. An owner A aimed at B gives "A:B", and an empty target gives "A:-".
void Everything::OnCreate() {
    GameObject* t = target.TryGet();
    Created().push_back(Owner()->name() + ":" + (t ? t->name() : std::string("-")));
}

// The strings are the keys scene files use. Learn and LearnSmall share the prefix "Learn", and the
// "Small" suffix sets the second family apart.
void Everything::Reflect(TypeBuilder<Everything>& t) {
    t.Field("b", &Everything::b)
        .Field("i", &Everything::i)
        .Field("f", &Everything::f)
        .Field("s", &Everything::s)
        .Field("c", &Everything::c)
        .Field("color", &Everything::color)
        .Field("v2", &Everything::v2)
        .Field("v3", &Everything::v3)
        .Field("mood", &Everything::mood, {{"Calm", 0}, {"Happy", 5}, {"Cross", 7}})
        .Field("target", &Everything::target)
        .Field("camera", &Everything::camera)
        .Field("helper", &Everything::helper)
        .Field("prefab", &Everything::prefab)
        .Field("later", &Everything::later)
        .Field("note", &Everything::note)
        .Family(&Everything::Learn, Numbered("Learn"))
        .Family(&Everything::LearnSmall, Lettered("Learn", "Small"))
        .Family(&Everything::Letter_Sound, Lettered("Letter_Sound", "_txt"))
        .Operation("Add", &Everything::Add)
        .Operation("Scale", &Everything::Scale)
        .Operation("Flag", &Everything::Flag)
        .Operation("Say", &Everything::Say)
        .Operation("Pick", &Everything::Pick)
        .Operation("Ping", &Everything::Ping);
}

void RegisterTypes() {
    RegisterCoreComponents();
    Registry::Get().Register<Helper>("Helper");
    Registry::Get().Register<Everything>("Everything");
    ComponentTypes::Get().Add(ComponentBuilder<Clicker>("Clicker")
                                  .Key("onClick", "a list of bindings",
                                       [](Clicker& c, const nlohmann::json& v, SceneContext& ctx) {
                                           ReadBindings(v, ctx, c.onClick);
                                           return true;
                                       })
                                  .Build());
    AssetTypes::Get().Add(
        {"note", [](const std::string& full, std::string& error) -> std::shared_ptr<Asset> {
             std::ifstream in(full);
             std::stringstream ss;
             ss << in.rdbuf();
             // Only a text that starts with "bad" is turned down: "bad news" fails, "not bad"
             // loads. Failure is a null result with the reason in error, and it leaves the counter
             // alone.
             if (ss.str().rfind("bad", 0) == 0) {
                 error = "not a note";
                 return nullptr;
             }
             ++Note::loads;
             auto n = std::make_shared<Note>();
             n->text = ss.str();
             return n;
         }});
    // Ignores the file, so a Tune has no content to check.
    AssetTypes::Get().Add({"tune", [](const std::string&, std::string&) -> std::shared_ptr<Asset> {
                               return std::make_shared<Tune>();
                           }});
}

std::string DataDir() {
    return SCENE_TEST_DATA;
}

std::vector<GameObject*> SceneFixture::Load(const std::string& text, bool expectOk) {
    std::vector<GameObject*> roots;
    bool ok = loader.LoadText(text, "inline.json", &roots);
    // A non-fatal check, because the fatal kind cannot be used in a function that returns a value.
    // The roots are returned even when the outcome was not the expected one.
    EXPECT_EQ(ok, expectOk) << text;
    return roots;
}

std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const std::string& line : Log::Lines())
        if (line.rfind("error: ", 0) == 0) out.push_back(line);
    return out;
}

}  // namespace scenetest
