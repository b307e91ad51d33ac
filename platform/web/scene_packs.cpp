/*
 * Keeps the list of packages and, for each scene, the positions in that list of the packages it
 * needs. ParseIndex has to fill both first; Missing and Pending then answer with positions, and
 * Install takes one of these with the fetched bytes and sets the flag that drops the package from
 * later answers. Positions hold until another successful ParseIndex replaces the list.
 */
#include "platform/web/scene_packs.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/scene/asset_database.h"
#include "platform/web/pack_format.h"

namespace platform {

bool ScenePacks::ParseIndex(const std::string& text, std::string& error) {
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("packs") || !j["packs"].is_array() ||
        !j.contains("scenes") || !j["scenes"].is_object()) {
        error = "the list of the game's packages is damaged";
        return false;
    }
    // Both lists are built in locals and moved into the members at the very end, so a bad entry
    // halfway leaves the earlier index as it was.
    std::vector<Pack> packs;
    for (const auto& p : j["packs"]) {
        std::string why;
        // The type tests come before the get calls, which throw on a wrong type. One bad entry
        // refuses the whole index: a bytes of -1 or 1.5 is enough.
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() ||
            !p.contains("file") || !p["file"].is_string() || !p.contains("bytes") ||
            !p["bytes"].is_number_unsigned() ||
            (p.contains("language") && !p["language"].is_string()) ||
            !engine::AssetDatabase::CheckPath(p["file"].get<std::string>(), why)) {
            error = "the list of the game's packages names a package it cannot fetch";
            return false;
        }
        packs.push_back({p["name"].get<std::string>(), p["file"].get<std::string>(),
                         p["bytes"].get<uint64_t>(), p.value("language", std::string()), false});
    }
    std::vector<std::pair<std::string, std::vector<size_t>>> scenes;
    for (const auto& [scene, names] : j["scenes"].items()) {
        if (!names.is_array()) {
            error = "the list of the game's packages is damaged at scene '" + scene + "'";
            return false;
        }
        std::vector<size_t> needs;
        for (const auto& n : names) {
            // Names become positions here, which is why the packages are parsed first. If two
            // share a name the first is taken; an entry that is not a string matches none and ends
            // as an error below.
            auto it = std::find_if(packs.begin(), packs.end(), [&](const Pack& p) {
                return n.is_string() && p.name == n.get<std::string>();
            });
            if (it == packs.end()) {
                error = "scene '" + scene + "' needs a package the list does not hold";
                return false;
            }
            needs.push_back(size_t(it - packs.begin()));
        }
        scenes.emplace_back(scene, std::move(needs));
    }
    packs_ = std::move(packs);
    scenes_ = std::move(scenes);
    return true;
}

namespace {

// The match is exact: with "fr" chosen, packages marked "fr" and those with no language pass, one
// marked "de" does not.
bool Wanted(const ScenePacks::Pack& p, const std::string& language) {
    return !p.here && (p.language.empty() || p.language == language);
}

}  // namespace

std::vector<size_t> ScenePacks::Missing(const std::string& scene,
                                        const std::string& language) const {
    std::vector<size_t> missing;
    // The result follows the order of the scene's own list, and a package named twice there is
    // returned twice.
    for (const auto& [name, needs] : scenes_)
        if (name == scene)
            for (size_t p : needs)
                if (Wanted(packs_[p], language)) missing.push_back(p);
    return missing;
}

std::vector<size_t> ScenePacks::Pending(const std::string& language) const {
    std::vector<size_t> pending;
    for (size_t p = 0; p < packs_.size(); ++p)
        if (Wanted(packs_[p], language)) pending.push_back(p);
    return pending;
}

bool ScenePacks::Install(size_t pack, const uint8_t* data, size_t size, const std::string& root,
                         std::vector<std::string>& damaged, std::string& error) {
    if (pack >= packs_.size()) {
        error = "no such package";
        return false;
    }
    PackReport report;
    // On failure the package is not marked here, so it is still reported as missing and can be
    // fetched again.
    if (!ReadPack(data, size, report, error)) return false;
    // Replaces what the caller's list held; files that fail to be written are added after these.
    damaged = report.damaged;
    for (const PackFile& f : report.files) {
        const std::filesystem::path path = std::filesystem::path(root) / f.path;
        std::error_code ec;
        // The error code is not read: without its folder the stream below fails to open, and the
        // file is reported there.
        std::filesystem::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(f.bytes.data()), std::streamsize(f.bytes.size()));
        if (!out) damaged.push_back(f.path + ": it cannot be written (the device may be full)");
    }
    // Set even when damaged has entries, so the package is not asked for again because of them.
    packs_[pack].here = true;
    return true;
}

}  // namespace platform
