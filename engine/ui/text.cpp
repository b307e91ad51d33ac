#include "engine/ui/text.h"

namespace engine {
namespace {
TextTranslator& Translator() {
    static TextTranslator translator;
    return translator;
}
}  // namespace

void SetTextTranslator(TextTranslator translator) {
    Translator() = std::move(translator);
}

std::string TranslateText(const std::string& text) {
    return Translator() ? Translator()(text) : text;
}

Vec2 AlignmentFractions(TextAlignment alignment) {
    int i = static_cast<int>(alignment);
    if (i < 0 || i > 8) i = 0;
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

std::string CutUtf8(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    size_t end = maxBytes;
    // Back off continuation bytes so the cut lands on the start of a character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

}  // namespace engine
