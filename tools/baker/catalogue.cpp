/*
 * Joins the item lists of the sprites, voices and effects groups, in that order, or gives just the
 * one asked for.
 */
#include "tools/baker/catalogue.h"

namespace baker {

std::vector<BakeItem> ItemsOf(const BakeConfig& config, const std::string& group) {
    std::vector<BakeItem> items;
    auto append = [&items](std::vector<BakeItem> more) {
        // The lambda owns this list, so its items can be moved out.
        for (BakeItem& item : more) items.push_back(std::move(item));
    };
    if (group.empty() || group == "sprites") append(SpriteItems(config));
    if (group.empty() || group == "voices") append(VoiceItems(config));
    if (group.empty() || group == "effects") append(EffectItems());
    return items;
}

}  // namespace baker
