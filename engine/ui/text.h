#pragma once
// UI text labels: a string drawn in the object's rectangle with a font.
#include <functional>
#include <memory>
#include <string>

#include "engine/object.h"
#include "engine/ui/font.h"

namespace engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Fractions (0 left/bottom .. 1 right/top) of an alignment, for placing a
// block inside a rectangle.
Vec2 AlignmentFractions(TextAlignment alignment);

// Longest text a label takes from a file; longer ones are cut there (with a
// warning), as laying out megabytes of text each frame would stall the app.
constexpr size_t kMaxTextBytes = 4096;

// text cut to at most maxBytes without splitting a UTF-8 sequence.
std::string CutUtf8(const std::string& text, size_t maxBytes);

// Texts read from scene and prefab files pass through this on their way in
// (the app puts its words in the chosen language there); texts set in code
// do not. Unset, a text stays as written.
using TextTranslator = std::function<std::string(const std::string&)>;
void SetTextTranslator(TextTranslator translator);
std::string TranslateText(const std::string& text);

class Text final : public ComponentImpl<Text> {
  public:
    std::string TypeName() const override { return "Text"; }

    std::string text;  // UTF-8
    Color color{0.2f, 0.2f, 0.2f, 1};
    int fontSize = 14;  // in UI units
    TextAlignment alignment = TextAlignment::UpperLeft;
    std::shared_ptr<Font> font;  // null: the renderer's default font
    bool raycastTarget = true;
    bool enabled = true;
};

}  // namespace engine
