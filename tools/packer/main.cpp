// packer: splits the app's files for the page into the first download and
// one package per later scene (split.h), so the first visit fetches only
// what the first scenes show.
//   packer --assets DIR --baked DIR --fonts DIR --first Logo,Menu
//          --stage DIR --packs DIR --stamp FILE
// The stage folder is what the page's first download packages (as the app's
// folder), with the index of the packages (platform/web/scene_packs.h) in it;
// the packages go to the packs folder beside the page. Files are rewritten
// only when they change, and the stamp is touched then, so the page is
// linked again only when the first download changed.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/scene/scene_manager.h"
#include "platform/web/pack_format.h"
#include "platform/web/scene_packs.h"
#include "tools/packer/split.h"

namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes when the bytes differ from what is there; true when it wrote.
bool WriteIfChanged(const fs::path& path, const Bytes& bytes) {
    std::error_code ec;
    if (fs::exists(path, ec) && ReadAll(path.string()) == bytes) return false;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
    return true;
}

// Removes the files under dir that are not kept; true when it removed one.
bool RemoveOthers(const fs::path& dir, const std::set<fs::path>& kept) {
    bool removed = false;
    std::error_code ec;
    std::vector<fs::path> extra;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it); ++it)
        if (it->is_regular_file() && !kept.count(it->path().lexically_normal()))
            extra.push_back(it->path());
    for (const fs::path& p : extra) removed |= fs::remove(p, ec);
    return removed;
}

std::vector<std::string> SplitList(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty()) out.push_back(item);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> opt;
    for (int i = 1; i + 1 < argc; i += 2) opt[argv[i]] = argv[i + 1];
    for (const char* need :
         {"--assets", "--baked", "--fonts", "--first", "--stage", "--packs", "--stamp"})
        if (!opt.count(need)) {
            std::cerr << "packer: " << need << " is missing (see the top of main.cpp)\n";
            return 2;
        }
    try {
        const packer::Folders folders{opt["--assets"], opt["--baked"], opt["--fonts"]};
        packer::File listFile;
        if (!packer::Resolve(folders, engine::BuildList::kPath, listFile))
            throw std::runtime_error("no build list under " + folders.assets);
        const Bytes listBytes = ReadAll(listFile.source);
        engine::BuildList list;
        std::string error;
        if (!list.Parse(nlohmann::json::parse(listBytes.begin(), listBytes.end()), error))
            throw std::runtime_error(listFile.source + ": " + error);

        std::vector<std::string> errors;
        const packer::Split split =
            packer::SplitScenes(folders, list.Names(), SplitList(opt["--first"]), errors);
        for (const std::string& e : errors) std::cerr << "packer: " << e << "\n";
        if (!errors.empty()) return 1;

        const fs::path stage = fs::path(opt["--stage"]).lexically_normal();
        const fs::path packs = fs::path(opt["--packs"]).lexically_normal();
        bool changed = false;
        std::set<fs::path> staged, packed;
        uint64_t firstBytes = 0;
        for (const packer::File& f : split.first) {
            const Bytes bytes = ReadAll(f.source);
            firstBytes += bytes.size();
            const fs::path to = (stage / f.target).lexically_normal();
            changed |= WriteIfChanged(to, bytes);
            staged.insert(to);
        }
        nlohmann::json index = {{"packs", nlohmann::json::array()}, {"scenes", split.needs}};
        for (const packer::Package& p : split.packages) {
            std::vector<platform::PackFile> files;
            for (const packer::File& f : p.files) files.push_back({f.target, ReadAll(f.source)});
            const Bytes pack = platform::WritePack(files);
            const fs::path to = (packs / (p.name + ".pack")).lexically_normal();
            WriteIfChanged(to, pack);
            packed.insert(to);
            // The checksum changes the index whenever a package does, so the
            // page (and its offline copy) is rebuilt with it.
            nlohmann::json entry = {{"name", p.name},
                                    {"file", "packs/" + p.name + ".pack"},
                                    {"bytes", pack.size()},
                                    {"crc", platform::Crc32(pack.data(), pack.size())}};
            if (!p.language.empty()) entry["language"] = p.language;
            index["packs"].push_back(entry);
            std::printf("packer: %-16s %4zu files %9zu bytes\n", p.name.c_str(), files.size(),
                        pack.size());
        }
        const std::string text = index.dump(1);
        const fs::path indexPath = (stage / platform::ScenePacks::kIndexFile).lexically_normal();
        changed |= WriteIfChanged(indexPath, Bytes(text.begin(), text.end()));
        staged.insert(indexPath);
        changed |= RemoveOthers(stage, staged);
        RemoveOthers(packs, packed);
        std::printf("packer: first download %zu files %llu bytes\n", split.first.size(),
                    static_cast<unsigned long long>(firstBytes));
        if (changed || !fs::exists(opt["--stamp"])) {
            std::ofstream(opt["--stamp"]) << "changed\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "packer: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
