/*
 * Turns a world into JSON, as one value in memory (DumpWorld) or written piece by piece to a file
 * (WriteDump). Both take everything but the objects from DumpHead, which runs the registered
 * sections last, and add one DumpObject result per object. WriteDump finds its place by the exact
 * text of the empty "objects" array, so that key and the indent must stay in step between the two.
 */
#include "app/dump.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <vector>

#include "engine/log.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/json_values.h"

namespace app {
namespace {
// A function-local static is built on first use, so sections can be added at any point, even
// during static initialisation.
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
    // Objects without a rect lack both keys rather than having null ones.
    if (const engine::RectData* r = o.TryRect()) {
        j["rectSize"] = ToJson(engine::Vec2{r->rect.width, r->rect.height});
        j["worldRect"] = {r->worldRect.x, r->worldRect.y, r->worldRect.width, r->worldRect.height};
    }
    // Starts as an array so that an object without components gives [] and not null.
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

// Sections run in the order added and are not removed here, so whatever one captures must stay
// valid until the last dump.
void AddDumpSection(DumpSection section) {
    Sections().push_back(std::move(section));
}

namespace {

// Everything but the objects, which are added by the caller.
nlohmann::json DumpHead(const engine::World& world) {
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
    // Must still be empty when WriteDump searches the text for it.
    root["objects"] = nlohmann::json::array();
    nlohmann::json prefs = nlohmann::json::object();
    for (const auto& [key, value] : world.prefs().Values()) {
        if (const int* i = std::get_if<int>(&value))
            prefs[key] = *i;
        else
            prefs[key] = std::get<std::string>(value);
    }
    root["prefs"] = std::move(prefs);
    root["log"] = engine::Log::Lines();
    // Keeps the key present in every dump; the sections run afterwards, so one that assigns
    // "sounds" replaces this array.
    root["sounds"] = nlohmann::json::array();
    for (const auto& section : Sections()) section(root);
    return root;
}

constexpr int kIndent = 1;
// Invalid UTF-8 (names and log lines come from data) is replaced instead of throwing.
constexpr auto kOnBadText = nlohmann::json::error_handler_t::replace;

}  // namespace

nlohmann::json DumpWorld(const engine::World& world) {
    nlohmann::json root = DumpHead(world);
    nlohmann::json& objects = root["objects"];
    world.ForEachObject([&](engine::GameObject& o) { objects.push_back(DumpObject(o)); });
    return root;
}

bool WriteDump(const engine::World& world, const std::string& path, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = path + ": cannot write the dump";
        return false;
    }
    // The objects of a big world make megabytes of JSON: they are written one
    // at a time into the text of the rest, where its empty "objects" array
    // stands, giving the bytes DumpWorld(world).dump(kIndent) would.
    const std::string head = DumpHead(world).dump(kIndent, ' ', false, kOnBadText);
    // With kIndent 1 this is a newline, one space and the key. A nested "objects" key is indented
    // deeper and a newline inside a string is escaped, so neither can match.
    const std::string slot = "\n" + std::string(kIndent, ' ') + "\"objects\": []";
    const size_t at = head.find(slot);
    if (at == std::string::npos) {
        error = path + ": the dump has no place for its objects";
        return false;
    }
    const size_t open = at + slot.size() - 1;  // the "]" of the empty array
    out.write(head.data(), static_cast<std::streamsize>(open));
    nlohmann::detail::serializer<nlohmann::json> text(nlohmann::detail::output_adapter<char>(out),
                                                      ' ', kOnBadText);
    const std::string inner(2 * kIndent, ' ');
    bool first = true;
    world.ForEachObject([&](engine::GameObject& o) {
        out << (first ? "\n" : ",\n") << inner;
        first = false;
        // The last argument is the depth the object already sits at: its own keys start at 3
        // spaces and its closing brace at 2.
        text.dump(DumpObject(o), true, false, kIndent, 2 * kIndent);
    });
    // Skipped when there were no objects, so the brackets close up to [] again.
    if (!first) out << "\n" << std::string(kIndent, ' ');
    out.write(head.data() + open, static_cast<std::streamsize>(head.size() - open));
    out << "\n";
    if (!out) {
        error = path + ": writing the dump failed";
        return false;
    }
    return true;
}

}  // namespace app
