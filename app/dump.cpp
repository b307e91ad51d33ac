#include "app/dump.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <vector>

#include "engine/log.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/json_values.h"

namespace app {
namespace {
std::vector<DumpSection>& Sections() {
    static std::vector<DumpSection> sections;
    return sections;
}

nlohmann::json DumpObject(const engine::GameObject& o) {
    using engine::ToJson;
    nlohmann::json j;
    j["path"] = o.Path();
    j["active"] = o.activeSelf();
    j["activeInHierarchy"] = o.activeInHierarchy();
    j["tag"] = o.tag();
    j["localPosition"] = ToJson(o.localPosition());
    j["position"] = ToJson(o.position());
    j["rotation"] = ToJson(o.local().localEulerAngles);
    j["scale"] = ToJson(o.localScale());
    if (const engine::RectData* r = o.TryRect()) {
        j["rectSize"] = ToJson(engine::Vec2{r->rect.width, r->rect.height});
        j["worldRect"] = {r->worldRect.x, r->worldRect.y, r->worldRect.width, r->worldRect.height};
    }
    nlohmann::json comps = nlohmann::json::array();
    for (const auto& c : o.components()) {
        nlohmann::json cj;
        engine::DumpComponent(*c, cj);
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    return j;
}
}  // namespace

void AddDumpSection(DumpSection section) {
    Sections().push_back(std::move(section));
}

nlohmann::json DumpWorld(const engine::World& world) {
    nlohmann::json root;
    root["scene"] = world.SceneName();
    root["frame"] = world.time().frameCount;
    root["time"] = world.time().time;
    if (engine::Camera* cam = world.MainCamera()) {
        root["camera"] = {{"position", engine::ToJson(cam->Owner()->position())},
                          {"orthographicSize", cam->orthographicSize},
                          {"screen", {world.ScreenWidth(), world.ScreenHeight()}}};
    } else {
        root["camera"] = nullptr;
    }
    nlohmann::json objects = nlohmann::json::array();
    world.ForEachObject([&](engine::GameObject& o) { objects.push_back(DumpObject(o)); });
    root["objects"] = std::move(objects);
    nlohmann::json prefs = nlohmann::json::object();
    for (const auto& [key, value] : world.prefs().Values()) {
        if (const int* i = std::get_if<int>(&value))
            prefs[key] = *i;
        else
            prefs[key] = std::get<std::string>(value);
    }
    root["prefs"] = std::move(prefs);
    root["log"] = engine::Log::Lines();
    root["sounds"] = nlohmann::json::array();
    for (const auto& section : Sections()) section(root);
    return root;
}

bool WriteDump(const engine::World& world, const std::string& path, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = path + ": cannot write the dump";
        return false;
    }
    // Written straight into the file: the text of a big world is megabytes,
    // and a string of it would be held (and regrown) beside the tree. Invalid
    // UTF-8 (names and log lines come from data) is replaced instead of throwing.
    {
        const nlohmann::json tree = DumpWorld(world);
        nlohmann::detail::serializer<nlohmann::json> text(
            nlohmann::detail::output_adapter<char>(out), ' ',
            nlohmann::json::error_handler_t::replace);
        text.dump(tree, true, false, 1);
    }
    out << "\n";
    if (!out) {
        error = path + ": writing the dump failed";
        return false;
    }
    return true;
}

}  // namespace app
