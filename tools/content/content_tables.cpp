/*
 * Loads the lesson tables from JSON into a Content, stopping at the first broken rule, and derives
 * from it the names and lists of the pictures and voices to bake. ReadContent reads app.json, then
 * the category files, then lessons, checks and menu, in that order because the later parts are
 * tested against the categories already loaded. A Reader holds the first error of a file until the
 * caller copies it out. The Item pointers from ItemsOf point into the Content, so they last only
 * while its categories stay in place and unchanged.
 */
#include "tools/content/content_tables.h"
#include "tools/content/sound_files.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace content {

namespace {

using nlohmann::json;

// Typed access to the fields of one JSON file. The getters return true with the value in out, or
// record an error and return false, so calls can be chained and stop at the first failure.
struct Reader {
    std::string file;
    std::string error;

    // Keeps the first message only, and returns false so that a getter can end with it. The where
    // text is a path inside the file, such as /items/3/key.
    bool Fail(const std::string& where, const std::string& what) {
        if (error.empty()) error = file + ": " + where + ": " + what;
        return false;
    }
    // An empty string counts as missing, so callers need no test of their own for it.
    bool String(const json& j, const std::string& key, const std::string& where, std::string& out) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_string() || it->get<std::string>().empty())
            return Fail(where + "/" + key, "must be a non-empty string");
        out = it->get<std::string>();
        return true;
    }
    // A number written with a fraction is refused, even 3.0, because the parser stores it as
    // floating point.
    bool Int(const json& j, const std::string& key, const std::string& where, int& out) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer())
            return Fail(where + "/" + key, "must be an integer");
        out = it->get<int>();
        return true;
    }
    // Appends to out, so the entries before a bad one are still there after a failure. An empty
    // array passes.
    bool Strings(const json& j, const std::string& key, const std::string& where,
                 std::vector<std::string>& out) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_array()) return Fail(where + "/" + key, "must be an array");
        for (size_t i = 0; i < it->size(); ++i) {
            if (!(*it)[i].is_string())
                return Fail(where + "/" + key + "/" + std::to_string(i), "must be a string");
            out.push_back((*it)[i].get<std::string>());
        }
        return true;
    }
    // A code point written in hex ("1F34E").
    bool Picture(const json& j, const std::string& key, const std::string& where, char32_t& out) {
        std::string hex;
        if (!String(j, key, where, hex)) return false;
        unsigned long value = 0;
        for (char c : hex) {
            const bool digit =
                (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
            if (!digit || hex.size() > 6)
                return Fail(where + "/" + key, "'" + hex + "' is not a hex code point");
        }
        // String has ruled out an empty text and the loop has left one to six hex digits, so stoul
        // cannot throw and the value is at most 0xFFFFFF.
        value = std::stoul(hex, nullptr, 16);
        // Unicode ends at 10FFFF, and D800 to DFFF are surrogates, which are not characters by
        // themselves. "1F34E" passes as 127822, while "D83C" does not.
        if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return Fail(where + "/" + key, "'" + hex + "' is not a code point");
        out = static_cast<char32_t>(value);
        return true;
    }
};

bool ReadJson(const std::string& path, json& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions turned off, broken text comes back as a discarded value and is reported
    // through error like a file of the wrong shape.
    out = json::parse(text.str(), nullptr, false);
    if (out.is_discarded() || !out.is_object()) {
        error = path + ": is not a JSON object";
        return false;
    }
    return true;
}

// Keys become file names and field values: letters, digits and '-' only.
bool SafeKey(const std::string& key) {
    // Category names, item keys and scene names all pass through here. Without dots or slashes a
    // key stays a single part of a path when it is joined into one.
    if (key.empty() || key.size() > 32) return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '-'))
            return false;
    return true;
}

