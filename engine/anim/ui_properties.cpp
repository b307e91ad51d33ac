/*
 * Adds an Image's colour channels and fill amount to the table of properties that curves can name.
 * Each entry is a setter that looks up the Image on every call and returns false when the object
 * has none.
 */
#include "engine/anim/anim_properties.h"
#include "engine/object.h"
#include "engine/ui/image.h"

namespace engine {

void AddUiAnimProperties() {
    auto& table = AnimProperties::Get();
    // Pointers to members let one setter body serve all four channels; "Image.color.g" writes
    // through &Color::g.
    const std::pair<const char*, float Color::*> channels[] = {
        {"r", &Color::r}, {"g", &Color::g}, {"b", &Color::b}, {"a", &Color::a}};
    for (const auto& [channelName, channel] : channels)
        table.Add(std::string("Image.color.") + channelName,
                  {[channel = channel](GameObject& o, float v) {
                       Image* image = o.GetComponent<Image>();
                       if (image) image->color.*channel = v;
                       return image != nullptr;
                   },
                   false});
    table.Add("Image.fillAmount", {[](GameObject& o, float v) {
                                       Image* image = o.GetComponent<Image>();
                                       if (image) image->SetFillAmount(v);
                                       return image != nullptr;
                                   },
                                   false});
}

}  // namespace engine
