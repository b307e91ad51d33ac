// Template (prefab) files: loaded once, kept, instantiated with inner
// references pointing into each copy.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/world.h"
#include "tests/scene/scene_kit.h"

namespace scenetest {
namespace {

using engine::GameObject;

// Covers the loader's template store and the two ways a script field can point into it.
// LoadTemplate builds a file once and returns the same object until ForgetTemplates drops it.
// Instantiate copies that object into the scene, with inner references leading to the copy's own
// parts. The prefab field gets its object along with the scene, whereas the later field holds a
// path and builds on first use through the same store.
class TemplateTest : public SceneFixture {
  protected:
    TemplateTest() { Everything::Created().clear(); }
};

TEST_F(TemplateTest, ATemplateIsLoadedOnceAndStaysOutOfTheScene) {
    GameObject* card = loader.LoadTemplate("prefabs/card.json");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(loader.LoadTemplate("prefabs/card.json"), card);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_TRUE(card->IsTemplate());
    // Being a template is what makes it inactive here: copies of the same file do run their
    // creation hooks in the next test.
    EXPECT_FALSE(card->activeInHierarchy());
    EXPECT_EQ(world.FindPath("Card"), nullptr);
    EXPECT_TRUE(world.Roots().empty());
    EXPECT_TRUE(Everything::Created().empty());  // no hook runs inside a template
    // Its own references point inside it.
    auto* e = card->GetComponent<Everything>();
    EXPECT_EQ(e->target.TryGet(), card->FindChild("Face"));
    EXPECT_EQ(e->helper.TryGet(), card->FindChild("Face")->GetComponent<Helper>());
}

TEST_F(TemplateTest, InstancesGetTheirOwnCopiesOfInnerReferencesAndBindings) {
    GameObject* card = loader.LoadTemplate("prefabs/card.json");
    ASSERT_NE(card, nullptr);
    GameObject& a = world.Instantiate(*card, engine::Vec3{10, 0, 0});
    GameObject& b = world.Instantiate(*card, engine::Vec3{20, 0, 0});
    for (GameObject* copy : {&a, &b}) {
        SCOPED_TRACE(copy->localPosition().x);
        GameObject* face = copy->FindChild("Face");
        ASSERT_NE(face, nullptr);
        EXPECT_FLOAT_EQ(face->position().y, 1.0f);
        // A plain copy of the field would still point at the template's Face; comparing with this
        // copy's own child rules that out.
        EXPECT_EQ(copy->GetComponent<Everything>()->target.TryGet(), face);
        EXPECT_EQ(copy->GetComponent<Everything>()->helper.TryGet(), face->GetComponent<Helper>());
        EXPECT_EQ(copy->GetComponent<Clicker>()->onClick[0].target.TryGet(), face);
    }
    // Creation hooks of each copy saw the copy's own child.
    EXPECT_EQ(Everything::Created(), (std::vector<std::string>{"Card:Face", "Card:Face"}));
    engine::InvokeAll(a.GetComponent<Clicker>()->onClick);
    // Only a's bindings ran, so a target shared with b or the template would show up in one of
    // these three counters.
    EXPECT_EQ(a.FindChild("Face")->GetComponent<Helper>()->pings, 1);
    EXPECT_EQ(b.FindChild("Face")->GetComponent<Helper>()->pings, 0);
    EXPECT_EQ(card->FindChild("Face")->GetComponent<Helper>()->pings, 0);
}

TEST_F(TemplateTest, ASceneFieldNamesATemplateByPath) {
    Load(R"({"objects": [{"name": "Spawner", "components": [{"type": "Everything",
              "fields": {"prefab": {"template": "prefabs/card.json"}}}]}]})");
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    GameObject* prefab = Find("Spawner").GetComponent<Everything>()->prefab.TryGet();
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(prefab, loader.LoadTemplate("prefabs/card.json"));
    // The template is not part of the scene and survives its replacement.
    world.RequestSceneChange("Next", nullptr);
    // The requested change takes effect by the end of this step: the scene's objects go, the
    // template and its inner references stay.
    Step();
    EXPECT_EQ(world.FindPath("Spawner"), nullptr);
    EXPECT_EQ(loader.LoadTemplate("prefabs/card.json"), prefab);
    EXPECT_TRUE(prefab->GetComponent<Everything>()->target);
}

// A Prefab field only names its template: the file (and what it loads) is
// read when the template is first used, once for every copy of the field.
TEST_F(TemplateTest, APrefabFieldBuildsItsTemplateWhenFirstUsed) {
    // A static counter that other tests may have raised, so only the difference from here counts.
    const int notesBefore = Note::loads;
    Load(R"({"objects": [{"name": "Catalogue", "components": [{"type": "Everything",
              "fields": {"later": {"template": "prefabs/noted.json"}}}]}]})");
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    const engine::Prefab& later = Find("Catalogue").GetComponent<Everything>()->later;
    // Taken before the template exists. Building through the copy must then be visible through the
    // original, which shows that both share one state.
    const engine::Prefab copy = later;
    EXPECT_FALSE(later.IsBuilt());
    EXPECT_EQ(Note::loads, notesBefore) << "nothing of the template is read with the scene";

    GameObject* root = copy.TryGet();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "Noted");
    EXPECT_TRUE(root->IsTemplate());
    EXPECT_EQ(Note::loads, notesBefore + 1);
    EXPECT_TRUE(later.IsBuilt()) << "copies share the one template";
    EXPECT_EQ(later.TryGet(), root);
    EXPECT_EQ(loader.LoadTemplate("prefabs/noted.json"), root);
    EXPECT_EQ(later.Path(), "prefabs/noted.json");

    // Destroyed (the templates forgotten), it is built again when next used.
    loader.ForgetTemplates();
    // Lets the forgotten objects be destroyed; the next TryGet must then build a new template
    // instead of returning the old pointer.
    Step();
    GameObject* again = later.TryGet();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->name(), "Noted");
}