// Reads one category file into out, which has to arrive empty because items are appended. The kind
// is settled before the items, since the rules for their keys depend on it. After a failure out
// may be partly filled.
bool ReadCategory(const std::string& dir, const std::string& name, Category& out,
                  std::string& error) {
    Reader r{dir + "/" + name + ".json", ""};
    // The name comes from app.json, so it is tested before any file is opened and the error points
    // at app.json.
    if (!SafeKey(name)) {
        error = dir + "/app.json: /categories: '" + name + "' is not a usable category name";
        return false;
    }
    json j;
    if (!ReadJson(r.file, j, error)) return false;
    out.name = name;
    std::string kind, stated;
    if (!r.String(j, "category", "", stated) || !r.String(j, "title", "", out.title) ||
        !r.String(j, "kind", "", kind) || !r.Picture(j, "picture", "", out.picture)) {
        error = r.error;
        return false;
    }
    // A table copied to a new file name without changing this field is caught here.
    if (stated != name) {
        error = r.file + ": /category: says '" + stated + "', the file is " + name;
        return false;
    }
    if (kind == "letters")
        out.kind = Kind::Letters;
    else if (kind == "numbers")
        out.kind = Kind::Numbers;
    else if (kind == "pictures")
        out.kind = Kind::Pictures;
    else {
        error = r.file + ": /kind: '" + kind + "' is not letters, numbers or pictures";
        return false;
    }
    const auto items = j.find("items");
    if (items == j.end() || !items->is_array() || items->empty()) {
        error = r.file + ": /items: must be a non-empty array";
        return false;
    }
    std::set<std::string> keys;
    for (size_t i = 0; i < items->size(); ++i) {
        const std::string at = "/items/" + std::to_string(i);
        const json& e = (*items)[i];
        Item item;
        if (!e.is_object() || !r.String(e, "key", at, item.key) ||
            !r.String(e, "word", at, item.word) || !r.Picture(e, "picture", at, item.picture) ||
            !r.String(e, "sentence", at, item.sentence)) {
            // An entry that is not an object never reaches the reader, so r.error is still empty
            // and the message has to be made here.
            error = r.error.empty() ? r.file + ": " + at + ": must be an object" : r.error;
            return false;
        }
        if (!SafeKey(item.key)) {
            error = r.file + ": " + at + "/key: '" + item.key + "' may hold letters, digits, '-'";
            return false;
        }
        // A repeated key would give two items of the category the same voice files, since
        // ItemVoice builds the name from the category and the key.
        if (!keys.insert(item.key).second) {
            error = r.file + ": " + at + "/key: '" + item.key + "' is used twice";
            return false;
        }
        // The screens select their letter or number by the key.
        if (out.kind == Kind::Letters &&
            item.key != std::string(1, static_cast<char>('A' + static_cast<int>(i)))) {
            // The key follows from the position: item 0 has to be "A", item 2 has to be "C".
            error = r.file + ": " + at + "/key: letters run A to Z in order";
            return false;
        }
        // Positions count from 0 and keys from 1, so item 0 is "1" and item 9 is "10". The text
        // has to match exactly, which turns down "01".
        if (out.kind == Kind::Numbers && item.key != std::to_string(i + 1)) {
            error = r.file + ": " + at + "/key: numbers run from 1 in order";
            return false;
        }
        out.items.push_back(std::move(item));
    }
    // Too many letters fail earlier: a 27th would need the key '[', which SafeKey refuses. What is
    // left to catch here is an alphabet that stops short.
    if (out.kind == Kind::Letters && out.items.size() != 26) {
        error = r.file + ": /items: the alphabet has 26 letters";
        return false;
    }
    if (out.kind == Kind::Numbers && out.items.size() > 20) {
        error = r.file + ": /items: the number screens go up to 20";
        return false;
    }
    return true;
}

// Tests only the shape of a range, and Fail supplies the false when j is not an object. Whether
// the items exist is tested by fits in ReadContent.
bool ReadRange(Reader& r, const json& j, const std::string& at, Range& out) {
    return j.is_object() ? (r.String(j, "category", at, out.category) &&
                            r.Int(j, "first", at, out.first) && r.Int(j, "count", at, out.count))
                         : r.Fail(at, "must be an object");
}

}  // namespace

