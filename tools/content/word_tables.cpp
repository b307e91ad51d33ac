/*
 * Loads one translation table per JSON file of a folder and answers what to say or show for an
 * English text. ReadWordTables lists and sorts the files and hands each to ReadWordTable, which
 * merges four sections into words and keeps letters apart. Say and Show then look texts up, and an
 * empty string means the table has none. VoiceFileIn moves an English voice path into a language's
 * own folder.
 */
#include "tools/content/word_tables.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace content {
namespace {

using nlohmann::json;

// The sections of a table: letters are said only, the rest are words.
constexpr const char* kWordSections[] = {"numbers", "praise", "lessons", "screens"};

bool ReadTextMap(const json& j, const std::string& section, const std::string& file,
                 std::map<std::string, std::string>& out, std::string& error) {
    auto it = j.find(section);
    if (it == j.end() || !it->is_object()) {
        error = file + ": /" + section + ": must be an object of texts";
        return false;
    }
    for (auto e = it->begin(); e != it->end(); ++e) {
        const std::string at = file + ": /" + section + "/" + e.key();
        if (!e.value().is_string() || e.value().get<std::string>().empty()) {
            error = at + ": must be a non-empty string";
            return false;
        }
        const std::string text = e.value().get<std::string>();
        // Sections share one map, and emplace leaves an existing entry alone. A key may therefore
        // return in a later section with the same text, but a different text is an error, as a
        // lookup could not tell which was meant.
        auto [was, added] = out.emplace(e.key(), text);
        if (!added && was->second != text) {
            error = at + ": says '" + text + "', another section says '" + was->second + "'";
            return false;
        }
    }
    return true;
}

bool ReadWordTable(const std::filesystem::path& path, WordTable& out, std::string& error) {
    const std::string file = path.string();
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const json j = json::parse(text.str(), nullptr, false);
    // A file that cannot be opened leaves the stream failed and gets the same message as bad JSON.
    if (!in || j.is_discarded() || !j.is_object()) {
        error = file + ": is not a JSON object";
        return false;
    }
    // The file name decides: de.json gives "de", and the language field inside has to agree.
    out.language = path.stem().string();
    for (auto [key, field] :
         {std::pair<const char*, std::string*>{"name", &out.name}, {"voice", &out.voice}}) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_string() || it->get<std::string>().empty()) {
            error = file + ": /" + key + ": must be a non-empty string";
            return false;
        }
        *field = it->get<std::string>();
    }
    auto stated = j.find("language");
    if (stated == j.end() || *stated != out.language) {
        error = file + ": /language: must say '" + out.language + "', the file's name";
        return false;
    }
    // The stem names a folder of voices: two lowercase letters, nothing a path could use.
    if (out.language.size() != 2 ||
        !std::all_of(out.language.begin(), out.language.end(),
                     [](char c) { return c >= 'a' && c <= 'z'; }) ||
        out.language == "en") {
        error = file + ": a table is named by a two-letter language code other than en";
        return false;
    }
    if (!ReadTextMap(j, "letters", file, out.letters, error)) return false;
    // IsLetterName accepts both cases, so the second test turns down small letters. Say looks up
    // capitals only and would not find them.
    for (const auto& [letter, said] : out.letters)
        if (!IsLetterName(letter) || letter[0] >= 'a') {
            error = file + ": /letters/" + letter + ": is not a capital letter";
            return false;
        }
    for (const char* section : kWordSections)
        if (!ReadTextMap(j, section, file, out.words, error)) return false;
    return true;
}

// Empty stands for missing without doubt, because ReadTextMap refuses empty texts.
std::string FindText(const std::map<std::string, std::string>& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? std::string() : it->second;
}

}  // namespace

bool IsLetterName(const std::string& text) {
    return text.size() == 1 &&
           ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
}

// Both "a" and "A" find the entry "A" in letters. Longer texts go to words and have to match
// exactly.
std::string WordTable::Say(const std::string& english) const {
    if (!IsLetterName(english)) return FindText(words, english);
    // A small letter has the name of its capital.
    const char capital = english[0] >= 'a' ? static_cast<char>(english[0] - 'a' + 'A') : english[0];
    return FindText(letters, std::string(1, capital));
}

// A letter looks the same on screen in each table and only its spoken name differs, so it is
// returned as given.
std::string WordTable::Show(const std::string& english) const {
    return IsLetterName(english) ? english : FindText(words, english);
}

bool ReadWordTables(const std::string& dir, std::vector<WordTable>& out, std::string& error) {
    out.clear();
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // With ec, a folder that cannot be opened gives no entries instead of an exception, so ec is
    // tested after the loop.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) {
        error = dir + ": cannot be read: " + ec.message();
        return false;
    }
    // A directory is listed in no fixed order; sorting keeps the order of the tables steady
    // between runs.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        WordTable table;
        if (!ReadWordTable(path, table, error)) return false;
        out.push_back(std::move(table));
    }
    return true;
}

// For "de", voices/letter_A.ogg becomes voices/de/letter_A.ogg. English, an empty language and
// files outside voices/ come back unchanged.
std::string VoiceFileIn(const std::string& language, const std::string& englishFile) {
    const std::string folder = "voices/";
    if (language.empty() || language == "en" || englishFile.compare(0, folder.size(), folder) != 0)
        return englishFile;
    return folder + language + "/" + englishFile.substr(folder.size());
}

}  // namespace content
