/*
 * Builds child objects with their rectangles and components set. AddButton uses AddRect for the
 * body and AddLabel for the caption, so a button is one object with an Image and a Button, plus a
 * child text.
 */
#include "engine/ui/overlay_kit.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace engine {

GameObject& AddRect(World& world, const std::string& name, GameObject& parent, Vec2 anchor,
                    Vec2 position, Vec2 size) {
    GameObject& o = world.CreateObject(name, &parent);
    RectData& r = o.rect();
    // With both anchors on one point, sizeDelta is the whole size, whatever the parent measures.
    r.anchorMin = r.anchorMax = anchor;
    r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return o;
}

Text& AddLabel(World& world, const std::string& name, GameObject& parent, const std::string& text,
               int fontSize, Color color) {
    GameObject& o = world.CreateObject(name, &parent);
    RectData& r = o.rect();
    // Anchors at opposite corners with a zero sizeDelta make the label follow its parent's size.
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    Text& t = o.AddComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = TextAlignment::MiddleCenter;
    // Text can be a hit target itself and would otherwise cover the button it fills.
    t.raycastTarget = false;
    return t;
}

Button& AddButton(World& world, const std::string& name, GameObject& parent, Vec2 position,
                  Vec2 size, Color color, const std::string& label, int fontSize, Color ink) {
    GameObject& o = AddRect(world, name, parent, {0.5f, 0.5f}, position, size);
    o.AddComponent<Image>().color = color;
    AddLabel(world, name + "Label", o, label, fontSize, ink);
    return o.AddComponent<Button>();
}

}  // namespace engine