// Names are compared exactly as spelled here. ReadContent refuses a lesson whose pager gives 0, so
// a new pager needs its line here before a table can use it.
int PagerSize(const std::string& pager) {
    if (pager == "Learn_Cntrol") return 26;
    if (pager == "Learn_Control_2") return 12;
    if (pager == "Learn_Control_3") return 10;
    return 0;
}

// The size is for the whole check, all its parts together, not for each part.
int CheckSize(const std::string& controller) {
    if (controller == "AlphabetControl") return 26;
    if (controller == "NumberControl") return 10;
    if (controller == "LearnControl2") return 19;
    return 0;
}

// The pointer leads into categories and is null for an unknown name. ReadContent also calls this
// while the list is still growing, to spot a name listed twice.
const Category* Content::Find(const std::string& name) const {
    for (const Category& c : categories)
        if (c.name == name) return &c;
    return nullptr;
}

// The range counts from 1 and the vector from 0. With 10 items, first 4 and count 7 reach 3 + 7 =
// 10 and fit, while count 8 reaches 11 and gives an empty list. A range that fits has at least one
// item, so callers can take empty as an error.
std::vector<const Item*> Content::ItemsOf(const Range& range) const {
    std::vector<const Item*> items;
    const Category* c = Find(range.category);
    if (!c || range.first < 1 || range.count < 1 ||
        range.first - 1 + range.count > static_cast<int>(c->items.size()))
        return items;
    for (int i = 0; i < range.count; ++i)
        items.push_back(&c->items[static_cast<size_t>(range.first - 1 + i)]);
    return items;
}

// A part that does not fit adds nothing, so the list just comes out shorter. ReadContent therefore
// tests each part by itself before it counts the total.
std::vector<const Item*> Content::ItemsOf(const Check& check) const {
    std::vector<const Item*> items;
    for (const Range& part : check.parts)
        for (const Item* item : ItemsOf(part)) items.push_back(item);
    return items;
}

// Searches by address, not by key, because two categories may use the same key. The item has to be
// one held by this Content, as ItemsOf returns; a copy of it gives null. The empty test comes
// first because front and back need at least one item.
const Category* Content::CategoryOf(const Item* item) const {
    for (const Category& c : categories)
        if (!c.items.empty() && item >= &c.items.front() && item <= &c.items.back()) return &c;
    return nullptr;
}

