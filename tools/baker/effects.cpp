// Sound effects synthesised by sox: short, soft-edged, normalised below full
// scale so none is harsh next to the voices.
#include <filesystem>

#include "tools/baker/catalogue.h"
#include "tools/baker/clip_check.h"
#include "tools/baker/process.h"
#include "tools/content/sound_files.h"

namespace baker {

namespace {

constexpr double kMinSeconds = 0.01, kMaxSeconds = 1.5;

struct Effect {
    std::string output;              // under the output folder
    std::vector<std::string> chain;  // sox effects after the output file
    double maxSeconds = kMaxSeconds;
};

// A gentle tune for the menu and the lessons, looped by its source: plucked
// notes a quarter second apart, each a channel delayed to its place.
Effect MusicLoop() {
    const char* const notes[] = {"523.25", "659.25", "783.99", "659.25", "698.46", "880.00",
                                 "783.99", "659.25", "587.33", "698.46", "659.25", "523.25",
                                 "587.33", "493.88", "523.25", "392.00"};
    const double step = 0.25;
    const int count = static_cast<int>(sizeof notes / sizeof notes[0]);
    const std::string length = std::to_string(step * count);
    Effect music{content::SoundFile("effects/music_loop"), {"synth", length}, 6.0};
    for (const char* note : notes) {
        music.chain.push_back("pluck");
        music.chain.push_back(note);
    }
    music.chain.push_back("delay");
    for (int i = 0; i < count; ++i) music.chain.push_back(std::to_string(step * i));
    for (const char* e : {"remix", "-", "lowpass", "3000", "norm", "-12", "trim", "0"})
        music.chain.push_back(e);
    music.chain.push_back(length);
    return music;
}

std::vector<Effect> Effects() {
    // Several tones in one synth come out as channels; delay staggers them into
    // notes and remix folds them back to one channel.
    std::vector<Effect> effects = {
        // Two plucked notes a fifth apart, C6 then G6.
        {"correct", {"synth", "0.6",  "pluck", "1046.50", "pluck",    "1567.98", "delay",
                     "0",     "0.12", "remix", "-",       "highpass", "250",     "norm",
                     "-4",    "fade", "q",     "0.003",   "0.6",      "0.25"}},
        // Two low tones sliding down, softened and with a slight wobble.
        {"wrong", {"synth",       "0.38",    "sine", "220:150", "sine", "330:225", "remix",
                   "1v0.7,2v0.3", "lowpass", "700",  "tremolo", "16",   "35",      "norm",
                   "-7",          "fade",    "h",    "0.03",    "0.38", "0.2"}},
        // Two dull knocks: a falling thump with a little noise, low-passed.
        {"locked", {"synth",   "0.09", "sine", "170:80", "brownnoise", "remix",  "1v0.8,2v0.25",
                    "lowpass", "450",  "norm", "-6",     "fade",       "q",      "0.002",
                    "0.09",    "0.08", "pad",  "0",      "0.07",       "repeat", "1"}},
        // C major arpeggio, C5 E5 G5 C6.
        {"completed",
         {"synth",   "1.05",  "pluck", "523.25", "pluck", "659.25", "pluck", "783.99", "pluck",
          "1046.50", "delay", "0",     "0.1",    "0.2",   "0.3",    "remix", "-",      "lowpass",
          "6000",    "norm",  "-4",    "fade",   "q",     "0.003",  "1.05",  "0.35"}},
        // High bell partials in quick succession with a shimmer.
        {"star", {"synth", "0.7",  "sine", "2093", "sine",  "3135.96", "sine",    "4186",
                  "delay", "0",    "0.05", "0.1",  "remix", "-",       "tremolo", "24",
                  "50",    "norm", "-5",   "fade", "l",     "0.003",   "0.7",     "0.62"}},
        {"click",
         {"synth", "0.03", "pluck", "2400", "highpass", "800", "norm", "-8", "fade", "q", "0.0005",
          "0.03", "0.026"}},
        // A quick rising sweep reads as a bubble popping.
        {"bubble",
         {"synth", "0.11", "sine", "320:1150", "norm", "-6", "fade", "q", "0.006", "0.11", "0.06"}},
        // A balloon bursting: a short burst of noise that dies at once.
        {"pop",
         {"synth", "0.12", "whitenoise", "lowpass", "3500", "norm", "-4", "fade", "q", "0.001",
          "0.12", "0.1"}},
        // Blowing a balloon up: breathy noise rising in pitch.
        {"inflate",
         {"synth", "0.9", "pinknoise", "sine", "180:520", "remix", "1v0.6,2v0.4", "bandpass", "900",
          "600", "norm", "-9", "fade", "h", "0.1", "0.9", "0.2"}},
        // The fade between screens: a soft falling whoosh.
        {"whoosh",
         {"synth", "0.6", "pinknoise", "bandpass", "1200", "800", "norm", "-10", "fade", "h",
          "0.25", "0.6", "0.3"}},
        // A drop falling into water.
        {"drop",
         {"synth", "0.18", "sine", "1400:300", "norm", "-6", "fade", "q", "0.002", "0.18", "0.12"}},
    };
    for (Effect& e : effects) e.output = content::SoundFile("effects/" + e.output);
    effects.push_back(MusicLoop());
    return effects;
}

std::vector<std::string> SynthArgs(const Effect& effect, const std::string& outPath) {
    std::vector<std::string> args = {"sox", "-D", "-n", "-r", std::to_string(kClipRate), "-c", "1"};
    for (std::string& a : EncodeArgs(outPath)) args.push_back(std::move(a));
    args.insert(args.end(), effect.chain.begin(), effect.chain.end());
    return args;
}

}  // namespace

std::vector<BakeItem> EffectItems() {
    std::vector<BakeItem> items;
    for (const Effect& effect : Effects()) {
        BakeItem item;
        item.output = effect.output;
        item.group = "effects";
        item.recipe = DescribeCommand(SynthArgs(effect, "OUT"));
        item.needs = {{Need::Kind::Program, "sox", "sox"}};
        item.bake = [effect](const std::string& tmp) {
            const std::vector<std::string> args = SynthArgs(effect, tmp);
            const ProcessResult r = RunProcess(args);
            if (!r.Succeeded()) return DescribeFailure(args, r);
            return CheckClip(tmp, kMinSeconds, effect.maxSeconds);
        };
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace baker