TEST_F(TemplateTest, APrefabFieldNamingNoFileIsReportedWithTheScene) {
    Load(R"({"objects": [{"name": "Catalogue", "components": [{"type": "Everything",
              "fields": {"later": {"template": "prefabs/missing.json"}}}]},
             {"name": "Other", "components": [{"type": "Everything",
              "fields": {"later": {"template": "../outside.json"}}}]}]})");
    const auto errors = Errors();
    // One error per bad field, in file order. Both are found at load time although a good template
    // would not be read until used.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("(Catalogue, Everything): template 'prefabs/missing.json' cannot be "
                             "loaded: no such file"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("template '../outside.json' cannot be loaded"), std::string::npos)
        << errors[1];
    EXPECT_TRUE(Find("Catalogue").GetComponent<Everything>()->later.IsEmpty());
    // On an empty Prefab, Get throws where TryGet returns null.
    EXPECT_THROW(Find("Other").GetComponent<Everything>()->later.Get(), engine::MissingReference);
}

TEST_F(TemplateTest, APrefabOutlivingItsLoaderReadsEmpty) {
    engine::Prefab kept;
    {
        // This loader works on the fixture's world, so Holder outlives it when the block ends.
        engine::SceneLoader other(world, assets);
        std::vector<GameObject*> roots;
        ASSERT_TRUE(other.LoadText(
            R"({"objects": [{"name": "Holder", "components": [{"type": "Everything",
                 "fields": {"later": {"template": "prefabs/noted.json"}}}]}]})",
            "inline.json", &roots));
        ASSERT_EQ(roots.size(), 1u);
        kept = roots[0]->GetComponent<Everything>()->later;
    }
    // The field was not used while its loader lived, so nothing was built and nothing can be now;
    // the path is still readable from the Prefab.
    EXPECT_EQ(kept.TryGet(), nullptr);
    EXPECT_EQ(kept.Path(), "prefabs/noted.json");
}

TEST_F(TemplateTest, TemplatesMayReferToThemselvesAndToEachOther) {
    GameObject* self = loader.LoadTemplate("prefabs/self.json");
    ASSERT_NE(self, nullptr);
    // The field resolves to the very object being loaded. A loader that stored a template only
    // after filling its fields would recurse here without end.
    EXPECT_EQ(self->GetComponent<Everything>()->prefab.TryGet(), self);
    GameObject* a = loader.LoadTemplate("prefabs/loopA.json");
    ASSERT_NE(a, nullptr);
    GameObject* b = a->GetComponent<Everything>()->prefab.TryGet();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name(), "LoopB");
    EXPECT_EQ(b->GetComponent<Everything>()->prefab.TryGet(), a);
    EXPECT_EQ(loader.LoadTemplate("prefabs/loopB.json"), b);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(TemplateTest, ABrokenTemplateIsRefusedOnceAndEachUseIsReported) {
    const std::string scene =
        R"({"objects": [{"name": "Holder", "components": [{"type": "Everything",
              "fields": {"prefab": {"template": "prefabs/broken.json"}, "i": 2}}]}]})";
    Load(scene);
    Load(scene);
    auto errors = Errors();
    // Three errors from two loads: the file's own fault is logged once, then each load adds a line
    // for the field that wanted it.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(
        errors[0].find("prefabs/broken.json: /objects: a template file holds exactly one root"),
        std::string::npos)
        << errors[0];
    for (int i : {1, 2})
        EXPECT_NE(errors[i].find(
                      "inline.json: /objects/0/components/0/fields/prefab (Holder, Everything): "
                      "template 'prefabs/broken.json' cannot be loaded"),
                  std::string::npos)
            << errors[i];
    EXPECT_EQ(world.FindPath("Holder")->GetComponent<Everything>()->i, 2);
}

TEST_F(TemplateTest, ATemplatePathOutsideTheRootIsRefused) {
    // Other tests load card.json successfully, so it is the climb through .. that gets this path
    // refused.
    EXPECT_EQ(loader.LoadTemplate("../data/prefabs/card.json"), nullptr);
    EXPECT_EQ(ErrorCount(), 1);
    EXPECT_TRUE(engine::Log::Contains("refused"));
}

TEST_F(TemplateTest, ForgottenTemplatesAreDestroyedAndLoadedAfresh) {
    GameObject* card = loader.LoadTemplate("prefabs/card.json");
    ASSERT_NE(card, nullptr);
    // A Ref does not keep its object alive: it turns false once the object is destroyed, yet still
    // gives the old Id.
    engine::Ref<GameObject> old = card;
    loader.ForgetTemplates();
    Step();
    EXPECT_FALSE(old);
    GameObject* again = loader.LoadTemplate("prefabs/card.json");
    ASSERT_NE(again, nullptr);
    // Ids are compared rather than addresses, because a new object may land in freed memory.
    EXPECT_NE(engine::Ref<GameObject>(again).Id(), old.Id());
}

}  // namespace
}  // namespace scenetest