bool ReadContent(const std::string& dir, Content& out, std::string& error) {
    Reader r{dir + "/app.json", ""};
    json j;
    if (!ReadJson(r.file, j, error)) return false;
    // Old contents are dropped only once app.json has parsed. A failure after this point leaves
    // out partly filled, so it is to be used only when the result is true.
    out = Content{};
    std::vector<std::string> names;
    if (!r.Strings(j, "categories", "", names)) {
        error = r.error;
        return false;
    }
    for (const std::string& name : names) {
        // Find would return just the first of two categories with one name, so a repeat is refused
        // before its file is read.
        if (out.Find(name)) {
            error = r.file + ": /categories: '" + name + "' is listed twice";
            return false;
        }
        Category c;
        if (!ReadCategory(dir, name, c, error)) return false;
        out.categories.push_back(std::move(c));
    }

    // One set serves lessons, checks and the menu, so a scene name can be used once in all of
    // app.json.
    std::set<std::string> scenes;
    // Testing a name also records it, so this is called once per scene; a second call for the same
    // scene would report it as a repeat.
    auto newScene = [&](const std::string& scene, const std::string& at) {
        if (!SafeKey(scene)) return r.Fail(at, "'" + scene + "' is not a usable scene name");
        if (!scenes.insert(scene).second) return r.Fail(at, "scene '" + scene + "' is made twice");
        return true;
    };
    // The category is looked up first because ItemsOf is empty both for an unknown category and
    // for a range outside a known one, and the two get different messages.
    auto fits = [&](const Range& range, const std::string& at) {
        if (!out.Find(range.category))
            return r.Fail(at + "/category", "no category '" + range.category + "'");
        if (out.ItemsOf(range).empty())
            return r.Fail(at, "items " + std::to_string(range.first) + " to " +
                                  std::to_string(range.first + range.count - 1) +
                                  " are not all in " + range.category);
        return true;
    };

    const auto lessons = j.find("lessons");
    if (lessons == j.end() || !lessons->is_array()) {
        error = r.file + ": /lessons: must be an array";
        return false;
    }
    for (size_t i = 0; i < lessons->size(); ++i) {
        const std::string at = "/lessons/" + std::to_string(i);
        const json& e = (*lessons)[i];
        Lesson lesson;
        // The order matters: newScene and fits use fields that the calls before them fill.
        // ReadRange goes first and also catches an entry that is not an object.
        if (!ReadRange(r, e, at, lesson.items) || !r.String(e, "scene", at, lesson.scene) ||
            !r.String(e, "pager", at, lesson.pager) || !newScene(lesson.scene, at + "/scene") ||
            !fits(lesson.items, at)) {
            error = r.error;
            return false;
        }
        const int size = PagerSize(lesson.pager);
        // The 26-panel pager also runs a 10-panel cycle when its two markers are set.
        const bool fitsPager = lesson.items.count == size ||
                               (lesson.pager == "Learn_Cntrol" && lesson.items.count == 10);
        // An unknown pager has size 0 and gets the same message. Learn_Control_2 takes exactly 12
        // items, while Learn_Cntrol takes 26 or 10.
        if (size == 0 || !fitsPager) {
            error = r.file + ": " + at + ": " + std::to_string(lesson.items.count) +
                    " items do not fill the panels of pager '" + lesson.pager + "'";
            return false;
        }
        out.lessons.push_back(std::move(lesson));
    }

    const auto checks = j.find("checks");
    if (checks == j.end() || !checks->is_array()) {
        error = r.file + ": /checks: must be an array";
        return false;
    }
    for (size_t i = 0; i < checks->size(); ++i) {
        const std::string at = "/checks/" + std::to_string(i);
        const json& e = (*checks)[i];
        Check check;
        if (!e.is_object() || !r.String(e, "scene", at, check.scene) ||
            !r.String(e, "title", at, check.title) ||
            !r.String(e, "controller", at, check.controller) ||
            !newScene(check.scene, at + "/scene")) {
            error = r.error.empty() ? r.file + ": " + at + ": must be an object" : r.error;
            return false;
        }
        const auto parts = e.find("parts");
        if (parts == e.end() || !parts->is_array() || parts->empty()) {
            error = r.file + ": " + at + "/parts: must be a non-empty array";
            return false;
        }
        for (size_t p = 0; p < parts->size(); ++p) {
            Range range;
            const std::string pat = at + "/parts/" + std::to_string(p);
            if (!ReadRange(r, (*parts)[p], pat, range) || !fits(range, pat)) {
                error = r.error;
                return false;
            }
            check.parts.push_back(range);
        }
        // Parts add up: LearnControl2 wants 19 items, which a range of 10 and one of 9 fill
        // together.
        const int size = CheckSize(check.controller);
        const int count = static_cast<int>(out.ItemsOf(check).size());
        if (size == 0 || count != size) {
            error = r.file + ": " + at + ": " + std::to_string(count) +
                    " items do not fill check controller '" + check.controller + "'";
            return false;
        }
        out.checks.push_back(std::move(check));
    }

    const auto menu = j.find("menu");
    if (menu == j.end() || !menu->is_object()) {
        error = r.file + ": /menu: must be an object";
        return false;
    }
    if (!r.String(*menu, "scene", "/menu", out.menu.scene) ||
        !newScene(out.menu.scene, "/menu/scene") ||
        !r.Strings(*menu, "firstPage", "/menu", out.menu.firstPage) ||
        !r.Strings(*menu, "secondPage", "/menu", out.menu.secondPage)) {
        error = r.error;
        return false;
    }
    // Depends on the categories being loaded already. With 5 of them, pages of 5 and 5 buttons
    // pass and pages of 5 and 4 do not.
    for (const auto* page : {&out.menu.firstPage, &out.menu.secondPage})
        if (page->size() != out.categories.size()) {
            error = r.file + ": /menu: each page has one button per category (" +
                    std::to_string(out.categories.size()) + ")";
            return false;
        }
    return true;
}

