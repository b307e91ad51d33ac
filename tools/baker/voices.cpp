// Spoken clips: espeak-ng says the text, sox trims the silence around it and
// encodes it in the app's clip format.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "tools/baker/catalogue.h"
#include "tools/baker/clip_check.h"
#include "tools/baker/process.h"
#include "tools/content/sound_files.h"

namespace baker {

namespace {

// A bright, unhurried voice for young listeners; the other languages name
// their own voice in their word tables.
const char* const kEnglishVoice = "en-us+f3";
const char* const kSpeed = "140";
const char* const kPitch = "60";
// Sentences of the lessons run longer than single words, and longer again in
// some languages.
constexpr double kMinVoiceSeconds = 0.12, kMaxVoiceSeconds = 5.0;

struct Line {
    std::string file;  // under the output folder, without the extension
    std::string text;  // what is said
    std::string voice = kEnglishVoice;
    std::string caption;  // what is shown while it plays
};

// The English lines: every other language says the same lines in its words.
std::vector<Line> EnglishLines(const BakeConfig& config) {
    std::vector<Line> lines;
    auto add = [&lines](std::string file, std::string text) {
        lines.push_back({std::move(file), text, kEnglishVoice, text});
    };
    // A capital letter on its own is read as its name ("A" as "ay", not the article).
    for (char c = 'A'; c <= 'Z'; ++c) add(std::string("voices/letter_") + c, {c});
    const char* const numbers[] = {
        "Zero",     "One",     "Two",     "Three",     "Four",     "Five",     "Six",
        "Seven",    "Eight",   "Nine",    "Ten",       "Eleven",   "Twelve",   "Thirteen",
        "Fourteen", "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen", "Twenty"};
    for (int n = 0; n <= 20; ++n) add("voices/number_" + std::to_string(n), numbers[n]);
    const std::pair<const char*, const char*> praise[] = {
        {"praise_perfect", "Perfect!"},    {"praise_great", "Great!"},
        {"praise_goodwork", "Good work!"}, {"praise_fantastic", "Fantastic!"},
        {"praise_amazing", "Amazing!"},    {"praise_welldone", "Well done!"}};
    for (const auto& [file, text] : praise) add(std::string("voices/") + file, text);
    // The lessons' words and sentences, named by the content tables.
    if (config.content)
        for (const content::VoiceNeed& need : content::VoicesToBake(*config.content))
            add(content::SoundBase(need.file), need.text);
    return lines;
}

// The English lines a table has words for, in its folder and voice; the
// app plays the English clip for the rest.
std::vector<Line> LinesIn(const content::WordTable& table, const std::vector<Line>& english) {
    std::vector<Line> lines;
    for (const Line& l : english) {
        const std::string said = table.Say(l.text);
        if (said.empty()) continue;
        lines.push_back(
            {content::VoiceFileIn(table.language, l.file), said, table.voice, table.Show(l.text)});
    }
    return lines;
}

// The words file of a language: each line's caption by its file under the
// voices folder (no extension, so it holds whatever the clips are encoded
// as), and the on-screen words by their English text.
std::string WordsFile(const std::string& language, const std::vector<Line>& lines,
                      const std::map<std::string, std::string>& shown) {
    const std::string folder = content::VoiceFileIn(language, "voices/x");
    const std::string prefix = folder.substr(0, folder.size() - 1);
    nlohmann::json captions = nlohmann::json::object();
    for (const Line& l : lines)
        if (l.file.compare(0, prefix.size(), prefix) == 0)
            captions[l.file.substr(prefix.size())] = l.caption;
    nlohmann::json j = {{"language", language}, {"captions", captions}, {"shown", shown}};
    return j.dump(1);
}

std::vector<std::string> SpeakArgs(const std::string& text, const std::string& voice,
                                   const std::string& rawPath) {
    // "--" keeps a text that starts with '-' from being read as an option.
    return {"espeak-ng", "-v", voice, "-s", kSpeed, "-p", kPitch, "-w", rawPath, "--", text};
}

std::vector<std::string> TrimArgs(const std::string& rawPath, const std::string& outPath) {
    // Trim the start, turn the clip round to trim its end the same way, and turn
    // it back; a short fade at each cut keeps it from clicking.
    std::vector<std::string> args = {"sox", "-D", rawPath};
    for (std::string& a : EncodeArgs(outPath)) args.push_back(std::move(a));
    for (const char* e :
         {"silence", "1", "0.05", "0.5%", "fade", "q", "0.005", "reverse", "silence", "1", "0.05",
          "0.5%", "fade", "q", "0.02", "reverse", "norm", "-1", "rate"})
        args.push_back(e);
    args.push_back(std::to_string(kClipRate));
    args.push_back("channels");
    args.push_back("1");
    return args;
}

std::string BakeVoice(const std::string& text, const std::string& voice,
                      const std::string& tmpPath) {
    const std::string raw = tmpPath + ".espeak.wav";
    const std::vector<std::string> speak = SpeakArgs(text, voice, raw);
    ProcessResult r = RunProcess(speak);
    if (!r.Succeeded()) {
        std::filesystem::remove(raw);
        return DescribeFailure(speak, r);
    }
    const std::vector<std::string> trim = TrimArgs(raw, tmpPath);
    r = RunProcess(trim);
    std::error_code ec;
    std::filesystem::remove(raw, ec);
    if (!r.Succeeded()) return DescribeFailure(trim, r);
    return CheckClip(tmpPath, kMinVoiceSeconds, kMaxVoiceSeconds);
}

BakeItem WordsItem(const std::string& language, const std::vector<Line>& lines,
                   const std::map<std::string, std::string>& shown) {
    BakeItem item;
    item.output = content::VoiceFileIn(language, "voices/words.json");
    item.group = "voices";
    item.recipe = WordsFile(language, lines, shown);
    item.bake = [text = item.recipe](const std::string& tmp) {
        std::ofstream out(tmp, std::ios::binary);
        out << text;
        out.close();
        return out ? std::string() : "cannot write " + tmp;
    };
    return item;
}

}  // namespace

std::vector<BakeItem> VoiceItems(const BakeConfig& config) {
    const std::vector<Line> english = EnglishLines(config);
    std::vector<Line> lines = english;
    std::vector<BakeItem> items;
    items.push_back(WordsItem("en", english, {}));
    for (const content::WordTable& table : config.languages) {
        const std::vector<Line> own = LinesIn(table, english);
        items.push_back(WordsItem(table.language, own, table.words));
        lines.insert(lines.end(), own.begin(), own.end());
    }
    for (const Line& line : lines) {
        BakeItem item;
        item.output = content::SoundFile(line.file);
        item.group = "voices";
        item.recipe = DescribeCommand(SpeakArgs(line.text, line.voice, "RAW")) + "\n" +
                      DescribeCommand(TrimArgs("RAW", "OUT"));
        item.needs = {{Need::Kind::Program, "espeak-ng", "espeak-ng"},
                      {Need::Kind::Program, "sox", "sox"}};
        item.bake = [text = line.text, voice = line.voice](const std::string& tmp) {
            return BakeVoice(text, voice, tmp);
        };
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace baker
