/*
 * Turns replay JSON into a list of input events in frame order. LoadReplay reads the whole file
 * and passes the text, with the path as its name for messages, to ParseReplay, which checks the
 * entries one by one and stops at the first bad one. The caller's list is replaced only once the
 * whole text has passed, so a failure leaves it untouched. Run walks the finished list with a
 * single forward index and depends on the order made here.
 */
#include "app/replay.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace app {

bool LoadReplay(const std::string& path, std::vector<ReplayEvent>& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the replay file";
        return false;
    }
    std::stringstream ss;
    // An empty file gives an empty text, which the parser then reports as not valid JSON.
    ss << in.rdbuf();
    return ParseReplay(ss.str(), path, out, error);
}

bool ParseReplay(const std::string& text, const std::string& name, std::vector<ReplayEvent>& out,
                 std::string& error) {
    // The last argument turns off exceptions for syntax errors: bad text comes back as a discarded
    // value.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = name + ": not valid JSON";
        return false;
    }
    if (!j.is_object() || !j.contains("events") || !j["events"].is_array()) {
        error = name + ": expected an object with an \"events\" list";
        return false;
    }
    std::vector<ReplayEvent> events;
    // A field of the wrong type, such as "type": 5, makes value() throw; the catch below turns
    // that into a message, without the event's index.
    try {
        for (size_t i = 0; i < j["events"].size(); ++i) {
            const auto& e = j["events"][i];
            std::string where = name + ": event " + std::to_string(i) + ": ";
            // Only integers pass, so 3.0 is refused. The range is checked as long long before the
            // cast, and the upper bound fits an int.
            if (!e.is_object() || !e.contains("frame") || !e["frame"].is_number_integer() ||
                e["frame"].get<long long>() < 0 || e["frame"].get<long long>() > 100000000) {
                error = where + "needs a \"frame\" number from 0";
                return false;
            }
            ReplayEvent ev;
            ev.frame = static_cast<int>(e["frame"].get<long long>());
            std::string type = e.value("type", std::string());
            if (type == "down" || type == "move" || type == "up") {
                ev.kind = type == "down" ? ReplayEvent::Kind::Down
                          : type == "up" ? ReplayEvent::Kind::Up
                                         : ReplayEvent::Kind::Move;
                if (!e.contains("x") || !e.contains("y") || !e["x"].is_number() ||
                    !e["y"].is_number()) {
                    error = where + "a pointer event needs numbers \"x\" and \"y\"";
                    return false;
                }
                const double x = e["x"].get<double>(), y = e["y"].get<double>();
                // Far outside any screen is a broken file, and would spread
                // infinities through the layout once turned into floats.
                if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > kMaxReplayCoordinate ||
                    std::fabs(y) > kMaxReplayCoordinate) {
                    error = where + "\"x\" and \"y\" must be finite and within +-" +
                            std::to_string(static_cast<int>(kMaxReplayCoordinate)) + " pixels";
                    return false;
                }
                ev.position = {static_cast<float>(x), static_cast<float>(y)};
            } else if (type == "key") {
                std::string key = e.value("key", std::string());
                if (!engine::KeyFromName(key, ev.key)) {
                    error = where + "unknown key '" + key +
                            "' (back, escape, left, right, space, enter)";
                    return false;
                }
                ev.kind = ReplayEvent::Kind::Key;
            } else if (type == "screenshot") {
                ev.kind = ReplayEvent::Kind::Screenshot;
            } else {
                error = where + "unknown type '" + type + "' (down, move, up, key, screenshot)";
                return false;
            }
            events.push_back(ev);
        }
    } catch (const nlohmann::json::exception& e) {
        error = name + ": " + e.what();
        return false;
    }
    // Stable, so events of one frame keep their order in the file: a down and an up both at frame
    // 3 still arrive as down, then up.
    std::stable_sort(events.begin(), events.end(),
                     [](const ReplayEvent& a, const ReplayEvent& b) { return a.frame < b.frame; });
    out = std::move(events);
    return true;
}

}  // namespace app
