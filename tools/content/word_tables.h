#pragma once
// The words of each language other than English (assets/words/*.json):
// how the letters are named, the number, praise and lesson words and
// sentences, and the other words of the screens, each keyed by its English
// text as the content tables and the baker's own lines write it. The baker
// speaks and captions every line through them; lines a table lacks stay
// English.
#include <map>
#include <string>
#include <vector>

namespace content {

struct WordTable {
    std::string language;  // "fr": the file's stem and the folder of its voices
    std::string name;      // "Français", as the language calls itself
    std::string voice;     // the espeak-ng voice that speaks it
    std::map<std::string, std::string> letters;  // "B" -> "bé": how the letter is said
    std::map<std::string, std::string> words;    // English -> this language

    // What is said for an English line ("" when the table lacks it). A letter
    // on its own is the letter's name, small or capital.
    std::string Say(const std::string& english) const;
    // What is shown for it: a letter stays the letter, a word is translated
    // ("" when the table lacks it).
    std::string Show(const std::string& english) const;
};

// True for a letter on its own (A-Z, a-z), the lines that name a letter.
bool IsLetterName(const std::string& text);

// Reads every dir/*.json, sorted by language; false with "file: where: what".
bool ReadWordTables(const std::string& dir, std::vector<WordTable>& out, std::string& error);

// Where a language's voice goes: "voices/letter_A" -> "voices/fr/letter_A";
// English ("en" or "") keeps the path.
std::string VoiceFileIn(const std::string& language, const std::string& englishFile);

}  // namespace content
