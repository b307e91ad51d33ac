// The content tables: the real ones read cleanly; a broken copy is refused
// with the file and the place named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/lessongen/scene_walk.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TEST(ContentTables, TheRealTablesFitTheirPagersAndChecks) {
    const content::Content& c = walk::Tables();
    ASSERT_EQ(c.categories.size(), 6u);
    for (const content::Lesson& lesson : c.lessons) {
        const int size = content::PagerSize(lesson.pager);
        const int count = static_cast<int>(c.ItemsOf(lesson.items).size());
        // The item count must equal the pager's size, with one exception: 10 items on
        // Learn_Cntrol, which then needs its start and end markers to cycle.
        EXPECT_TRUE(count == size || (lesson.pager == "Learn_Cntrol" && count == 10))
            << lesson.scene;
    }
    for (const content::Check& check : c.checks)
        EXPECT_EQ(static_cast<int>(c.ItemsOf(check).size()), content::CheckSize(check.controller))
            << check.scene;
    // Every item of every category is shown by some lesson.
    for (const content::Category& category : c.categories) {
        // Adds up the items of the lessons that draw on this category; the total has to match the
        // category's own item count.
        size_t shown = 0;
        for (const content::Lesson& lesson : c.lessons)
            if (lesson.items.category == category.name) shown += c.ItemsOf(lesson.items).size();
        EXPECT_EQ(shown, category.items.size()) << category.name;
    }
}

TEST(ContentTables, EveryItemHasItsWordSentenceAndPictureBaked) {
    const content::Content& c = walk::Tables();
    std::set<std::string> voices, pictures;
    for (const content::VoiceNeed& v : content::VoicesToBake(c)) {
        EXPECT_FALSE(v.text.empty()) << v.file;
        // insert().second is false when the file name is already in the set, so two voice lines
        // that would be baked to one file fail here.
        EXPECT_TRUE(voices.insert(v.file).second) << v.file << " twice";
    }
    // Unlike the voices, picture files may repeat without failing; the set only answers the
    // lookups below.
    for (const content::SpriteNeed& s : content::PicturesToBake(c)) pictures.insert(s.file);
    for (const content::Category& category : c.categories)
        for (const content::Item& item : category.items) {
            // Looks up three voice files per item, each named by ItemVoice, the same function the
            // scene tests use to work out the expected clips.
            for (content::Voice v :
                 {content::Voice::Name, content::Voice::Word, content::Voice::Sentence})
                EXPECT_TRUE(voices.count(content::ItemVoice(category, item, v))) << item.key;
            EXPECT_TRUE(pictures.count(content::PictureSprite(item.picture))) << item.key;
        }
}

// A copy of the real tables with one file changed.
class BrokenTables : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder carries the running test's name, so the tests of this fixture do not share
        // files. Clearing it first removes what an interrupted run left behind, which would
        // otherwise make copy_file fail on an existing target.
        dir_ = fs::path(KIDS_TEST_TMP) /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const auto& entry : fs::directory_iterator(KIDS_CONTENT_DIR))
            fs::copy_file(entry.path(), dir_ / entry.path().filename());
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Parses one copied file, lets the callback change the parsed value, and writes it back over
    // the copy; the source tables stay as they are. The temporary output stream closes at the end
    // of its statement, so the file is complete before Refusal reads it.
    void Edit(const std::string& file, const std::function<void(json&)>& change) {
        std::ifstream in(dir_ / file);
        json j = json::parse(in);
        change(j);
        std::ofstream(dir_ / file) << j.dump(1);
    }
    // Reads the edited folder and returns the error text. If the tables are accepted after all,
    // the expectation fails but the function still returns, and the caller's search of the text
    // gives the second half of the diagnosis.
    std::string Refusal() {
        content::Content c;
        std::string error;
        EXPECT_FALSE(content::ReadContent(dir_.string(), c, error));
        return error;
    }
    fs::path dir_;
};

TEST_F(BrokenTables, AKeyUsedTwice) {
    // Indexes in the error count from zero and point at the later of the two equal keys, so item 1
    // is named and not item 0.
    Edit("animals.json", [](json& j) { j["items"][1]["key"] = j["items"][0]["key"]; });
    const std::string error = Refusal();
    EXPECT_NE(error.find("animals.json: /items/1/key"), std::string::npos) << error;
}

TEST_F(BrokenTables, AKeyThatCannotNameAFile) {
    // A key becomes part of file names, and "../" would lead out of the output folder.
    Edit("fruits.json", [](json& j) { j["items"][2]["key"] = "../apple"; });
    EXPECT_NE(Refusal().find("fruits.json: /items/2/key"), std::string::npos);
}

TEST_F(BrokenTables, ALessonThatLeavesPanelsEmpty) {
    Edit("app.json", [](json& j) { j["lessons"][3]["count"] = 11; });
    const std::string error = Refusal();
    // Both the place and the pager's name must appear, since the count is only wrong in relation
    // to that pager.
    EXPECT_NE(error.find("/lessons/3"), std::string::npos) << error;
    EXPECT_NE(error.find("Learn_Control_2"), std::string::npos) << error;
}

TEST_F(BrokenTables, ACheckShortOfItsControllersItems) {
    // Only one part is changed, yet the check as a whole is refused: its items are counted over
    // the parts together and held against the controller's size.
    Edit("app.json", [](json& j) { j["checks"][2]["parts"][1]["count"] = 11; });
    const std::string error = Refusal();
    EXPECT_NE(error.find("/checks/2"), std::string::npos) << error;
    EXPECT_NE(error.find("LearnControl2"), std::string::npos) << error;
}

TEST_F(BrokenTables, ARangePastTheEndOfItsCategory) {
    // The count stays as it was; moving the start to 12 is enough to push the end of the range
    // past the last item.
    Edit("app.json", [](json& j) { j["lessons"][2]["first"] = 12; });
    EXPECT_NE(Refusal().find("/lessons/2"), std::string::npos);
}

TEST_F(BrokenTables, LettersOutOfOrder) {
    // After the swap index 3 holds the fifth letter where the fourth belongs, so the first wrong
    // place is 3 and not 4.
    Edit("alphabet.json", [](json& j) { std::swap(j["items"][3], j["items"][4]); });
    EXPECT_NE(Refusal().find("alphabet.json: /items/3/key"), std::string::npos);
}

TEST_F(BrokenTables, APictureThatIsNoCodePoint) {
    // D800 is well-formed hexadecimal but falls in the surrogate range, which Unicode sets aside
    // and never assigns to a character.
    Edit("days.json", [](json& j) { j["items"][0]["picture"] = "D800"; });
    EXPECT_NE(Refusal().find("days.json: /items/0/picture"), std::string::npos);
}

}  // namespace
