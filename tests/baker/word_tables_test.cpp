// The word tables of the other languages and the voices baked from them:
// every line the app speaks has its words in every table, each language is
// spoken in its own voice into its own folder with a words file of captions
// and on-screen words, and a broken table is refused with where and what.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "tests/kit/temp_dir.h"
#include "tools/baker/catalogue.h"
#include "tools/content/word_tables.h"

namespace {

// Loads the project's real content and tables, so the tests built on it also check the data. A
// read error is reported here but does not stop the test, because a fatal assertion cannot be used
// in a function that returns a value.
baker::BakeConfig ProjectConfig() {
    baker::BakeConfig config;
    config.content = std::make_shared<content::Content>(content::ContentOf(KIDS_CONTENT_DIR));
    std::string error;
    EXPECT_TRUE(content::ReadWordTables(KIDS_WORDS_DIR, config.languages, error)) << error;
    return config;
}

std::set<std::string> OutputsOf(const std::vector<baker::BakeItem>& items) {
    std::set<std::string> outputs;
    for (const baker::BakeItem& item : items) outputs.insert(item.output);
    return outputs;
}

// The recipe of a words file is its JSON text, so it can be read without baking anything. An
// output that is not in the list fails the test and gives a null value.
nlohmann::json WordsFileOf(const std::vector<baker::BakeItem>& items, const std::string& output) {
    for (const baker::BakeItem& item : items)
        if (item.output == output) return nlohmann::json::parse(item.recipe);
    ADD_FAILURE() << "no " << output;
    return {};
}

TEST(WordTables, EveryLanguageSaysEveryLineTheAppSpeaks) {
    const baker::BakeConfig config = ProjectConfig();
    std::set<std::string> codes;
    for (const content::WordTable& t : config.languages) codes.insert(t.language);
    // The exact set is checked first, because with no tables loaded the loop below would have
    // nothing to compare and would pass.
    EXPECT_EQ(codes, (std::set<std::string>{"de", "es", "fr"}));
    const std::vector<baker::BakeItem> items = baker::VoiceItems(config);
    const std::set<std::string> outputs = OutputsOf(items);
    int english = 0;
    for (const std::string& file : outputs) {
        if (file.find(".ogg") == std::string::npos) continue;
        // Cuts off the leading folder, then skips what belongs to another language:
        // "voices/fr/letter_B.ogg" leaves "fr/letter_B.ogg", with a slash at index 2 after a known
        // code. "letter_B.ogg" has a 't' there and counts as English. The size test keeps the
        // index in range.
        const std::string rest = file.substr(std::string("voices/").size());
        if (rest.size() > 3 && rest[2] == '/' && codes.count(rest.substr(0, 2))) continue;
        ++english;
        for (const std::string& code : codes)
            EXPECT_TRUE(outputs.count("voices/" + code + "/" + rest)) << code << " lacks " << rest;
    }
    // A lower bound, so the test cannot pass on a list that has lost most of its lines.
    EXPECT_GT(english, 200) << "the letters, numbers, praise and every lesson line";
}

TEST(WordTables, EachLanguageSpeaksInItsOwnVoiceAndFolder) {
    const std::vector<baker::BakeItem> items = baker::VoiceItems(ProjectConfig());
    // The English voice has no folder of its own, so its file sits directly under voices.
    const std::pair<const char*, const char*> cases[] = {{"voices/letter_B.ogg", "en-us+f3"},
                                                         {"voices/fr/letter_B.ogg", "fr-fr+f3"},
                                                         {"voices/es/letter_B.ogg", "es+f3"},
                                                         {"voices/de/letter_B.ogg", "de+f3"}};
    std::set<std::string> recipes;
    for (const auto& [output, voice] : cases) {
        const baker::BakeItem* found = nullptr;
        for (const baker::BakeItem& item : items)
            if (item.output == output) found = &item;
        // Must be fatal, as the lines below read through the pointer. It points into the items
        // list, which lives until the test ends.
        ASSERT_NE(found, nullptr) << output;
        // The spaces on both sides demand the voice as a whole argument, so "de+f3" would not
        // match the tail of a longer voice name.
        EXPECT_NE(found->recipe.find(std::string(" ") + voice + " "), std::string::npos)
            << output << ": " << found->recipe;
        recipes.insert(found->recipe);
    }
    // Equal recipes would fall together in the set, so four means that no two languages share one.
    EXPECT_EQ(recipes.size(), 4u) << "the letter is named in each language's own words";
}

// Captions are keyed by the voice file's path without language folder or extension, while shown
// words are keyed by their English text. The same word can be in both: "Pomme" is the caption of
// A_word and the translation of "Apple".
TEST(WordTables, TheWordsFileCaptionsEachLineAndTranslatesTheScreens) {
    const std::vector<baker::BakeItem> items = baker::VoiceItems(ProjectConfig());
    const nlohmann::json fr = WordsFileOf(items, "voices/fr/words.json");
    // A letter is shown as itself whatever it is called; words in French.
    EXPECT_EQ(fr["captions"]["letter_Y"], "Y");
    EXPECT_EQ(fr["captions"]["number_7"], "Sept");
    EXPECT_EQ(fr["captions"]["praise_welldone"], "Bravo !");
    EXPECT_EQ(fr["captions"]["lessons/alphabet/A_word"], "Pomme");
    EXPECT_EQ(fr["shown"]["Apple"], "Pomme");
    EXPECT_EQ(fr["shown"]["Letters"], "Lettres");
    EXPECT_EQ(fr["shown"]["Yes"], "Oui") << "words of the screens that are never spoken";
    // No voice file says this word, so it has a translation but no caption.
    EXPECT_FALSE(fr["captions"].contains("Yes"));
    const nlohmann::json en = WordsFileOf(items, "voices/words.json");
    EXPECT_EQ(en["captions"]["lessons/animals/cow_sentence"], "The cow says moo");
    // English needs no translation, yet the key is still there, holding nothing.
    EXPECT_TRUE(en["shown"].empty());
    EXPECT_FALSE(en["captions"].contains("fr/letter_A")) << "each file holds its own language";
}

// The table knows one letter and one praise, so just those two lines may get French files. Words
// are keyed by the full English line with its punctuation: "Great!" is what gives praise_great.
TEST(WordTables, ALineATableLacksIsLeftToTheEnglishVoice) {
    baker::BakeConfig config;
    content::WordTable table;
    table.language = "fr";
    table.voice = "fr-fr+f3";
    table.letters = {{"A", "a"}};
    table.words = {{"Great!", "Super !"}};
    config.languages = {table};
    const std::set<std::string> outputs = OutputsOf(baker::VoiceItems(config));
    EXPECT_TRUE(outputs.count("voices/fr/letter_A.ogg"));
    EXPECT_TRUE(outputs.count("voices/fr/praise_great.ogg"));
    EXPECT_FALSE(outputs.count("voices/fr/letter_B.ogg"));
    EXPECT_FALSE(outputs.count("voices/fr/praise_perfect.ogg"));
    // The line French lacks still has its English file, which is what there is to fall back on.
    EXPECT_TRUE(outputs.count("voices/letter_B.ogg"));
}

class BrokenWordTables : public ::testing::Test {
  protected:
    // Writes one table into the folder, reads the whole folder and returns the error text. Being
    // accepted fails the test at once, with the file named.
    std::string Read(const std::string& file, const std::string& text) {
        std::ofstream(dir.File(file)) << text;
        std::vector<content::WordTable> tables;
        std::string error;
        EXPECT_FALSE(content::ReadWordTables(dir.Path(), tables, error)) << file;
        return error;
    }
    TempDir dir;
};

TEST_F(BrokenWordTables, AreRefusedWithTheFileThePlaceAndTheFault) {
    // Holds neither the opening brace nor a language entry, so each case can put its own language
    // in front. Used with braces alone it is the case of a missing language.
    const std::string good = R"("name": "Français", "voice": "fr", "letters": {"A": "a"},
        "numbers": {}, "praise": {}, "lessons": {}, "screens": {})";
    // The expected language comes from the file name: fr.json must say 'fr', whether the entry is
    // absent or says 'de'. English is refused even when name and entry agree. In the "Six" case
    // two sections translate one English word differently, which cannot stand because a word has
    // one translation per table.
    const struct {
        const char* file;
        std::string text;
        const char* says;
    } cases[] = {
        {"fr.json", "{" + good + "}", "/language: must say 'fr'"},
        {"fr.json", R"({"language": "de", )" + good + "}", "/language: must say 'fr'"},
        {"en.json", R"({"language": "en", )" + good + "}", "other than en"},
        {"fra.json", R"({"language": "fra", )" + good + "}", "two-letter"},
        {"fr.json", "[1, 2]", "is not a JSON object"},
        {"fr.json",
         R"({"language": "fr", "name": "F", "voice": "fr", "letters": {"a": "a"},
             "numbers": {}, "praise": {}, "lessons": {}})",
         "/letters/a: is not a capital letter"},
        {"fr.json",
         R"({"language": "fr", "name": "F", "voice": "fr", "letters": {},
             "numbers": {"Six": "Six"}, "praise": {}, "lessons": {"Six": "Sixe"}})",
         "/lessons/Six: says 'Sixe', another section says 'Six'"},
        {"fr.json",
         R"({"language": "fr", "name": "F", "voice": "fr", "letters": {},
             "numbers": {"One": 1}, "praise": {}, "lessons": {}})",
         "/numbers/One: must be a non-empty string"},
        {"fr.json", R"({"language": "fr", "voice": "fr"})", "/name: must be a non-empty string"},
    };
    for (const auto& c : cases) {
        const std::string error = Read(c.file, c.text);
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << "\n -> " << error;
        // The folder is read as a whole and fr.json is used repeatedly, so a file left behind
        // could be the one reported in the next case.
        std::filesystem::remove(dir.File(c.file));
    }
}

