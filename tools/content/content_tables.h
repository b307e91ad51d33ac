#pragma once
// The lesson content tables (assets/lessons/*.json): the items of each
// category, which lesson and check scenes show them, and the menu's pages.
// The baker and the scene generator both read them through here, and both
// name the baked pictures and voices through the functions at the end, so an
// item's art and sound are made and referred to under one name.
#include <string>
#include <vector>

namespace content {

// What a category's screens show: letter screens, number screens (a picture
// with that many things to count) or picture screens with sound triggers.
enum class Kind { Letters, Numbers, Pictures };

struct Item {
    std::string key;       // "A", "7", "cow": unique in its category, file-name safe
    std::string word;      // on screen and spoken
    char32_t picture = 0;  // the colour emoji that shows it
    std::string sentence;  // the second sound: "A is for apple", "The cow says moo"
};

struct Category {
    std::string name;  // "alphabet": the file's stem
    std::string title;
    Kind kind = Kind::Pictures;
    char32_t picture = 0;  // the menu button's picture
    std::vector<Item> items;
};

// Items first .. first + count - 1 of a category, counted from 1.
struct Range {
    std::string category;
    int first = 1, count = 0;
};

struct Lesson {
    std::string scene;
    std::string pager;  // "Learn_Cntrol", "Learn_Control_2" or "Learn_Control_3"
    Range items;
};

struct Check {
    std::string scene, title;
    std::string controller;  // "AlphabetControl", "NumberControl" or "LearnControl2"
    std::vector<Range> parts;
};

struct Menu {
    std::string scene;
    // Where the buttons of the two pages lead, one per category in category order.
    std::vector<std::string> firstPage, secondPage;
};

struct Content {
    std::vector<Category> categories;  // in menu order
    std::vector<Lesson> lessons;
    std::vector<Check> checks;
    Menu menu;

    const Category* Find(const std::string& name) const;
    // The items of a range; empty when it does not fit its category.
    std::vector<const Item*> ItemsOf(const Range& range) const;
    // The items of a check, its parts one after another.
    std::vector<const Item*> ItemsOf(const Check& check) const;
    // The category an item belongs to.
    const Category* CategoryOf(const Item* item) const;
};

// Reads dir/app.json and the category files it names, and checks them; false
// with "file: where: what" in error.
bool ReadContent(const std::string& dir, Content& out, std::string& error);
// The tables of dir, read once and kept for the program's life; throws
// std::runtime_error with ReadContent's message when they do not read (tests
// and benchmarks, where a broken table is a setup fault).
const Content& ContentOf(const std::string& dir);
// The files ReadContent reads (for build dependencies).
std::vector<std::string> ContentFiles(const std::string& dir, const Content& content);

// Panels of each pager, and items of each check controller; 0 for an unknown name.
int PagerSize(const std::string& pager);
int CheckSize(const std::string& controller);

// --- names of the baked assets, relative to the baked folder ---

// The picture of an emoji.
std::string PictureSprite(char32_t picture);
// The sounds of an item: its name (a letter's name, else the word), its word
// and its sentence. Non-letters share one file for the name and the word.
enum class Voice { Name, Word, Sentence };
std::string ItemVoice(const Category& category, const Item& item, Voice voice);
// A spoken title of the menu (a category or a check).
std::string TitleVoice(const std::string& name);

struct SpriteNeed {
    std::string file;
    char32_t picture;
};
struct VoiceNeed {
    std::string file;
    std::string text;
};
// Everything the content needs baked, each file once, in table order.
std::vector<SpriteNeed> PicturesToBake(const Content& content);
std::vector<VoiceNeed> VoicesToBake(const Content& content);

}  // namespace content
