/*
 * Builds scene JSON from a tree of nodes. The Node setters change the node and return it, so calls
 * can be chained, and ToJson then turns the whole tree into JSON recursively. The free functions
 * make the plain JSON values that go into Add, or into the fields and click lists of those
 * components. Objects refer to each other only by path strings, and nothing here checks that a
 * path exists.
 */
#include "tools/lessongen/scene_kit.h"

#include <cstdio>

namespace lessongen {

Node::Node(std::string name) : name_(std::move(name)) {}

// Both anchors are the same point, so sizeDelta is the real size. At and Fill each replace the
// whole rectangle, so the last call wins.
Node& Node::At(const Box& b) {
    rect_ = {{"anchorMin", {b.anchorX, b.anchorY}},
             {"anchorMax", {b.anchorX, b.anchorY}},
             {"anchoredPosition", {b.x, b.y}},
             {"sizeDelta", {b.w, b.h}}};
    return *this;
}

Node& Node::Fill() {
    rect_ = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
    return *this;
}

Node& Node::Inactive() {
    active_ = false;
    return *this;
}

Node& Node::Add(json component) {
    components_.push_back(std::move(component));
    return *this;
}

// Takes the child by value, so later changes to the caller's node do not reach the tree.
Node& Node::Child(Node child) {
    children_.push_back(std::move(child));
    return *this;
}

Node& Node::Rotated(double degrees) {
    rotation_ = degrees;
    return *this;
}

// Writes only what differs from the defaults: an active, unrotated node without rectangle,
// components or children yields just its name.
json Node::ToJson() const {
    json j = {{"name", name_}};
    if (!active_) j["active"] = false;
    if (!rect_.is_null()) j["rect"] = rect_;
    if (rotation_ != 0) j["rotation"] = {0, 0, rotation_};
    if (!components_.empty()) j["components"] = components_;
    if (!children_.empty()) {
        json children = json::array();
        for (const Node& c : children_) children.push_back(c.ToJson());
        j["children"] = std::move(children);
    }
    return j;
}

json Ref(const std::string& path) {
    return {{"object", path}};
}
json Animator(const std::string& controller) {
    return {{"type", "Animator"}, {"controller", {{"animator", controller}}}};
}

json Image(const json& sprite, const std::string& color, bool raycast) {
    return {{"type", "Image"},
            {"sprite", sprite},
            {"color", color},
            {"preserveAspect", true},
            {"raycastTarget", raycast}};
}

json Panel(const json& sprite, const std::string& color, bool raycast) {
    json j = Image(sprite, color, raycast);
    j["preserveAspect"] = false;
    return j;
}

json Colour(const std::string& color, bool raycast) {
    return {{"type", "Image"}, {"color", color}, {"raycastTarget", raycast}};
}

json Text(const std::string& text, int size, const std::string& color) {
    return {{"type", "Text"},
            {"text", text},
            {"color", color},
            {"fontSize", size},
            {"alignment", "MiddleCenter"},
            {"raycastTarget", false}};
}

json Button(std::vector<json> onClick) {
    return {{"type", "Button"}, {"onClick", onClick}};
}

json AudioSource(const json& clip, bool loop, bool playOnAwake) {
    json j = {{"type", "AudioSource"}, {"loop", loop}, {"playOnAwake", playOnAwake}};
    // A source without a clip has no "clip" key at all, as with the Learn and Effect sources.
    if (!clip.is_null()) j["clip"] = clip;
    return j;
}

json Script(const std::string& type, json fields) {
    return {{"type", type}, {"fields", std::move(fields)}};
}

json Grid(double cell, double spacing, int columns) {
    return {{"type", "GridLayoutGroup"},     {"cellSize", {cell, cell}},
            {"spacing", {spacing, spacing}}, {"constraint", "FixedColumnCount"},
            {"constraintCount", columns},    {"childAlignment", "MiddleCenter"}};
}

json Bind(const std::string& object, const std::string& script, const std::string& operation,
          const json& argument) {
    json j = {{"object", object}, {"operation", operation}};
    if (!script.empty()) j["script"] = script;
    // Only null counts as no argument, so scene index 0 is still written.
    if (!argument.is_null()) j["argument"] = argument;
    return j;
}

// Pads to two digits: 7 gives "07". Name order matches number order only up to 99, since "100"
// sorts before "11".
std::string Numbered(const std::string& stem, int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return stem + text;
}

}  // namespace lessongen
