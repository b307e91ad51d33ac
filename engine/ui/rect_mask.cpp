#include "engine/ui/rect_mask.h"

#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_query.h"

namespace engine {

bool ClipsChildren(const GameObject& object) {
    if (auto* mask = FindUiComponent<RectMask2D>(object); mask && mask->enabled) return true;
    // A viewport belongs to a scroll view at or above it.
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* view = FindUiComponent<ScrollView>(*o); view && ViewportOf(*view) == &object)
            return true;
    return false;
}

}  // namespace engine
