#pragma once
// Small builders for the overlays the engine and the app make in code (the
// parental gate, the settings panel, the captions): rectangles anchored in
// their parent, centred labels and labelled buttons.
#include <string>

#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class Button;
class Text;
class World;

// A child of parent anchored at anchor (fractions of the parent), centred on
// position (UI units from the anchor), of size.
GameObject& AddRect(World& world, const std::string& name, GameObject& parent, Vec2 anchor,
                    Vec2 position, Vec2 size);
// A label filling parent, centred, that takes no pointer.
Text& AddLabel(World& world, const std::string& name, GameObject& parent, const std::string& text,
               int fontSize, Color color);
// A coloured button centred at position in parent, with a label "<name>Label".
Button& AddButton(World& world, const std::string& name, GameObject& parent, Vec2 position,
                  Vec2 size, Color color, const std::string& label, int fontSize,
                  Color ink = {1, 1, 1, 1});

}  // namespace engine
