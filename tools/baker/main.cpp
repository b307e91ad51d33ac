// asset_baker: makes the app's pictures and sounds from the machine's own
// fonts and speech and sound tools.
//
//   asset_baker --out DIR [--only sprites|voices|effects] [--force] [--verbose]
//               [--emoji-font PATH] [--glyph-font PATH] [--content DIR] [--words DIR]
//   asset_baker font --font F.ttf --size PX --out DIR --name NAME [--ranges A-B,C,...]
//
// --content names the folder of the lesson content tables, whose pictures and
// voices are baked as well; --words the folder of the other languages' word
// tables, whose voices are baked into voices/<language>/. The second form bakes a font atlas and
// its metrics (font_atlas.h).
//
// Items whose output is newer than this program and its input files, and
// whose recipe is unchanged, are skipped. Exit status: 0 done, 1 some items
// failed, 2 bad arguments or a missing program or font.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tools/baker/bake_runner.h"
#include "tools/baker/catalogue.h"
#include "tools/baker/font_atlas.h"

namespace {

void Usage() {
    std::cerr
        << "usage: asset_baker --out DIR [--only sprites|voices|effects] [--force] "
           "[--verbose] [--emoji-font PATH] [--glyph-font PATH] [--content DIR] [--words DIR]\n"
           "       asset_baker font --font F.ttf --size PX --out DIR --name NAME "
           "[--ranges A-B,C,...]\n";
}

int BakeFont(const std::vector<std::string>& args) {
    std::string error;
    const std::optional<baker::FontAtlasOptions> options = baker::ParseFontAtlasArgs(args, error);
    if (!options) {
        std::cerr << "asset_baker font: " << error << "\n";
        Usage();
        return 2;
    }
    std::string summary;
    error = baker::BakeFontAtlas(*options, summary);
    if (!error.empty()) {
        std::cerr << "asset_baker font: " << error << "\n";
        return 1;
    }
    std::cout << "asset_baker font: " << summary << "\n";
    return 0;
}

std::string OwnPath(const char* argv0) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.string();
    return argv0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "font")
        return BakeFont(std::vector<std::string>(argv + 2, argv + argc));
    baker::BakeConfig config;
    baker::RunOptions options;
    std::string only, contentDir, wordsDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) {
            options.outDir = argv[++i];
        } else if (arg == "--only" && hasValue) {
            only = argv[++i];
        } else if (arg == "--emoji-font" && hasValue) {
            config.emojiFont = argv[++i];
        } else if (arg == "--glyph-font" && hasValue) {
            config.glyphFont = argv[++i];
        } else if (arg == "--content" && hasValue) {
            contentDir = argv[++i];
        } else if (arg == "--words" && hasValue) {
            wordsDir = argv[++i];
        } else if (arg == "--force") {
            options.force = true;
        } else if (arg == "--verbose" || arg == "-v") {
            options.verbose = true;
        } else {
            Usage();
            return 2;
        }
    }
    if (options.outDir.empty()) {
        Usage();
        return 2;
    }
    if (!only.empty() && only != "sprites" && only != "voices" && only != "effects") {
        std::cerr << "asset_baker: unknown group '" << only << "' (sprites, voices or effects)\n";
        return 2;
    }
    if (!contentDir.empty()) {
        auto tables = std::make_shared<content::Content>();
        std::string error;
        if (!content::ReadContent(contentDir, *tables, error)) {
            std::cerr << "asset_baker: " << error << "\n";
            return 2;
        }
        config.content = std::move(tables);
    }
    if (!wordsDir.empty()) {
        std::string error;
        if (!content::ReadWordTables(wordsDir, config.languages, error)) {
            std::cerr << "asset_baker: " << error << "\n";
            return 2;
        }
    }
    options.bakerBinary = OwnPath(argv[0]);
    const std::vector<baker::BakeItem> items = baker::ItemsOf(config, only);
    const baker::RunReport report = baker::RunBake(items, options, std::cout);
    return report.ExitCode();
}
