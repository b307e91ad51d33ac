#pragma once
// A small builder of scene-file JSON (docs/scene-format.md): objects with
// rectangles, engine components, scripts with fields, and bindings.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/content/sound_files.h"

namespace lessongen {

using nlohmann::json;

// A rectangle centred on an anchor point of its parent, at a position and size.
struct Box {
    double x = 0, y = 0, w = 100, h = 100;
    double anchorX = 0.5, anchorY = 0.5;
};

class Node {
  public:
    explicit Node(std::string name);

    Node& At(const Box& box);
    Node& Fill();  // stretched over the whole parent
    Node& Inactive();
    Node& Add(json component);
    Node& Child(Node child);
    Node& Rotated(double degrees);

    const std::string& name() const { return name_; }
    json ToJson() const;

  private:
    std::string name_;
    json rect_;
    bool active_ = true;
    double rotation_ = 0;
    std::vector<json> components_;
    std::vector<Node> children_;
};

// Asset references: the baked folder's files go through the prefix it is mounted at.
struct Assets {
    std::string baked = "baked";
    std::string Baked(const std::string& path) const { return baked + "/" + path; }
    json Sprite(const std::string& bakedPath) const { return {{"sprite", Baked(bakedPath)}}; }
    json Clip(const std::string& bakedPath) const { return {{"clip", Baked(bakedPath)}}; }
    // A baked effect or the music by name ("pop"), in the baked sound format.
    json Effect(const std::string& name) const {
        return Clip(content::SoundFile("effects/" + name));
    }
};

// Field values.
json Ref(const std::string& path);  // an object, or a component of it
json Animator(const std::string& controller);

// Components.
json Image(const json& sprite, const std::string& color = "#ffffff", bool raycast = true);
// A picture stretched over its rectangle (cards and panels).
json Panel(const json& sprite, const std::string& color = "#ffffff", bool raycast = true);
json Colour(const std::string& color, bool raycast = true);
json Text(const std::string& text, int size, const std::string& color = "#ffffff");
json Button(std::vector<json> onClick);
json AudioSource(const json& clip = nullptr, bool loop = false, bool playOnAwake = false);
json Script(const std::string& type, json fields = json::object());
json Grid(double cell, double spacing, int columns);

// A bound operation: the target object's path, the script type (empty: any
// script with the operation) and an optional argument.
json Bind(const std::string& object, const std::string& script, const std::string& operation,
          const json& argument = nullptr);

// "Panel07": names that sort in panel order.
std::string Numbered(const std::string& stem, int n);

}  // namespace lessongen
