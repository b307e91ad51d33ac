#pragma once
// Every item the baker makes, by group.
#include <memory>
#include <string>
#include <vector>

#include "tools/baker/bake_item.h"
#include "tools/content/content_tables.h"
#include "tools/content/word_tables.h"

namespace baker {

constexpr const char* kDefaultEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr const char* kDefaultGlyphFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct BakeConfig {
    std::string emojiFont = kDefaultEmojiFont;
    std::string glyphFont = kDefaultGlyphFont;
    // The lesson content whose pictures and voices are baked too; none when null.
    std::shared_ptr<const content::Content> content;
    // The other languages whose voices are baked into voices/<language>/.
    std::vector<content::WordTable> languages;
};

std::vector<BakeItem> SpriteItems(const BakeConfig& config);  // sprites/*.png and the manifest
std::vector<BakeItem> VoiceItems(
    const BakeConfig& config);        // voices/*.ogg, voices/<language>/*.ogg, their words
std::vector<BakeItem> EffectItems();  // effects/*.ogg, the music loop too

// All groups, or the one named; empty for an unknown name.
std::vector<BakeItem> ItemsOf(const BakeConfig& config, const std::string& group);

}  // namespace baker
