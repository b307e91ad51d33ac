// Spoken clips: espeak-ng says the text, sox trims the silence around it and
// encodes it in the app's clip format.
#include <cstdio>
#include <filesystem>

#include "tools/baker/catalogue.h"
#include "tools/baker/clip_check.h"
#include "tools/baker/process.h"
#include "tools/content/sound_files.h"

namespace baker {

namespace {

// A bright, unhurried voice for young listeners.
const char* const kVoice = "en-us+f3";
const char* const kSpeed = "140";
const char* const kPitch = "60";
// Sentences of the lessons run longer than single words.
constexpr double kMinSeconds = 0.12, kMaxSeconds = 4.0;

struct Line {
    std::string file;  // under the output folder, without the extension
    std::string text;
};

std::vector<Line> Lines(const BakeConfig& config) {
    std::vector<Line> lines;
    // A capital letter on its own is read as its name ("A" as "ay", not the article).
    for (char c = 'A'; c <= 'Z'; ++c) lines.push_back({std::string("voices/letter_") + c, {c}});
    const char* const digits[] = {"zero", "one", "two",   "three", "four",
                                  "five", "six", "seven", "eight", "nine"};
    for (int d = 0; d < 10; ++d) lines.push_back({"voices/number_" + std::to_string(d), digits[d]});
    const Line praise[] = {{"praise_perfect", "Perfect!"},    {"praise_great", "Great!"},
                           {"praise_goodwork", "Good work!"}, {"praise_fantastic", "Fantastic!"},
                           {"praise_amazing", "Amazing!"},    {"praise_welldone", "Well done!"}};
    for (const Line& l : praise) lines.push_back({"voices/" + l.file, l.text});
    // The lessons' words and sentences, named by the content tables.
    if (config.content)
        for (const content::VoiceNeed& need : content::VoicesToBake(*config.content))
            lines.push_back({content::SoundBase(need.file), need.text});
    return lines;
}

std::vector<std::string> SpeakArgs(const std::string& text, const std::string& rawPath) {
    // "--" keeps a text that starts with '-' from being read as an option.
    return {"espeak-ng", "-v", kVoice, "-s", kSpeed, "-p", kPitch, "-w", rawPath, "--", text};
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

std::string BakeVoice(const std::string& text, const std::string& tmpPath) {
    const std::string raw = tmpPath + ".espeak.wav";
    const std::vector<std::string> speak = SpeakArgs(text, raw);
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
    return CheckClip(tmpPath, kMinSeconds, kMaxSeconds);
}

}  // namespace

std::vector<BakeItem> VoiceItems(const BakeConfig& config) {
    std::vector<BakeItem> items;
    for (const Line& line : Lines(config)) {
        BakeItem item;
        item.output = content::SoundFile(line.file);
        item.group = "voices";
        item.recipe = DescribeCommand(SpeakArgs(line.text, "RAW")) + "\n" +
                      DescribeCommand(TrimArgs("RAW", "OUT"));
        item.needs = {{Need::Kind::Program, "espeak-ng", "espeak-ng"},
                      {Need::Kind::Program, "sox", "sox"}};
        item.bake = [text = line.text](const std::string& tmp) { return BakeVoice(text, tmp); };
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace baker