// References into a std::map stay valid when other folders are added, so the result can be kept. A
// failed read throws before anything is stored, and the next call tries again.
const Content& ContentOf(const std::string& dir) {
    static std::map<std::string, Content> read;
    auto it = read.find(dir);
    if (it == read.end()) {
        Content c;
        std::string error;
        if (!ReadContent(dir, c, error)) throw std::runtime_error(error);
        it = read.emplace(dir, std::move(c)).first;
    }
    return it->second;
}

// Builds the paths the way ReadContent does, without touching the disk, so content has to come
// from the same dir.
std::vector<std::string> ContentFiles(const std::string& dir, const Content& content) {
    std::vector<std::string> files = {dir + "/app.json"};
    for (const Category& c : content.categories) files.push_back(dir + "/" + c.name + ".json");
    return files;
}

// Pads to at least four upper-case digits: 0x1F34E gives sprites/pictures/1F34E.png and 0x41 gives
// 0041.png. The name depends on the number alone, so "1f34e" and "1F34E" in the tables share one
// file.
std::string PictureSprite(char32_t picture) {
    char name[48];
    std::snprintf(name, sizeof name, "sprites/pictures/%04X.png", static_cast<unsigned>(picture));
    return name;
}

// Letter "A" of category "alphabet" has A_name.ogg for Name and A_word.ogg for Word, both under
// voices/lessons/alphabet/. In the other kinds Name falls back to the _word file.
std::string ItemVoice(const Category& category, const Item& item, Voice voice) {
    const std::string base = "voices/lessons/" + category.name + "/" + item.key;
    switch (voice) {
        case Voice::Name:
            return SoundFile(category.kind == Kind::Letters ? base + "_name" : base + "_word");
        case Voice::Word:
            return SoundFile(base + "_word");
        case Voice::Sentence:
            return SoundFile(base + "_sentence");
    }
    // Reached only by a value that is none of the enumerators.
    return SoundFile(base);
}

std::string TitleVoice(const std::string& name) {
    return SoundFile("voices/lessons/titles/" + name);
}

std::vector<SpriteNeed> PicturesToBake(const Content& content) {
    std::vector<SpriteNeed> needs;
    std::set<std::string> seen;
    auto add = [&](char32_t cp) {
        const std::string file = PictureSprite(cp);
        // The set answers whether a file was seen, and the vector keeps the order of first use,
        // which the sorted set would lose.
        if (seen.insert(file).second) needs.push_back({file, cp});
    };
    for (const Category& c : content.categories) {
        add(c.picture);
        for (const Item& item : c.items) add(item.picture);
    }
    return needs;
}

// Name is added for letters only, since for other kinds it is the same file as Word. When a file
// name comes up again, the text of its first use stays.
std::vector<VoiceNeed> VoicesToBake(const Content& content) {
    std::vector<VoiceNeed> needs;
    std::set<std::string> seen;
    auto add = [&](const std::string& file, const std::string& text) {
        if (seen.insert(file).second) needs.push_back({file, text});
    };
    for (const Category& c : content.categories) {
        add(TitleVoice(c.name), c.title);
        for (const Item& item : c.items) {
            // A capital on its own is read as the letter's name.
            if (c.kind == Kind::Letters) add(ItemVoice(c, item, Voice::Name), item.key);
            add(ItemVoice(c, item, Voice::Word), item.word);
            add(ItemVoice(c, item, Voice::Sentence), item.sentence);
        }
    }
    for (const Check& check : content.checks) add(TitleVoice(check.scene), check.title);
    return needs;
}

}  // namespace content