// The table holds an entry for small "y" among its words as well, to show that the letter's name
// wins: Say gives "i grec" for both "y" and "Y".
TEST(WordTables, ASmallLetterIsCalledAsItsCapitalAndShownAsItself) {
    content::WordTable table;
    table.letters = {{"Y", "i grec"}};
    table.words = {{"y", "not a letter's name"}};
    EXPECT_EQ(table.Say("y"), "i grec");
    EXPECT_EQ(table.Say("Y"), "i grec");
    EXPECT_EQ(table.Show("y"), "y");
    // An empty result is how a table says it has no words for a line.
    EXPECT_EQ(table.Say("Z"), "") << "a letter the table does not name stays English";
}

// The language folder goes in right after "voices/", before any deeper folders, and an extension
// makes no difference. An empty code is treated like "en" and leaves the path unchanged.
TEST(WordTables, VoicesOfALanguageGoInItsFolderAndEnglishStaysPut) {
    EXPECT_EQ(content::VoiceFileIn("fr", "voices/letter_A"), "voices/fr/letter_A");
    EXPECT_EQ(content::VoiceFileIn("de", "voices/lessons/days/monday_word.ogg"),
              "voices/de/lessons/days/monday_word.ogg");
    EXPECT_EQ(content::VoiceFileIn("en", "voices/letter_A"), "voices/letter_A");
    EXPECT_EQ(content::VoiceFileIn("", "voices/letter_A"), "voices/letter_A");
}

}  // namespace
