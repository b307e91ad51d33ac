// The generated scenes read the way the loader reads them: every pager panel
// and check item filled, every reference inside the file, every asset one
// that is baked or written, and every scene index the one of the scene the
// button is for.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "tests/lessongen/scene_walk.h"
#include "tools/baker/catalogue.h"

namespace {

using nlohmann::json;
using walk::Find;

// One generated scene with its name from the content tables, kept together so that failures can
// say which scene they are about.
struct Generated {
    std::string name;
    json scene;
};

// Generates the menu, then the lessons, then the checks, once for the whole test program. The
// tests share this result, which is const so that none can change what another reads.
const std::vector<Generated>& AllScenes() {
    static const std::vector<Generated> scenes = [] {
        std::vector<Generated> all;
        const content::Content& c = walk::Tables();
        all.push_back({c.menu.scene, lessongen::MenuScene(c, walk::Table(), walk::Assets())});
        for (const content::Lesson& l : c.lessons)
            all.push_back({l.scene, lessongen::LessonScene(c, l, walk::Table(), walk::Assets())});
        for (const content::Check& k : c.checks)
            all.push_back({k.scene, lessongen::CheckScene(c, k, walk::Table(), walk::Assets())});
        return all;
    }();
    return scenes;
}

// Throws for an unknown name instead of returning null, so a misspelt name fails the test at once.
// The reference points into the static list and stays valid.
const json& SceneNamed(const std::string& name) {
    for (const Generated& g : AllScenes())
        if (g.name == name) return g.scene;
    throw std::runtime_error("no generated scene " + name);
}

// An object without an "active" key counts as switched on, so only objects that start hidden need
// to say so.
bool Active(const json& object) {
    return object.value("active", true);
}

// The path a scene should hold for one of an item's voices: the file name from the content tables,
// placed under the baked folder.
std::string Voice(const content::Category& c, const content::Item& item, content::Voice v) {
    return walk::Assets().Baked(content::ItemVoice(c, item, v));
}

TEST(GeneratedScenes, EveryObjectReferenceNamesAnObjectOfItsOwnScene) {
    for (const Generated& g : AllScenes()) {
        int refs = 0;
        walk::ForEachObjectRef(g.scene, [&](const std::string& where, const std::string& path) {
            ++refs;
            // Find starts from the roots of the same scene, so a path that exists only in another
            // scene fails. The place in the message leads to the value that holds the reference.
            EXPECT_NE(Find(g.scene, path), nullptr) << g.name << where << " names " << path;
        });
        // Guards against an empty pass: if the walk stopped recognising references, the check
        // inside it would never run.
        EXPECT_GT(refs, 10) << g.name;
    }
}

TEST(GeneratedScenes, EveryAssetIsBakedOrWrittenBesideTheScenes) {
    baker::BakeConfig config;
    // The baker's configuration holds a shared pointer, so it gets its own copy of the tables;
    // what it lists then comes from the same content as the scenes.
    config.content = std::make_shared<content::Content>(walk::Tables());
    std::set<std::string> baked;
    for (const baker::BakeItem& item : baker::ItemsOf(config, "")) baked.insert(item.output);
    // The baker lists its outputs without the baked folder, while scenes name them with it. The
    // prefix, slash included, is cut off before the lookup.
    const std::string prefix = walk::Assets().baked + "/";
    for (const Generated& g : AllScenes())
        walk::ForEachAsset(g.scene, [&](const std::string& type, const std::string& path) {
            // rfind with position 0 can only match at the very start, so this asks whether the
            // path begins with the prefix. Other paths must be files in the source assets.
            if (path.rfind(prefix, 0) == 0)
                EXPECT_TRUE(baked.count(path.substr(prefix.size()))) << g.name << ": " << path;
            else
                EXPECT_TRUE(
                    std::filesystem::is_regular_file(std::string(KIDS_ASSETS_DIR) + "/" + path))
                    << g.name << ": " << type << " " << path;
        });
}

TEST(LessonScenes, EveryPagerPanelIsFilledAndOnlyTheFirstShows) {
    const content::Content& c = walk::Tables();
    for (const content::Lesson& lesson : c.lessons) {
        const json& scene = SceneNamed(lesson.scene);
        const json* pager = walk::Fields(scene, "Pager", lesson.pager);
        ASSERT_NE(pager, nullptr) << lesson.scene;
        const int count = lesson.items.count;
        // Goes through the pager's full size and not just the lesson's items, so that surplus
        // fields are checked too. With 10 items on the 26-panel pager, Learn1 to Learn10 must be
        // there and Learn11 to Learn26 must not.
        for (int n = 1; n <= content::PagerSize(lesson.pager); ++n) {
            const std::string field = "Learn" + std::to_string(n);
            if (n > count) {
                EXPECT_FALSE(pager->contains(field)) << lesson.scene << " " << field;
                continue;
            }
            // Has to stop the test here: the next line reads the field with operator[] on const
            // JSON, which requires the key to exist.
            ASSERT_TRUE(pager->contains(field)) << lesson.scene << " " << field;
            const json* panel = Find(scene, (*pager)[field]["object"]);
            ASSERT_NE(panel, nullptr) << lesson.scene << " " << field;
            // Panel 1 must be on and the others off, or a lesson would open with several panels on
            // top of each other.
            EXPECT_EQ(Active(*panel), n == 1) << lesson.scene << " " << field;
        }
        // Ten panels on the 26-panel pager need both markers to cycle.
        const bool markers = lesson.pager == "Learn_Cntrol" && count == 10;
        // Compares for equality, so the markers are also refused on lessons that do not need them.
        EXPECT_EQ(pager->contains("START_PANNEL"), markers) << lesson.scene;
        EXPECT_EQ(pager->contains("END_PANNEL"), markers) << lesson.scene;
        // Prev and Next drive this scene's pager.
        for (const char* button : {"Canvas/Nav/Prev", "Canvas/Nav/Next"}) {
            const std::vector<json> clicks = walk::Clicks(scene, button);
            ASSERT_FALSE(clicks.empty()) << lesson.scene << " " << button;
            // Only the first binding is held to the pager; a button may have further bindings
            // after it.
            EXPECT_EQ(clicks[0]["script"], lesson.pager);
        }
    }
}

TEST(LessonScenes, LetterScreensShowTheirOwnLetterWithItsThreeSounds) {
    const content::Content& c = walk::Tables();
    const content::Category& alphabet = *c.Find("alphabet");
    const json& scene = SceneNamed("LessonAlphabet");
    for (int n = 1; n <= 26; ++n) {
        // Screens count from 1 and items from 0, so screen 1 shows items[0] and screen 26 shows
        // items[25].
        const content::Item& item = alphabet.items[static_cast<size_t>(n - 1)];
        const std::string L = item.key;
        const std::string panel = "Canvas/Panels/" + lessongen::Numbered("Panel", n);
        const json* letters = walk::Fields(scene, panel, "LettersControl");
        const json* sounds = walk::Fields(scene, panel, "NewButtonsLearn");
        ASSERT_TRUE(letters && sounds) << panel;
        // Two scripts on the panel each keep their own copy of the letter. They must agree, or the
        // picture and the sounds would belong to different letters.
        EXPECT_EQ((*letters)["LetterToShow"], L);
        EXPECT_EQ((*sounds)["LetterToShow"], L);
        // The letter is part of the field names: for key "A" the script needs both LearnA and
        // LearnASmall.
        EXPECT_TRUE(letters->contains("Learn" + L) && letters->contains("Learn" + L + "Small"))
            << L;
        // The number chooses which colour fields must be set: 2 calls for BallonColor2 and
        // BallonColorBob2. The fields for the other numbers are not checked.
        const int balloon = (*letters)["BallonToShow"];
        EXPECT_TRUE(balloon >= 1 && balloon <= 4);
        EXPECT_TRUE(letters->contains("BallonColor" + std::to_string(balloon)));
        EXPECT_TRUE(letters->contains("BallonColorBob" + std::to_string(balloon)));
        // The field's ending tells the three clips apart: none for the letter's name, "_txt" for
        // the word and "_Icon" for the sentence. Swapping two would still give baked files, so
        // only this comparison notices.
        EXPECT_EQ((*sounds)["Letter_Sound" + L]["clip"],
                  Voice(alphabet, item, content::Voice::Name));
        EXPECT_EQ((*sounds)["Letter_Sound" + L + "_txt"]["clip"],
                  Voice(alphabet, item, content::Voice::Word));
        EXPECT_EQ((*sounds)["Letter_Sound" + L + "_Icon"]["clip"],
                  Voice(alphabet, item, content::Voice::Sentence));
        const json* word = Find(scene, panel + "/Word");
        ASSERT_NE(word, nullptr);
        EXPECT_EQ((*walk::Component(*word, "Text"))["text"], item.word);
    }
}

TEST(LessonScenes, NumberScreensCountTheirNumberInThings) {
    const content::Content& c = walk::Tables();
    for (const char* name : {"LessonNumbers1", "LessonNumbers2"}) {
        const json& scene = SceneNamed(name);
        const content::Lesson* lesson = nullptr;
        // The lesson entry is needed for its range, as the scene itself does not say which number
        // its first panel stands for.
        for (const content::Lesson& l : c.lessons)
            if (l.scene == name) lesson = &l;
        ASSERT_NE(lesson, nullptr);
        for (int n = 1; n <= lesson->items.count; ++n) {
            // Panels start again at 1 in each scene while the numbers run on. If a lesson's range
            // starts at 11, panel 1 is number 11 and panel 3 is number 13.
            const int number = lesson->items.first + n - 1;
            const std::string panel = "Canvas/Panels/" + lessongen::Numbered("Panel", n);
            const json* fields = walk::Fields(scene, panel, "New_Numbers_Control");
            ASSERT_NE(fields, nullptr) << panel;
            // The script's number code is a single character: 1 to 9 are the digits themselves, 10
            // becomes 'A', 11 'B', and 20 would be 'K'.
            const std::string code = number <= 9 ? std::string(1, char('0' + number))
                                                 : std::string(1, char('A' + number - 10));
            EXPECT_EQ((*fields)["NumberToShow"], code) << name << " " << number;
            EXPECT_TRUE(fields->contains("NUM_" + std::to_string(number)));
            EXPECT_TRUE(fields->contains("NUM_SOUND_" + std::to_string(number)));
            const json* picture = Find(scene, panel + "/Picture");
            ASSERT_NE(picture, nullptr);
            // The picture has one child for each thing to count, so the number of children is the
            // number taught.
            EXPECT_EQ((*picture)["children"].size(), static_cast<size_t>(number))
                << name << " " << number;
        }
    }
}

TEST(CheckScenes, EveryItemHasItsStagesAndOneRightBalloon) {
    const content::Content& c = walk::Tables();
    for (const content::Check& check : c.checks) {
        const json& scene = SceneNamed(check.scene);
        const json* fields = walk::Fields(scene, "Check", check.controller);
        ASSERT_NE(fields, nullptr) << check.scene;
        // The size comes from the controller and not from the check's item list, so a scene with
        // too few filled stages fails.
        const int count = content::CheckSize(check.controller);
        ASSERT_NE(Find(scene, (*fields)["Intro"]["object"]), nullptr);
        for (int i = 1; i <= count; ++i) {
            const std::string si = std::to_string(i);
            for (const char* stage : {"AL", "BL", "LearnSound"})
                EXPECT_TRUE(fields->contains(stage + si)) << check.scene << " " << stage << si;
            // Controllers differ in what an item needs besides its stages: LearnControl2 takes a
            // second sound, the others a pair of balloon objects.
            if (check.controller == "LearnControl2")
                EXPECT_TRUE(fields->contains("LearnSecondSound" + si)) << check.scene << " " << si;
            else
                EXPECT_TRUE(fields->contains("Ballon" + si) && fields->contains("BallonBob" + si));
            // The B stage's path is read from the controller's field and then used as the parent
            // of the balloons, so the balloons checked are those of the stage the controller will
            // show.
            const std::string b = (*fields)["BL" + si]["object"];
            const json* stageB = Find(scene, b);
            ASSERT_NE(stageB, nullptr);
            // A B stage left on in the file would be visible from the start and would be picked up
            // by the controller's scan for the active item.
            EXPECT_FALSE(Active(*stageB));
            // Counts bindings over the three balloons, so it fails when no balloon is right, when
            // two are, and when one balloon is bound to the check twice.
            int right = 0;
            for (int k = 1; k <= 3; ++k) {
                for (const json& click : walk::Clicks(scene, b + "/Balloon" + std::to_string(k)))
                    if (click["operation"] == "LearnACheck") ++right;
            }
            EXPECT_EQ(right, 1) << check.scene << " item " << i;
        }
        // Together with the loop above this pins the item count from both sides: the stage of the
        // last item exists and one past it does not.
        EXPECT_FALSE(fields->contains("AL" + std::to_string(count + 1)));
    }
}

TEST(CheckScenes, TheNextButtonBringsTheNextItemsBalloonBack) {
    for (const char* name : {"CheckLetters", "CheckCalendar"}) {
        const json& scene = SceneNamed(name);
        // Converts to std::string because comparing two const char pointers would compare
        // addresses and not the text.
        const int count = name == std::string("CheckLetters") ? 26 : 19;
        for (int i = 1; i <= count; ++i) {
            const std::string a = "Canvas/Items/" + lessongen::Numbered("Item", i) + "/A";
            const json* show = walk::Fields(scene, a, "Show_FIx");
            ASSERT_NE(show, nullptr) << a;
            // Wraps to the first item after the last one: with 26 items, 25 leads to 26 and 26
            // leads to 1; with 19 items, 19 leads to 1.
            const int next = i % count + 1;
            const std::string nextB = "Canvas/Items/" + lessongen::Numbered("Item", next) + "/B/";
            const std::string balloon = (*show)["Show_Letter"]["object"];
            // The prefix ends in a slash, so the target must lie below the next item's B stage and
            // cannot be the stage itself.
            EXPECT_EQ(balloon.rfind(nextB, 0), 0u) << a << " -> " << balloon;
            // The target must also be the balloon that calls LearnACheck; bringing back a wrong
            // one would leave the item without its answer.
            bool right = false;
            for (const json& click : walk::Clicks(scene, balloon))
                right = right || click["operation"] == "LearnACheck";
            EXPECT_TRUE(right) << a << " brings back " << balloon << ", not the right balloon";
        }
    }
}

TEST(SceneIndexes, EveryFadeLeadsToTheSceneItsButtonIsFor) {
    const content::Content& c = walk::Tables();
    const lessongen::SceneTable& table = walk::Table();
    const json& menu = SceneNamed(c.menu.scene);
    for (int page = 0; page < 2; ++page) {
        const auto& targets = page == 0 ? c.menu.firstPage : c.menu.secondPage;
        for (size_t i = 0; i < targets.size(); ++i) {
            // Button names and targets are matched by position: entry i of either page belongs to
            // field i, and the second page's buttons add a "2" to the name.
            const std::string button =
                "Canvas/Menu/Pages/" + lessongen::MenuFields()[i] + (page ? "2" : "");
            const int index = walk::ArgumentOf(walk::Clicks(menu, button), "FadeToLevel");
            // ArgumentOf gives -1 when the button has no such binding. Both bounds must hold
            // before the value is used as an index below.
            ASSERT_GE(index, 0) << button;
            ASSERT_LT(index, static_cast<int>(table.names.size())) << button;
            // Compares names and not indexes, so the test still holds when scenes are added to the
            // build list or moved within it.
            EXPECT_EQ(table.names[static_cast<size_t>(index)], targets[i]) << button;
        }
    }
    EXPECT_EQ(walk::ArgumentOf(walk::Clicks(menu, "Canvas/Menu/Album"), "FadeToLevel"),
              table.IndexOf("Album"));
    // Lessons and checks go home to the menu, by the button and by the back key.
    const int menuIndex = table.IndexOf(c.menu.scene);
    for (const Generated& g : AllScenes()) {
        // The menu is where the others return to, so the home button and back key are not asked of
        // it.
        if (g.name == c.menu.scene) continue;
        const std::vector<json> home = walk::Clicks(g.scene, "Canvas/Bar/Home");
        int loaders = 0;
        for (const json& b : home)
            if (b["operation"] == "FadeToLevel") {
                EXPECT_EQ(b["argument"], menuIndex) << g.name;
                ++loaders;
            }
        // Two bindings on the button carry the index, and a match in just one of them is not
        // enough. That is why they are counted here instead of using ArgumentOf, which stops at
        // the first.
        EXPECT_EQ(loaders, 2) << g.name << ": both loading fades learn the index";
        // The order of the bindings matters: the interstitial call has to come after both fades.
        EXPECT_EQ(home.back()["operation"], "DisplayInterstitial") << g.name;
        const json* back = walk::Fields(g.scene, "BackKey", "EscapeEvent");
        ASSERT_NE(back, nullptr) << g.name;
        // The back key's binding holds its argument as text, unlike the button's whole number, so
        // the index is turned into a string before comparing. ArgumentOf would skip it.
        EXPECT_EQ((*back)["escapeEvent"][0]["argument"], std::to_string(menuIndex)) << g.name;
    }
}

// The album's way back (a template it makes at run time): its home button
// and back key pass the menu's index in the build list it is made from.
TEST(SceneIndexes, TheTracingScenesWayBackLeadsToTheMenu) {
    const content::Content& c = walk::Tables();
    lessongen::SceneTable moved = walk::Table();
    // Holds the address of moved, so the names inserted on the next line are seen in the loop.
    const lessongen::SceneTable* tables[] = {&walk::Table(), &moved};
    // Two extra names after the start screen move the menu from index 1 to 3. A template with a
    // fixed index would pass with the real table and fail with this one.
    moved.names.insert(moved.names.begin() + 1, {"Extra1", "Extra2"});
    for (const lessongen::SceneTable* table : tables) {
        const int menuIndex = table->IndexOf(c.menu.scene);
        const json made = lessongen::MenuReturnTemplate(c, *table, walk::Assets());
        // Stops here if the root count is wrong, since the paths below all start from the single
        // root MenuReturn.
        ASSERT_EQ(made["objects"].size(), 1u) << "a template has one root";
        EXPECT_EQ(walk::ArgumentOf(walk::Clicks(made, "MenuReturn/Canvas/Home"), "FadeToLevel"),
                  menuIndex);
        const json* back = walk::Fields(made, "MenuReturn/BackKey", "EscapeEvent");
        ASSERT_NE(back, nullptr);
        EXPECT_EQ((*back)["escapeEvent"][0]["operation"], "FadeToLevel");
        EXPECT_EQ((*back)["escapeEvent"][0]["argument"], std::to_string(menuIndex));
        // References are looked up within the template alone, so it does not depend on objects of
        // the scene it is placed in.
        walk::ForEachObjectRef(made, [&](const std::string& where, const std::string& path) {
            EXPECT_NE(Find(made, path), nullptr) << where << " names " << path;
        });
    }
}

TEST(MenuScene, ThePagePairsAndTheConsentGate) {
    const json& menu = SceneNamed(walk::Tables().menu.scene);
    const json* control = walk::Fields(menu, "MenuPages", "MenuControl");
    ASSERT_NE(control, nullptr);
    for (const std::string& field : lessongen::MenuFields())
        for (const std::string& name : {field, field + "2"}) {
            // Each menu field has a partner with "2" added. Only the unsuffixed one may be active
            // in the file, so the menu opens on its first page.
            ASSERT_TRUE(control->contains(name)) << name;
            const json* object = Find(menu, (*control)[name]["object"]);
            ASSERT_NE(object, nullptr) << name;
            EXPECT_EQ(Active(*object), name == field) << name;
        }
    // What the prompt lets in waits switched off in the file.
    const json* gate = walk::Fields(menu, "Canvas/Consent", "ADS_OK");
    ASSERT_NE(gate, nullptr);
    for (const char* field : {"AdsControl", "MENU", "FAID_INTRO"}) {
        // Follows the gate's own fields to the objects, so what is checked is what the script
        // refers to, whatever those objects are called.
        const json* object = Find(menu, (*gate)[field]["object"]);
        ASSERT_NE(object, nullptr) << field;
        EXPECT_FALSE(Active(*object)) << field;
    }
    const json* exit = walk::Fields(menu, "Exit", "NewExitControl2");
    ASSERT_NE(exit, nullptr);
    for (const char* q : {"Que1", "Que2", "Que3"}) EXPECT_TRUE(exit->contains(q)) << q;
}

}  // namespace
